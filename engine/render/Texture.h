#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RenderTexture;

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// An RGBA8 texture: a CPU copy of its pixels (rows from the top, so texture coordinate v = 0 is
// the top row) and the GL object they are uploaded to by Apply(). GL work needs a current context;
// without one the GL side stays empty and only the pixels change.
class Texture {
public:
    Texture(int width, int height, Color fill = Color::clear);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // From PNG bytes (at most 8192 pixels a side); null with `sourceName` and the reason in the log
    // when unreadable.
    static std::shared_ptr<Texture> FromPng(const std::vector<std::uint8_t>& bytes,
                                            const std::string& sourceName);
    static std::shared_ptr<Texture> Load(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // (x, y) from the top-left; out-of-range reads are clear.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Replaces every pixel; `rgba` holds width * height * 4 bytes, rows from the top.
    void SetPixels(const std::uint8_t* rgba);

    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(TextureWrapMode mode);

    // Uploads the CPU pixels (all of them, or the rows [top, top + count)).
    void Apply();
    void ApplyRows(int top, int count);
    // Uploads rows straight from `rgba` (count rows of width pixels) without keeping a CPU copy:
    // for large pages that already live elsewhere.
    void UploadRows(int top, int count, const std::uint8_t* rgba) const;
    // Copies the whole of `source`'s colour into the pixels (flipped so rows run from the top),
    // resizing this texture to match, then applies.
    void ReadPixels(const RenderTexture& source);

    std::vector<std::uint8_t> EncodeToPNG() const;
    bool SavePng(const std::string& path) const;

    // The GL texture (created on first use); 0 without a context.
    unsigned glId() const;
    void Bind(int unit) const;

private:
    void EnsureGl() const;
    void ApplySampler() const;

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
    mutable unsigned id_ = 0;
    mutable bool uploaded_ = false;
};

}  // namespace engine
