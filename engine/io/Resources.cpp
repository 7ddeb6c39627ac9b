/*
 * Finds the content root and reads the files of one folder below it into memory. An explicit root
 * wins; otherwise the places are searched again at each call, so a folder that appears later is
 * picked up. ReadFolder checks the requested path, lists the regular files, sorts them and only
 * then reads them. A file that fails is logged and skipped, and the others are still returned.
 */
#include "engine/io/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/io/FileRead.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// A static inside the function is built on first use, so SetRoot works even when called during
// another source file's static initialization.
fs::path& ExplicitRoot() {
    static fs::path root;
    return root;
}

bool IsFolder(const fs::path& p) {
    // The error_code overload makes a missing or unreadable path count as no folder instead of
    // throwing.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::optional<fs::path> FindRoot() {
    for (const fs::path& place : Resources::Places())
        if (IsFolder(place)) return place;
    return std::nullopt;
}

bool LeavesRoot(const fs::path& folder) {
    // Joining an absolute path with operator/ discards the left side, so the content root would
    // drop out of the result.
    if (folder.has_root_name() || folder.has_root_directory()) return true;
    // Whole path parts are compared: "a/../b" is refused although it ends up inside, while "a..b"
    // passes.
    return std::any_of(folder.begin(), folder.end(), [](const fs::path& part) { return part == ".."; });
}
}  // namespace

void Resources::SetRoot(fs::path root) {
    ExplicitRoot() = std::move(root);
}

std::vector<fs::path> Resources::Places() {
    std::vector<fs::path> places;
    if (const char* env = std::getenv("TOLLRACE_CONTENT"); env && *env) places.emplace_back(env);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) places.push_back(exe.parent_path() / "content");
    // Added unconditionally, so the list is never empty and Root may call front() on it.
    places.emplace_back(TOLLRACE_SOURCE_CONTENT);
    return places;
}

fs::path Resources::Root() {
    if (!ExplicitRoot().empty()) return ExplicitRoot();
    return FindRoot().value_or(Places().front());
}

bool Resources::Found(std::string* why) {
    // An explicit root counts as found without a look at the disk.
    if (!ExplicitRoot().empty() || FindRoot()) return true;
    if (why) {
        std::string places;
        for (const fs::path& place : Places())
            places.append(places.empty() ? "" : ", ").append(place.string());
        *why = "no content folder: looked in ";
        why->append(places).append(" (set TOLLRACE_CONTENT to the game's content folder)");
    }
    return false;
}

std::vector<Resources::File> Resources::ReadFolder(std::string_view folder) {
    std::vector<File> files;
    const fs::path relative(folder);
    if (LeavesRoot(relative)) {
        Debug::LogError("Resources: refused folder \"" + std::string(folder) +
                        "\": it leaves the content root; give a path inside Resources without \"..\"");
        return files;
    }
    const fs::path dir = Root() / "Resources" / relative;
    if (!IsFolder(dir)) {
        Debug::LogWarning("Resources: no folder " + dir.string() + "; nothing loaded");
        return files;
    }
    std::error_code ec;
    // A listing error ends the loop; the files gathered before it are still sorted and read.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // A separate error code, so that one entry whose type cannot be determined is skipped
        // without ending the listing.
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        files.push_back({it->path(), {}});
    }
    if (ec) Debug::LogError("Resources: cannot list " + dir.string() + ": " + ec.message());
    // Byte order of the names: the same on every machine, whatever the file system returns.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) {
        return a.path.filename().string() < b.path.filename().string();
    });
    std::vector<File> read;
    read.reserve(files.size());
    for (File& f : files) {
        FileRead file = ReadFileBounded(f.path.string(), kContentFileMaxBytes);
        if (!file) {
            Debug::LogError("Resources: " + f.path.string() + " " + file.error + "; left out");
            continue;
        }
        f.bytes = std::move(file.bytes);
        read.push_back(std::move(f));
    }
    return read;
}

}  // namespace engine
