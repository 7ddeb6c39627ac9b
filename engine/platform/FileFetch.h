#pragma once
#include <functional>
#include <string>

namespace engine {

// Files that are not there yet but can be had: a page ships its large, seldom needed files (the
// full CJK font) beside the build instead of inside it, and fetches one into the file system the
// first time it is asked for. Natively every file is already there and none can be fetched.
class FileFetch {
public:
    // Who fetches: the page in a browser (set from the start), none natively; tests give their own.
    struct Source {
        std::function<bool(const std::string& path)> canFetch;
        std::function<void(const std::string& path)> fetch;  // ends with a call of Arrived
    };
    static void SetSource(Source source);

    // Whether `path` (as the content root gives it) is one of those files and not yet there.
    static bool CanFetch(const std::string& path);
    // Starts fetching `path`; `done` runs on the main thread once it is in place (true) or could
    // not be had (false). Asking again while a fetch is under way adds to its listeners.
    static void Fetch(const std::string& path, std::function<void(bool ok)> done);
    // The page's report of a fetch that ended.
    static void Arrived(const std::string& path, bool ok);
};

}  // namespace engine
