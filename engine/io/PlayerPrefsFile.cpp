#include "engine/io/PlayerPrefsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/io/FileWrite.h"

namespace engine {
namespace {

using json = nlohmann::json;

constexpr off_t kMaxFileSize = 64 * 1024 * 1024;
constexpr size_t kMaxDroppedLogged = 20;

std::string Quote(const std::string& text) {
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string FloatText(float v) {
    if (std::isnan(v)) return "\"NaN\"";
    if (std::isinf(v)) return v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    // Written as the exact double of the float, so reading it back gives the same float.
    return json(static_cast<double>(v)).dump();
}

std::string ErrnoText(int e) {
    return std::strerror(e);
}

std::string FolderOf(const std::string& path) {
    std::filesystem::path p(path);
    auto parent = p.parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

bool SyncFolder(const std::string& folder, std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open the folder " + folder + " to sync it: " + ErrnoText(errno);
        return false;
    }
    int rc = ::fsync(fd);
    int e = errno;
    ::close(fd);
    // Some file systems refuse fsync on folders; the rename itself has happened.
    if (rc != 0 && e != EINVAL && e != ENOTSUP) {
        if (error) *error = "cannot sync the folder " + folder + ": " + ErrnoText(e);
        return false;
    }
    return true;
}

// What a path holds, for messages: "a folder", "a FIFO", ...
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

struct ReadResult {
    enum class State {
        Missing,
        LeftAlone,  // there is something, but not a regular file the store can read: never touched
        Damaged,    // a regular file that was read and cannot be used: may be moved aside
        Text,
    } state = State::Missing;
    std::string text;    // State::Text
    std::string reason;  // State::LeftAlone and State::Damaged
};

ReadResult ReadFile(const std::string& path) {
    ReadResult r;
    auto result = [&](ReadResult::State state, std::string reason) {
        r.state = state;
        r.reason = std::move(reason);
        return r;
    };
    // Looked at before it is opened: opening a FIFO waits for a writer, and opening a device can
    // have effects of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return r;
        return result(ReadResult::State::LeftAlone, "cannot look at it: " + ErrnoText(errno));
    }
    if (!S_ISREG(st.st_mode)) return result(ReadResult::State::LeftAlone, "it is " + KindOf(st.st_mode));
    // Non-blocking too, in case a FIFO took the file's place since.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return r;
        return result(ReadResult::State::LeftAlone, "cannot open it: " + ErrnoText(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0)
        return result(ReadResult::State::LeftAlone, "cannot stat it: " + ErrnoText(errno));
    if (!S_ISREG(st.st_mode)) return result(ReadResult::State::LeftAlone, "it is " + KindOf(st.st_mode));
    if (st.st_size > kMaxFileSize)
        return result(ReadResult::State::Damaged,
                      "it is too large (" + std::to_string(st.st_size) + " bytes)");
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return result(ReadResult::State::LeftAlone, "cannot read it: " + ErrnoText(errno));
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (static_cast<off_t>(text.size()) > kMaxFileSize)
            return result(ReadResult::State::Damaged, "it is too large");
    }
    r.state = ReadResult::State::Text;
    r.text = std::move(text);
    return r;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Something other than a regular file at `path` (a missing path is fine); its kind in `kind`.
bool HoldsOtherThanAFile(const std::string& path, std::string* kind) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return false;
    *kind = KindOf(st.st_mode);
    return true;
}

// Renames a file that cannot be used out of the way; returns the new name, or empty on failure.
std::string MoveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    for (int i = 2; Exists(target) && i < 1000; ++i) target = base + "-" + std::to_string(i);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        Debug::LogError("PlayerPrefs: cannot move " + path + " aside to " + target + ": " + ErrnoText(errno));
        return {};
    }
    return target;
}

void LogDropped(const std::string& path, const std::vector<std::string>& dropped) {
    for (size_t i = 0; i < dropped.size() && i < kMaxDroppedLogged; ++i)
        Debug::LogError("PlayerPrefs: " + path + ": dropped the entry " + dropped[i]);
    if (dropped.size() > kMaxDroppedLogged)
        Debug::LogError("PlayerPrefs: " + path + ": dropped " +
                        std::to_string(dropped.size() - kMaxDroppedLogged) + " more entries");
}

struct Tried {
    std::optional<PlayerPrefsFile::Entries> entries;  // when the file could be used
    bool existed = false;
    std::string leftAlone;  // why, when the path holds something the store must not touch
};

// Reads one file: its entries, or nothing when it is missing, left alone or damaged (then moved
// aside when `repair` allows).
Tried TryFile(const std::string& path, PlayerPrefsFile::Repair repair) {
    Tried t;
    ReadResult read = ReadFile(path);
    t.existed = read.state != ReadResult::State::Missing;
    if (read.state == ReadResult::State::Missing) return t;
    if (read.state == ReadResult::State::LeftAlone) {
        t.leftAlone = path + ": " + read.reason;
        return t;
    }
    std::string reason = read.reason;
    if (read.state == ReadResult::State::Text) {
        PlayerPrefsFile::Parsed parsed = PlayerPrefsFile::Parse(read.text);
        if (parsed.ok) {
            LogDropped(path, parsed.dropped);
            t.entries = std::move(parsed.entries);
            return t;
        }
        reason = parsed.error;
    }
    std::string aside = repair == PlayerPrefsFile::Repair::MoveDamagedAside ? MoveAside(path) : std::string();
    Debug::LogError("PlayerPrefs: cannot use " + path + " (" + reason + ")" +
                    (aside.empty() ? std::string() : "; moved it aside to " + aside));
    return t;
}

std::optional<PlayerPrefsFile::Entry> ReadEntry(const json& value, std::string* reason) {
    if (!value.is_object()) {
        *reason = std::string("it is ") + value.type_name() + ", not an object";
        return std::nullopt;
    }
    if (value.size() != 1) {
        *reason = "it must hold exactly one of \"int\", \"float\" and \"string\"";
        return std::nullopt;
    }
    auto it = value.begin();
    const std::string& tag = it.key();
    const json& v = it.value();
    if (tag == "int") {
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(INT_MAX)) return PlayerPrefsFile::Entry(static_cast<int>(u));
            *reason = "its int is out of the 32-bit range";
            return std::nullopt;
        }
        if (v.is_number_integer()) {
            auto s = v.get<std::int64_t>();
            if (s >= INT_MIN && s <= INT_MAX) return PlayerPrefsFile::Entry(static_cast<int>(s));
            *reason = "its int is out of the 32-bit range";
            return std::nullopt;
        }
        *reason = std::string("its int is ") + v.type_name() + ", not an integer";
        return std::nullopt;
    }
    if (tag == "float") {
        if (v.is_number()) {
            double d = v.get<double>();
            if (std::isfinite(d) && std::fabs(d) > static_cast<double>(FLT_MAX)) {
                *reason = "its float is out of the float range";
                return std::nullopt;
            }
            return PlayerPrefsFile::Entry(static_cast<float>(d));
        }
        if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            if (s == "NaN") return PlayerPrefsFile::Entry(std::numeric_limits<float>::quiet_NaN());
            if (s == "Infinity") return PlayerPrefsFile::Entry(std::numeric_limits<float>::infinity());
            if (s == "-Infinity") return PlayerPrefsFile::Entry(-std::numeric_limits<float>::infinity());
        }
        *reason = std::string("its float is ") + v.type_name() + ", not a number";
        return std::nullopt;
    }
    if (tag == "string") {
        if (v.is_string()) return PlayerPrefsFile::Entry(v.get<std::string>());
        *reason = std::string("its string is ") + v.type_name() + ", not a string";
        return std::nullopt;
    }
    *reason = "its type \"" + tag + "\" is none of \"int\", \"float\" and \"string\"";
    return std::nullopt;
}

}  // namespace

std::string PlayerPrefsFile::Serialize(const Entries& entries) {
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, entry] : entries) {
        if (!first) out += ",\n";
        first = false;
        out += Quote(key);
        out += ": {";
        if (const int* i = std::get_if<int>(&entry))
            out += "\"int\": " + std::to_string(*i);
        else if (const float* f = std::get_if<float>(&entry))
            out += "\"float\": " + FloatText(*f);
        else
            out += "\"string\": " + Quote(std::get<std::string>(entry));
        out += "}";
    }
    out += "\n}\n";
    return out;
}

PlayerPrefsFile::Parsed PlayerPrefsFile::Parse(std::string_view text) {
    Parsed r;
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        r.error = std::string("not valid JSON: ") + e.what();
        return r;
    }
    if (!doc.is_object()) {
        r.error = std::string("the top level is ") + doc.type_name() + ", not an object";
        return r;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        std::string reason;
        if (auto entry = ReadEntry(it.value(), &reason))
            r.entries.emplace(it.key(), std::move(*entry));
        else
            r.dropped.push_back(Quote(it.key()) + ": " + reason);
    }
    r.ok = true;
    return r;
}

bool PlayerPrefsFile::Write(const std::string& path, const std::string& text, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::string linkError;
    const std::string file = ResolveLinks(path, &linkError);
    if (file.empty()) return fail(linkError);
    const std::string folder = FolderOf(file);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot create the folder " + folder + ": " + ec.message());
    if (std::string kind; HoldsOtherThanAFile(file, &kind))
        return fail(file + " is " + kind + ", not a settings file; it is left alone");

    // A name of its own, so two saves (in two games on one file, say) never share a temporary file.
    const std::string tmp = WriteTemporaryBeside(file, text, error);
    if (tmp.empty()) return false;

    // The file being replaced is the last good one: keep it as the backup. With a hard link the
    // file itself stays in place until the final rename, so a crash at any point leaves a whole file.
    const std::string backup = BackupPath(file);
    const bool replacing = Exists(file);  // the first save has nothing to keep
    std::string backupKind;
    if (replacing && HoldsOtherThanAFile(backup, &backupKind)) {
        Debug::LogWarning("PlayerPrefs: " + backup + " is " + backupKind +
                          "; it is left alone and no backup is kept");
    } else if (replacing) {
        std::string backupTmp;
        int rc = -1, linkErrno = 0;
        for (int attempt = 0; rc != 0 && attempt < 100; ++attempt) {
            backupTmp = TemporaryNameBeside(backup);
            rc = ::link(file.c_str(), backupTmp.c_str());
            linkErrno = errno;
            // ENOENT while the file exists: another writer's rename replaced it under the link.
            if (rc != 0 && linkErrno != EEXIST && (linkErrno != ENOENT || !Exists(file))) break;
        }
        if (rc == 0) {
            int renamed = ::rename(backupTmp.c_str(), backup.c_str());
            int e = errno;
            // When the backup already is this file (a save killed before its last rename), rename
            // does nothing and the name stays.
            ::unlink(backupTmp.c_str());
            if (renamed != 0) {
                ::unlink(tmp.c_str());
                return fail("cannot rename " + backupTmp + " to " + backup + ": " + ErrnoText(e));
            }
        } else if (linkErrno != ENOENT && ::rename(file.c_str(), backup.c_str()) != 0) {
            // A file system that refuses links: the file is renamed instead, and between this rename
            // and the next a load reads the backup. (ENOENT: the file went away; nothing to keep.)
            int e = errno;
            ::unlink(tmp.c_str());
            return fail("cannot keep " + file + " as " + backup + ": " + ErrnoText(e));
        }
    }
    // Looked at again: the rename replaces only a regular file, and something else may have taken
    // the name since.
    if (std::string kind; HoldsOtherThanAFile(file, &kind)) {
        ::unlink(tmp.c_str());
        return fail(file + " is " + kind + ", not a settings file; it is left alone");
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return fail("cannot rename " + tmp + " to " + file + ": " + ErrnoText(e));
    }
    std::string syncError;
    if (!SyncFolder(folder, &syncError)) return fail(syncError);
    return true;
}

void PlayerPrefsFile::RemoveStaleTemporaries(const std::string& path) {
    const std::string file = ResolveLinks(path, nullptr);
    if (file.empty()) return;
    const std::filesystem::path p(file);
    const std::string name = p.filename().string();
    // The unique names of Write, and the fixed ones that earlier versions used.
    const std::string prefixes[] = {name + std::string(kTemporaryMark),
                                    BackupPath(name) + std::string(kTemporaryMark)};
    const std::string fixed[] = {name + ".tmp", BackupPath(name) + ".tmp"};
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(FolderOf(file), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        bool temporary = entry == fixed[0] || entry == fixed[1];
        for (const auto& prefix : prefixes) temporary = temporary || entry.starts_with(prefix);
        std::error_code typeError;
        if (temporary && it->is_regular_file(typeError) && !it->is_symlink(typeError))
            ::unlink(it->path().c_str());
    }
}

PlayerPrefsFile::Loaded PlayerPrefsFile::Load(const std::string& path, Repair repair) {
    Loaded out;
    try {
        std::string linkError;
        const std::string file = ResolveLinks(path, &linkError);
        if (file.empty()) {
            out.source = Loaded::Source::LeftAlone;
            out.whyLeftAlone = linkError;
            return out;
        }
        Tried main = TryFile(file, repair);
        if (main.entries) {
            out.entries = std::move(*main.entries);
            out.source = Loaded::Source::File;
            return out;
        }
        if (!main.leftAlone.empty()) {
            out.source = Loaded::Source::LeftAlone;
            out.whyLeftAlone = main.leftAlone;
            return out;
        }
        const std::string backup = BackupPath(file);
        Tried second = TryFile(backup, repair);
        if (second.entries) {
            out.entries = std::move(*second.entries);
            out.source = Loaded::Source::Backup;
            Debug::LogWarning(
                "PlayerPrefs: " + (main.existed ? file + " was unusable" : file + " is missing") +
                "; read the backup " + backup);
            return out;
        }
        if (!second.leftAlone.empty())
            Debug::LogError("PlayerPrefs: the backup " + second.leftAlone +
                            "; it is left alone and not used");
        if (main.existed || second.existed)
            Debug::LogError("PlayerPrefs: no usable file or backup for " + file +
                            "; the stored settings start empty");
    } catch (const std::exception& e) {
        // Nothing above should throw (allocation aside); a load must never take the game down.
        Debug::LogError("PlayerPrefs: loading " + path + " failed (" + e.what() +
                        "); the stored settings start empty");
        out = Loaded{};
    }
    return out;
}

bool PlayerPrefsFile::IsValidUtf8(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        std::uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(len) > n) return false;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(len);
    }
    return true;
}

}  // namespace engine
