#include "engine/io/PlayerPrefs.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Time.h"
#include "engine/io/FileLock.h"
#include "engine/io/PlayerPrefsFile.h"

namespace engine {
namespace {

struct Store {
    std::mutex mutex;
    bool pathSet = false;
    std::string path;  // valid once pathSet
    bool loaded = false;
    bool dirty = false;
    // The file is not this game's to write (another game holds the lock, or it is something the
    // store leaves alone): changes stay in memory.
    bool readOnly = false;
    FileLock lock;  // held while this game is the one that writes the file
    PlayerPrefsFile::Entries entries;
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
    s.lock = FileLock();
    s.entries.clear();
    if (s.path.empty()) return;

    // One game writes the file: the first to take the lock. A lock that cannot be made at all
    // (no lock support, a folder that cannot be created) does not stop the saves, which report
    // their own errors.
    auto repair = PlayerPrefsFile::Repair::MoveDamagedAside;
    std::string file = PlayerPrefsFile::ResolveLinks(s.path, nullptr);
    std::error_code ec;
    auto kind =
        file.empty() ? std::filesystem::file_type::none : std::filesystem::symlink_status(file, ec).type();
    // Nothing is made beside what the store leaves alone (a link to /dev/null must not put a lock
    // file into /dev).
    if (kind == std::filesystem::file_type::regular || kind == std::filesystem::file_type::not_found) {
        if (auto folder = std::filesystem::path(file).parent_path(); !folder.empty())
            std::filesystem::create_directories(folder, ec);
        s.lock = FileLock::TryAcquire(PlayerPrefsFile::LockPath(file));
        if (s.lock.state() == FileLock::State::Busy) {
            s.readOnly = true;
            repair = PlayerPrefsFile::Repair::LeaveAsIs;
        } else if (s.lock.state() == FileLock::State::Held) {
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
    if (s.readOnly)
        Debug::LogWarning("PlayerPrefs: " + s.path +
                          " is in use by another running game; this one keeps its settings in memory "
                          "and saves nothing");
    s.entries = std::move(loaded.entries);
    // Read from the backup: the next save puts the file back (the backup itself is kept).
    s.dirty = !s.readOnly && loaded.source == PlayerPrefsFile::Loaded::Source::Backup;
}

bool SaveLocked(Store& s) {
    if (!s.loaded || !s.dirty) return true;
    if (s.path.empty() || s.readOnly) {
        s.dirty = false;
        return true;
    }
    std::string error;
    if (!PlayerPrefsFile::Write(s.path, PlayerPrefsFile::Serialize(s.entries), &error)) {
        Debug::LogError("PlayerPrefs: cannot save " + s.path + ": " + error);
        return false;
    }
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
    s.lock = FileLock();
    s.loaded = false;
}

std::string PlayerPrefs::Path() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.pathSet ? s.path : DefaultPath();
}

}  // namespace engine
