#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/TextAsset.h"

namespace engine {

// The files the game ships under <content root>/Resources. The content root is the one given to
// SetRoot, else the first folder of Places() that exists: the TOLLRACE_CONTENT environment
// variable, a "content" folder beside the executable (the installed layout), the source tree's
// content/ recorded when the build was configured.
class Resources {
public:
    // Every file of Resources/<folder> (not its subfolders; hidden files left out), in file-name
    // order, as T::FromFile(path, bytes) builds them. A folder that would leave the content root
    // ("..", an absolute path) is refused, a missing one gives nothing; both are logged, as is a
    // file that cannot be read or is larger than kContentFileMaxBytes (and is left out).
    template <class T>
    static std::vector<T> LoadAll(std::string_view folder) {
        std::vector<T> out;
        for (File& f : ReadFolder(folder)) out.push_back(T::FromFile(std::move(f.path), std::move(f.bytes)));
        return out;
    }

    // An empty path goes back to finding the root as above.
    static void SetRoot(std::filesystem::path root);
    // The root; when no place holds a content folder, the first place that was tried (every
    // read then fails and says where): the app checks Found() first.
    static std::filesystem::path Root();
    // Whether a content folder was given or found; if not, `why` names every place tried.
    static bool Found(std::string* why);
    // Where the content is looked for, in order (the environment's only when it is set).
    static std::vector<std::filesystem::path> Places();

private:
    struct File {
        std::filesystem::path path;
        std::string bytes;
    };
    static std::vector<File> ReadFolder(std::string_view folder);
};

}  // namespace engine
