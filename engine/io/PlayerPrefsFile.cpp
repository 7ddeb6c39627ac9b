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

struct ReadResult {
    enum class State { Missing, Error, Text } state = State::Missing;
    std::string text;   // State::Text
    std::string error;  // State::Error
};

ReadResult ReadFile(const std::string& path) {
    ReadResult r;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return r;
        r.state = ReadResult::State::Error;
        r.error = "cannot open it: " + ErrnoText(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.state = ReadResult::State::Error;
        r.error = "cannot stat it: " + ErrnoText(errno);
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.state = ReadResult::State::Error;
        r.error = "it is not a regular file";
        ::close(fd);
        return r;
    }
    if (st.st_size > kMaxFileSize) {
        r.state = ReadResult::State::Error;
        r.error = "it is too large (" + std::to_string(st.st_size) + " bytes)";
        ::close(fd);
        return r;
    }
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.state = ReadResult::State::Error;
            r.error = "cannot read it: " + ErrnoText(errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (static_cast<off_t>(text.size()) > kMaxFileSize) {
            r.state = ReadResult::State::Error;
            r.error = "it is too large";
            ::close(fd);
            return r;
        }
    }
    ::close(fd);
    r.state = ReadResult::State::Text;
    r.text = std::move(text);
    return r;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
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

// Reads one file. Returns its entries, or nothing when it is missing or unusable (then moved aside).
std::optional<PlayerPrefsFile::Entries> TryFile(const std::string& path, bool* existed) {
    ReadResult read = ReadFile(path);
    *existed = read.state != ReadResult::State::Missing;
    if (read.state == ReadResult::State::Missing) return std::nullopt;
    std::string reason;
    if (read.state == ReadResult::State::Error) {
        reason = read.error;
    } else {
        PlayerPrefsFile::Parsed parsed = PlayerPrefsFile::Parse(read.text);
        if (parsed.ok) {
            LogDropped(path, parsed.dropped);
            return std::move(parsed.entries);
        }
        reason = parsed.error;
    }
    std::string aside = MoveAside(path);
    Debug::LogError("PlayerPrefs: cannot use " + path + " (" + reason + ")" +
                    (aside.empty() ? std::string() : "; moved it aside to " + aside));
    return std::nullopt;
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
    const std::string folder = FolderOf(path);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot create the folder " + folder + ": " + ec.message());

    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + tmp + ": " + ErrnoText(errno));
    if (!WriteAll(fd, text)) {
        int e = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot write " + tmp + ": " + ErrnoText(e));
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot sync " + tmp + ": " + ErrnoText(e));
    }
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return fail("cannot close " + tmp + ": " + ErrnoText(e));
    }

    // The file being replaced is the last good one: keep it as the backup. With a hard link the
    // file itself stays in place until the final rename, so a crash at any point leaves a whole file.
    const std::string backup = BackupPath(path);
    if (Exists(path)) {
        const std::string backupTmp = backup + ".tmp";
        ::unlink(backupTmp.c_str());
        if (::link(path.c_str(), backupTmp.c_str()) == 0) {
            if (::rename(backupTmp.c_str(), backup.c_str()) != 0) {
                int e = errno;
                ::unlink(backupTmp.c_str());
                return fail("cannot rename " + backupTmp + " to " + backup + ": " + ErrnoText(e));
            }
        } else if (::rename(path.c_str(), backup.c_str()) != 0) {
            // Between this rename and the next the file is missing and a load reads the backup.
            return fail("cannot keep " + path + " as " + backup + ": " + ErrnoText(errno));
        }
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return fail("cannot rename " + tmp + " to " + path + ": " + ErrnoText(e));
    }
    std::string syncError;
    if (!SyncFolder(folder, &syncError)) return fail(syncError);
    return true;
}

PlayerPrefsFile::Loaded PlayerPrefsFile::Load(const std::string& path) {
    Loaded out;
    try {
        bool fileExisted = false;
        if (auto entries = TryFile(path, &fileExisted)) {
            out.entries = std::move(*entries);
            out.source = Loaded::Source::File;
            return out;
        }
        const std::string backup = BackupPath(path);
        bool backupExisted = false;
        if (auto entries = TryFile(backup, &backupExisted)) {
            out.entries = std::move(*entries);
            out.source = Loaded::Source::Backup;
            Debug::LogWarning(
                "PlayerPrefs: " + (fileExisted ? path + " was unusable" : path + " is missing") +
                "; read the backup " + backup);
            return out;
        }
        if (fileExisted || backupExisted)
            Debug::LogError("PlayerPrefs: no usable file or backup for " + path +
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
