#pragma once
// The file behind PlayerPrefs: its format, the atomic write with a backup, and the load that never
// throws. PlayerPrefs holds the state; these functions hold none, so tools and tests can use them
// on any path.
//
// Format: one JSON object, one entry per line, keys in byte order:
//   {
//   "CoinsCount": {"int": 25},
//   "Volume": {"float": 0.5},
//   "Name": {"string": "Ann"}
//   }
// A float that JSON cannot hold is written as the text "NaN", "Infinity" or "-Infinity".
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PlayerPrefsFile {
public:
    using Entry = std::variant<int, float, std::string>;
    using Entries = std::map<std::string, Entry, std::less<>>;

    struct Parsed {
        bool ok = false;                   // false: the file as a whole cannot be used
        std::string error;                 // why, when !ok
        Entries entries;                   // the good entries
        std::vector<std::string> dropped;  // "key: reason" for each entry that was left out
    };

    // Where the previous good file is kept, beside the file.
    static std::string BackupPath(const std::string& path) { return path + ".bak"; }
    // The lock file of the one game that may write the file (see FileLock.h), beside it.
    static std::string LockPath(const std::string& path) { return path + ".lock"; }

    static std::string Serialize(const Entries& entries);
    // Never throws. A bad top level (not JSON, not an object) fails the whole text; a bad entry
    // (not an object with exactly one known type, a value of the wrong JSON type or out of range)
    // is dropped and listed.
    static Parsed Parse(std::string_view text);

    // Writes atomically, through symbolic links: the text goes to a temporary file of a unique name
    // beside the file, which is synced and then renamed over it, and the folder is synced. The file
    // it replaces becomes "<path>.bak" first (a hard link, so the file never goes missing; a rename
    // where links are refused). The folder is created when missing. Something at the path that is
    // not a regular file is left alone and the write fails; one at the backup's path is left alone
    // too, and the write keeps no backup (logged). On failure returns false with the reason in `error`.
    static bool Write(const std::string& path, const std::string& text, std::string* error);

    // Removes the temporary files of saves that were killed half-way. Only the holder of the lock
    // may call it: another game's save in progress would lose its file.
    static void RemoveStaleTemporaries(const std::string& path);

    // Loads <path>, else its backup, else nothing, following symbolic links; never throws, never
    // blocks on a FIFO. A regular file that was read and found damaged (not JSON, not an object, too
    // large) is renamed to "<path>.corrupt-<unix time>" (".bak.corrupt-..." for the backup) when
    // `repair` allows it, and an error naming the file and the reason is logged either way; dropped
    // entries are logged. Anything else at the path (a folder, a FIFO, a device, a file that cannot
    // be read) is not the store's: it is left alone and the load gives LeftAlone with the reason,
    // without trying the backup; the caller must not write over it. A backup of that kind is left
    // alone and not used.
    enum class Repair { MoveDamagedAside, LeaveAsIs };
    struct Loaded {
        Entries entries;
        enum class Source { File, Backup, Defaults, LeftAlone } source = Source::Defaults;
        std::string whyLeftAlone;  // for LeftAlone: "<path>: <reason>"
    };
    static Loaded Load(const std::string& path, Repair repair = Repair::MoveDamagedAside);

    // Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace engine
