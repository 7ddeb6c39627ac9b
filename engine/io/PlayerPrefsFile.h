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

    static std::string Serialize(const Entries& entries);
    // Never throws. A bad top level (not JSON, not an object) fails the whole text; a bad entry
    // (not an object with exactly one known type, a value of the wrong JSON type or out of range)
    // is dropped and listed.
    static Parsed Parse(std::string_view text);

    // Writes atomically: the text goes to "<path>.tmp" in the same folder, which is synced and then
    // renamed over <path>, and the folder is synced. The file it replaces becomes "<path>.bak"
    // first (a hard link, so <path> never goes missing; a rename where links are refused). The
    // folder is created when missing. On failure returns false with the reason in `error`.
    static bool Write(const std::string& path, const std::string& text, std::string* error);

    // Loads <path>, else its backup, else nothing. A file that cannot be read or parsed is renamed
    // to "<path>.corrupt-<unix time>" (".bak.corrupt-..." for the backup) and an error naming the
    // file and the reason is logged. Dropped entries are logged. Never throws.
    struct Loaded {
        Entries entries;
        enum class Source { File, Backup, Defaults } source = Source::Defaults;
    };
    static Loaded Load(const std::string& path);

    // Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace engine
