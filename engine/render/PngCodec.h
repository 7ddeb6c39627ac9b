#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PNG bytes from and to 8-bit RGBA pixels, rows from the top down.
namespace PngCodec {
std::vector<std::uint8_t> Encode(int width, int height, const std::uint8_t* rgba);
// PNG only, at most kMaxDimension pixels a side. On failure logs `sourceName` and the reason and
// returns false.
bool Decode(const std::vector<std::uint8_t>& bytes, const std::string& sourceName, int& width, int& height,
            std::vector<std::uint8_t>& rgba);
// The picture file at `path`: a regular file of at most kContentFileMaxBytes, decoded. On failure
// logs the path and the reason and returns false.
bool DecodeFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);
inline constexpr int kMaxDimension = 8192;
}  // namespace PngCodec

// Writes the whole file with WriteWholeFile (engine/io/FileWrite.h), its folder made when missing;
// logs the path and the reason on failure.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace engine
