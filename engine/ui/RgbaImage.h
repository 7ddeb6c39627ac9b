#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Pixels in memory, 8-bit RGBA, rows from the top of the picture down (as PNG files store them).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h, Color fill = Color::clear);

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    void Fill(int x, int y, int w, int h, Color c);
    RgbaImage Crop(int x, int y, int w, int h) const;

    // Decodes a PNG (at most 8192 pixels a side); logs `sourceName` and the reason on failure
    // and returns an empty image.
    static RgbaImage Decode(const std::vector<std::uint8_t>& bytes, const std::string& sourceName);
    static RgbaImage Load(const std::string& path);
    // Writes a PNG; logs and returns false on failure.
    bool SavePng(const std::string& path) const;
};

}  // namespace engine
