#pragma once
// How the program writes files (settings, reports, stats, recordings, pictures): only a regular
// file or a new one, and never blocking, so a FIFO, a device or a folder at the path is a clear
// error, never a hang. Files are opened with O_NONBLOCK and looked at with fstat before a byte is
// written. A symbolic link is followed to the file it names, which is written; the link stays.
// The folder must exist. On failure the functions return false with the reason in `error`, as a
// sentence that follows the path: "is a FIFO, not a regular file".
#include <string>
#include <string_view>

namespace engine {

// The whole file: the bytes go to a new file beside it, synced, which is renamed over it, so a
// crash leaves the old file or the new one. The rename replaces only a regular file.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error);

// Appends the bytes at the end of the file (O_APPEND), which is made when missing.
bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error);

// The name the symbolic links at `path` lead to, which may not exist yet; `path` itself when it is
// no link. Empty, with the reason in `error`, when the links go round or cannot be read.
std::string ResolveLinks(const std::string& path, std::string* error);

// A new file beside `file` holding `bytes`, synced and closed, whose name is `file` + ".tmp-" and a
// part no other process or call uses. Returns its name; empty, with the reason in `error`, on
// failure (nothing is left behind).
std::string WriteTemporaryBeside(const std::string& file, std::string_view bytes, std::string* error);
// The name a temporary file beside `file` gets (unique in this process and among processes).
std::string TemporaryNameBeside(const std::string& file);
inline constexpr std::string_view kTemporaryMark = ".tmp-";

}  // namespace engine
