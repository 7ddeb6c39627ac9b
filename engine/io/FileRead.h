#pragma once
// How files from outside the program are read (content, fonts, pictures, input scripts, files
// named on the command line): only regular files, and at most a stated size. A folder, a FIFO, a
// device or a file larger than its kind may be is refused with the reason, before a byte is read,
// so a reader never blocks in open() and never reads until memory runs out.
#include <cstddef>
#include <string>

namespace engine {

// Levels, configuration, language files, pictures, input scripts.
inline constexpr std::size_t kContentFileMaxBytes = std::size_t{8} << 20;
// Fonts: enough for a font with the CJK ideographs.
inline constexpr std::size_t kFontFileMaxBytes = std::size_t{64} << 20;

struct FileRead {
    std::string bytes;  // the whole file; empty when refused
    std::string error;  // why it was refused, to follow the file's name: "is a folder, not a file"
    explicit operator bool() const { return error.empty(); }
};

// The bytes of the regular file at `path`, of at most `maxBytes`. Never throws.
FileRead ReadFileBounded(const std::string& path, std::size_t maxBytes);

}  // namespace engine
