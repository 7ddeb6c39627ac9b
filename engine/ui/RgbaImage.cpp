#include "engine/ui/RgbaImage.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"

// Static copies: the renderer links its own, and both may end up in one program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

RgbaImage::RgbaImage(int w, int h, Color fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    pixels.resize(static_cast<size_t>(width) * height * 4);
    Fill(0, 0, width, height, fill);
}

void RgbaImage::Fill(int x, int y, int w, int h, Color c) {
    const std::uint8_t px[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    for (int yy = std::max(y, 0); yy < std::min(y + h, height); ++yy)
        for (int xx = std::max(x, 0); xx < std::min(x + w, width); ++xx) std::copy(px, px + 4, at(xx, yy));
}

RgbaImage RgbaImage::Crop(int x, int y, int w, int h) const {
    RgbaImage out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (x + xx >= 0 && x + xx < width && y + yy >= 0 && y + yy < height)
                std::copy(at(x + xx, y + yy), at(x + xx, y + yy) + 4, out.at(xx, yy));
    return out;
}

RgbaImage RgbaImage::Decode(const std::vector<std::uint8_t>& bytes, const std::string& sourceName) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        Debug::LogError(sourceName + ": not a readable PNG image (" + stbi_failure_reason() + ")");
        return {};
    }
    RgbaImage img;
    img.width = w;
    img.height = h;
    img.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
}

RgbaImage RgbaImage::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError(path + ": cannot open the image file");
        return {};
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, path);
}

bool RgbaImage::SavePng(const std::string& path) const {
    if (empty() || !stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        Debug::LogError(path + ": cannot write the PNG image");
        return false;
    }
    return true;
}

}  // namespace engine
