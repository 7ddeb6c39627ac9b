#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/TextAsset.h"

namespace engine {

// The files the game ships under <content root>/Resources. The content root is the one given to
// SetRoot, else the TOLLRACE_CONTENT environment variable, else a "content" folder next to the
// executable or in a folder above it, else ./content.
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
    static std::filesystem::path Root();

private:
    struct File {
        std::filesystem::path path;
        std::string bytes;
    };
    static std::vector<File> ReadFolder(std::string_view folder);
};

}  // namespace engine
