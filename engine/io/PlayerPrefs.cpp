#include "engine/io/PlayerPrefs.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Time.h"
#include "engine/io/FileLock.h"
#include "engine/io/FileWrite.h"
#include "engine/io/PlayerPrefsFile.h"
#include "engine/io/PrefsMerge.h"

namespace engine {
namespace {

struct Store {
    std::mutex mutex;
    bool pathSet = false;
    std::string path;  // valid once pathSet
    bool loaded = false;
    bool dirty = false;
    // The path holds something the store leaves alone: changes stay in memory.
    bool readOnly = false;
    PlayerPrefsFile::Entries entries;
    // The entries as this game last read or wrote them, and the keys set outright since: what a
    // save puts over the stored ones (PrefsMerge.h).
    PlayerPrefsFile::Entries base;
    PrefsMerge::Keys absolute;
    PrefsMerge rules;
};

Store& TheStore() {
    static Store s;
    return s;
}

// Same rule as engine/platform/UserDataPath.h (engine_io does not link the platform library).
std::string FallbackUserDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/tollrace/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/tollrace/";
    return "./";
}

// The lock of the file's writers, waited for a little: another game's save holds it for a few
// milliseconds. A lock that cannot be made at all (no lock support) does not stop the saves, which
// report their own errors.
FileLock TakeLock(const std::string& file, std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        FileLock lock = FileLock::TryAcquire(PlayerPrefsFile::LockPath(file));
        if (lock.state() != FileLock::State::Busy || std::chrono::steady_clock::now() >= until) return lock;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The file the links at `path` lead to, when it is a regular file or none yet; empty otherwise
// (nothing is made beside what the store leaves alone: a link to /dev/null must not put a lock
// file into /dev).
std::string WritableFile(const std::string& path) {
    std::string file = ResolveLinks(path, nullptr);
    if (file.empty()) return file;
    std::error_code ec;
    auto kind = std::filesystem::symlink_status(file, ec).type();
    if (kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::not_found)
        return {};
    if (auto folder = std::filesystem::path(file).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder, ec);
    return file;
}

// Callers hold the mutex.
void EnsureLoaded(Store& s) {
    if (s.loaded) return;
    if (!s.pathSet) {
        s.path = PlayerPrefs::DefaultPath();
        s.pathSet = true;
    }
    s.loaded = true;
    s.dirty = false;
    s.readOnly = false;
    s.entries.clear();
    s.base.clear();
    s.absolute.clear();
    if (s.path.empty()) return;

    // Only a game that holds the lock may repair the file or remove temporaries: another game's save
    // in progress would lose its file. A game that finds the lock taken reads and leaves things be.
    auto repair = PlayerPrefsFile::Repair::LeaveAsIs;
    FileLock lock;
    if (std::string file = WritableFile(s.path); !file.empty()) {
        lock = FileLock::TryAcquire(PlayerPrefsFile::LockPath(file));
        if (lock.state() == FileLock::State::Held) {
            repair = PlayerPrefsFile::Repair::MoveDamagedAside;
            PlayerPrefsFile::RemoveStaleTemporaries(file);
        }
    }
    PlayerPrefsFile::Loaded loaded = PlayerPrefsFile::Load(s.path, repair);
    if (loaded.source == PlayerPrefsFile::Loaded::Source::LeftAlone) {
        s.readOnly = true;
        Debug::LogError("PlayerPrefs: " + loaded.whyLeftAlone +
                        "; it is left alone, and the settings start from the defaults and are kept in "
                        "memory only");
        return;
    }
    s.entries = std::move(loaded.entries);
    s.base = s.entries;
    // Read from the backup: the next save puts the file back (the backup itself is kept).
    s.dirty = loaded.source == PlayerPrefsFile::Loaded::Source::Backup;
}

constexpr auto kLockPatience = std::chrono::milliseconds(500);

bool SaveLocked(Store& s) {
    if (!s.loaded || !s.dirty) return true;
    if (s.path.empty() || s.readOnly) {
        s.dirty = false;
        return true;
    }
    auto fail = [&](const std::string& why) {
        Debug::LogError("PlayerPrefs: cannot save " + s.path + ": " + why);
        return false;
    };
    const std::string file = WritableFile(s.path);
    FileLock lock;
    if (!file.empty()) lock = TakeLock(file, kLockPatience);
    if (lock.state() == FileLock::State::Busy)
        return fail("another game has held " + PlayerPrefsFile::LockPath(file) + " for over " +
                    std::to_string(kLockPatience.count()) + " ms; the changes are kept and saved later");
    // What other games wrote since this one last read or wrote the file.
    PlayerPrefsFile::Loaded stored = PlayerPrefsFile::Load(
        s.path, lock.state() == FileLock::State::Held ? PlayerPrefsFile::Repair::MoveDamagedAside
                                                      : PlayerPrefsFile::Repair::LeaveAsIs);
    if (stored.source == PlayerPrefsFile::Loaded::Source::LeftAlone) return fail(stored.whyLeftAlone);
    PlayerPrefsFile::Entries merged = s.rules.Merge(stored.entries, s.base, s.entries, s.absolute);
    std::string error;
    if ((merged != stored.entries || stored.source != PlayerPrefsFile::Loaded::Source::File) &&
        !PlayerPrefsFile::Write(s.path, PlayerPrefsFile::Serialize(merged), &error))
        return fail(error);
    s.base = s.entries;
    s.absolute.clear();
    s.dirty = false;
    return true;
}

// Flushes the store from the frame loop: shortly after a change, before a scene unloads, and when
// the engine goes away.
class PlayerPrefsFlusher final : public EngineModule {
public:
    ~PlayerPrefsFlusher() override { PlayerPrefs::Save(); }
    ModuleOrder order() const override { return ModuleOrder::Invokes; }
    void Tick() override {
        if (!PlayerPrefs::HasUnsavedChanges()) {
            pendingSince_ = -1.0;
            return;
        }
        double now = Time::realtimeSinceStartup();
        if (pendingSince_ < 0.0) pendingSince_ = now;
        if (now - pendingSince_ >= PlayerPrefs::kFlushDelaySeconds - 1e-9) {
            PlayerPrefs::Save();  // on failure the next try is one delay later
            pendingSince_ = -1.0;
        }
    }
    void SceneUnloading() override {
        PlayerPrefs::Save();
        pendingSince_ = -1.0;
    }

private:
    double pendingSince_ = -1.0;
};

void NoteChange() {
    if (Engine::HasCurrent()) Engine::Current().Module<PlayerPrefsFlusher>();
}

bool CheckText(std::string_view what, std::string_view op, std::string_view text) {
    if (PlayerPrefsFile::IsValidUtf8(text)) return true;
    Debug::LogError("PlayerPrefs." + std::string(op) + ": the " + std::string(what) +
                    " is not valid UTF-8; nothing was stored");
    return false;
}

template <class T>
void Set(std::string_view op, std::string_view key, T value) {
    if (!CheckText("key", op, key)) return;
    if constexpr (std::is_same_v<T, std::string>)
        if (!CheckText("text", op, value)) return;
    {
        Store& s = TheStore();
        std::lock_guard lock(s.mutex);
        EnsureLoaded(s);
        auto it = s.entries.find(key);
        PlayerPrefsFile::Entry entry(std::move(value));
        if (it == s.entries.end()) {
            s.entries.emplace(std::string(key), std::move(entry));
        } else {
            // Same type and value: nothing to write (NaN compares unequal and is written again).
            if (it->second == entry) return;
            it->second = std::move(entry);
        }
        s.dirty = true;
    }
    NoteChange();
}

template <class T>
const T* Find(Store& s, std::string_view key) {
    auto it = s.entries.find(key);
    return it == s.entries.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

std::string PlayerPrefs::DefaultPath() {
    std::string folder;
    if (Engine::HasCurrent()) folder = Engine::Current().platform().UserDataPath();
    if (folder.empty()) folder = FallbackUserDataPath();
    if (folder.back() != '/') folder += '/';
    return folder + "prefs.json";
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return s.entries.find(key) != s.entries.end();
}

PlayerPrefsFile::Entries PlayerPrefs::Snapshot() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return s.entries;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    const int* v = Find<int>(s, key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    const float* v = Find<float>(s, key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    const std::string* v = Find<std::string>(s, key);
    return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set("SetInt", key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set("SetFloat", key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set("SetString", key, std::string(value));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    {
        Store& s = TheStore();
        std::lock_guard lock(s.mutex);
        EnsureLoaded(s);
        auto it = s.entries.find(key);
        if (it == s.entries.end()) return;
        s.entries.erase(it);
        s.dirty = true;
    }
    NoteChange();
}

void PlayerPrefs::DeleteAll() {
    {
        Store& s = TheStore();
        std::lock_guard lock(s.mutex);
        EnsureLoaded(s);
        if (s.entries.empty()) return;
        s.entries.clear();
        s.dirty = true;
    }
    NoteChange();
}

bool PlayerPrefs::Save() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return SaveLocked(s);
}

void PlayerPrefs::MarkAbsolute(std::string_view key) {
    {
        Store& s = TheStore();
        std::lock_guard lock(s.mutex);
        EnsureLoaded(s);
        s.absolute.emplace(key);
        s.dirty = true;
    }
    NoteChange();
}

void PlayerPrefs::SetMergeRules(PrefsMerge rules) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.rules = std::move(rules);
}

bool PlayerPrefs::HasUnsavedChanges() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.loaded && s.dirty && !s.path.empty() && !s.readOnly;
}

void PlayerPrefs::SetPath(std::string path) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    SaveLocked(s);
    s.path = std::move(path);
    s.pathSet = true;
    s.entries.clear();
    s.dirty = false;
    s.readOnly = false;
    s.loaded = false;
}

std::string PlayerPrefs::Path() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.pathSet ? s.path : DefaultPath();
}

}  // namespace engine
