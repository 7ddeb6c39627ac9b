/*
 * Makes, cuts, reads and writes blocks of pixels in memory. Fill and Crop clip to the picture, PNG
 * reading and writing go through PngCodec, and a failed read gives an empty image that callers can
 * test with empty().
 */
#include "engine/ui/RgbaImage.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/render/PngCodec.h"

namespace engine {

namespace {
std::uint8_t Byte(float v) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

RgbaImage::RgbaImage(int w, int h, Color fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    pixels.resize(static_cast<size_t>(width) * height * 4);  // zeros: already clear
    if (fill != Color::clear) Fill(0, 0, width, height, fill);
}

void RgbaImage::Fill(int x, int y, int w, int h, Color c) {
    const std::uint8_t px[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    const int x0 = std::max(x, 0), x1 = std::min(x + w, width);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, height);
    // A rectangle with no size or wholly outside the picture leaves an empty range, for which at()
    // must not be called.
    if (x0 >= x1 || y0 >= y1) return;
    // One row pixel by pixel, the others copied from it.
    for (int xx = x0; xx < x1; ++xx) std::copy(px, px + 4, at(xx, y0));
    const size_t rowBytes = static_cast<size_t>(x1 - x0) * 4;
    for (int yy = y0 + 1; yy < y1; ++yy) std::memcpy(at(x0, yy), at(x0, y0), rowBytes);
}

RgbaImage RgbaImage::Crop(int x, int y, int w, int h) const {
    // Starts clear at the full size asked for, so parts of the cut outside the source stay
    // transparent.
    RgbaImage out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (x + xx >= 0 && x + xx < width && y + yy >= 0 && y + yy < height)
                std::copy(at(x + xx, y + yy), at(x + xx, y + yy) + 4, out.at(xx, yy));
    return out;
}

RgbaImage RgbaImage::Decode(const std::vector<std::uint8_t>& bytes, const std::string& sourceName) {
    RgbaImage img;
    // The decoder writes straight into img, so on failure a fresh image is returned in its place.
    if (!PngCodec::Decode(bytes, sourceName, img.width, img.height, img.pixels)) return {};
    return img;
}

RgbaImage RgbaImage::Load(const std::string& path) {
    RgbaImage img;
    if (!PngCodec::DecodeFile(path, img.width, img.height, img.pixels)) return {};
    return img;
}

bool RgbaImage::SavePng(const std::string& path) const {
    // The empty test comes first, so the encoder is not called without pixels.
    if (empty() || !WriteFileBytes(path, PngCodec::Encode(width, height, pixels.data()))) {
        Debug::LogError(path + ": cannot write the PNG image");
        return false;
    }
    return true;
}

}  // namespace engine
