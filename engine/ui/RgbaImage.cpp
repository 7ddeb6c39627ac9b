#include "engine/ui/RgbaImage.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/PngCodec.h"

namespace engine {

namespace {
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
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
    RgbaImage img;
    if (!PngCodec::Decode(bytes, sourceName, img.width, img.height, img.pixels)) return {};
    return img;
}

RgbaImage RgbaImage::Load(const std::string& path) {
    RgbaImage img;
    if (!PngCodec::DecodeFile(path, img.width, img.height, img.pixels)) return {};
    return img;
}

bool RgbaImage::SavePng(const std::string& path) const {
    if (empty() || !WriteFileBytes(path, PngCodec::Encode(width, height, pixels.data()))) {
        Debug::LogError(path + ": cannot write the PNG image");
        return false;
    }
    return true;
}

}  // namespace engine
