#include "engine/render/PngCodec.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/io/FileRead.h"
#include "engine/io/FileWrite.h"

// Private copies of stb: static linkage keeps them from clashing with another library's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
// PNG only: stb_image's JPEG reader writes out of bounds on broken files, and nothing ships JPEG.
// A side of more than kMaxDimension pixels is refused before decoding.
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS engine::PngCodec::kMaxDimension  // a picture never asks for more memory
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

std::vector<std::uint8_t> PngCodec::Encode(int width, int height, const std::uint8_t* rgba) {
    std::vector<std::uint8_t> out;
    // An empty vector is the sign of failure, and nothing is logged for it.
    if (width <= 0 || height <= 0 || !rgba) return out;
    // stb takes a plain function pointer, so the lambda cannot capture and reaches `out` through
    // ctx. The last argument is the bytes per row: 100 pixels take 400.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(ctx);
            auto* p = static_cast<std::uint8_t*>(data);
            bytes->insert(bytes->end(), p, p + size);
        },
        &out, width, height, 4, rgba, width * 4);
    return out;
}

namespace {

// stb_image reserves the size a chunk claims before it reads the chunk, so a few bytes claiming
// 2 GB cost 2 GB: such a file is refused first. Not a PNG: stb_image says why.
bool ChunksFitTheFile(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return true;
    // Each step needs the 8 bytes of length and type; a shorter tail ends the walk and is left for
    // stb_image to judge.
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const size_t length = (size_t{bytes[at]} << 24) | (size_t{bytes[at + 1]} << 16) |
                              (size_t{bytes[at + 2]} << 8) | size_t{bytes[at + 3]};
        // The loop condition keeps this subtraction from wrapping. In a 100-byte file the chunk at
        // 8 may claim 84 bytes, and 85 is refused.
        if (length > bytes.size() - at - 8) return false;
        at += 12 + length;  // length, type, data, CRC
    }
    return true;
}

}  // namespace

bool PngCodec::Decode(const std::vector<std::uint8_t>& bytes, const std::string& sourceName, int& width,
                      int& height, std::vector<std::uint8_t>& rgba) {
    if (!ChunksFitTheFile(bytes)) {
        Debug::LogError(sourceName +
                        ": not a readable image (a PNG chunk claims more bytes than the file holds)");
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file stores; `channels` receives the file's own count
    // and is not used.
    stbi_uc* data = bytes.empty() ? nullptr
                                  : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w,
                                                          &h, &channels, 4);
    if (!data) {
        Debug::LogError(sourceName + ": not a readable image (" +
                        (bytes.empty() ? std::string("no bytes") : std::string(stbi_failure_reason())) + ")");
        return false;
    }
    width = w;
    height = h;
    // The cast comes first so the whole product is computed in size_t, not int.
    rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool PngCodec::DecodeFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    FileRead file = ReadFileBounded(path, kContentFileMaxBytes);
    if (!file) {
        Debug::LogError(path + ": " + file.error + "; the picture is not used");
        return false;
    }
    return Decode(std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end()), path, width, height, rgba);
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::string error;
    if (WriteWholeFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &error))
        return true;
    Debug::LogError(path + ": " + error);
    return false;
}

}  // namespace engine
