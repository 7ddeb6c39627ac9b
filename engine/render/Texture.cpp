/*
 * Keeps an image as RGBA bytes in memory and mirrors it to a GL texture. Edits such as SetPixel
 * change just pixels_; Apply or ApplyRows sends them to the GPU. If nothing has been uploaded yet,
 * glId and Bind send the whole image first, so a texture can be built without a context and drawn
 * later. Upload methods are const and change the mutable GL state.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Gl.h"
#include "engine/render/GlObjects.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

std::uint8_t Byte(float v) {
    // Adding 0.5 rounds to nearest before the cast cuts the fraction: 0.5 gives 127.5 + 0.5 = 128,
    // and 1 gives 255.5, cut to 255.
    return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    const std::uint8_t px[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4)
        std::copy(px, px + 4, pixels_.begin() + static_cast<long>(i));
}

Texture::~Texture() {
    if (GlContext::AnyCurrent()) GlObjects::Delete(GlObjects::Kind::Texture, id_);
}

std::shared_ptr<Texture> Texture::FromPng(const std::vector<std::uint8_t>& bytes,
                                          const std::string& sourceName) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    // A failed decode returns null, so callers must check the result.
    if (!PngCodec::Decode(bytes, sourceName, w, h, rgba)) return nullptr;
    auto t = std::make_shared<Texture>(w, h);
    t->pixels_ = std::move(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!PngCodec::DecodeFile(path, w, h, rgba)) return nullptr;
    auto t = std::make_shared<Texture>(w, h);
    t->pixels_ = std::move(rgba);
    return t;
}

Color Texture::GetPixel(int x, int y) const {
    // Outside the image, reads give clear and writes in SetPixel are ignored.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear;
    // Four bytes per pixel, row by row: in an image 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4
    // = 36.
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

void Texture::SetPixels(const std::uint8_t* rgba) {
    // The caller must supply width * height * 4 bytes; the length is taken from pixels_, not
    // checked.
    std::copy(rgba, rgba + pixels_.size(), pixels_.begin());
}

void Texture::SetFilterMode(FilterMode mode) {
    filter_ = mode;
    // Before the GL texture exists the mode is just stored, and EnsureGl applies it on creation.
    if (id_) ApplySampler();
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    wrap_ = mode;
    if (id_) ApplySampler();
}

void Texture::EnsureGl() const {
    if (id_ || !GlContext::AnyCurrent()) return;
    id_ = GlObjects::Make(GlObjects::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Reserves storage of the current size without data; UploadRows fills it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampler();
}

void Texture::ApplySampler() const {
    glBindTexture(GL_TEXTURE_2D, id_);
    GLint f = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint w = wrap_ == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

void Texture::Apply() {
    ApplyRows(0, height_);
}

void Texture::ApplyRows(int top, int count) {
    // Clamped to the image: with height 10, top 8 and count 5 upload rows 8 and 9. A count of 0
    // uploads nothing.
    top = std::clamp(top, 0, height_);
    count = std::clamp(count, 0, height_ - top);
    UploadRows(top, count, pixels_.data() + static_cast<size_t>(top) * width_ * 4);
}

void Texture::UploadRows(int top, int count, const std::uint8_t* rgba) const {
    EnsureGl();
    if (!id_ || count <= 0) return;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, width_, count, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    uploaded_ = true;
}

void Texture::ReadPixels(const RenderTexture& source) {
    // The GL storage was made for the old size, so a new size drops the texture and Apply makes
    // another.
    if (source.width() != width_ || source.height() != height_) {
        if (GlContext::AnyCurrent()) GlObjects::Delete(GlObjects::Kind::Texture, id_);
        id_ = 0;
        width_ = source.width();
        height_ = source.height();
    }
    pixels_ = source.ReadPixels();
    // A failed read returns no bytes; resizing then fills the image with zeros, which is
    // transparent black, and keeps pixels_ at the size other methods index by.
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    Apply();
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    return PngCodec::Encode(width_, height_, pixels_.data());
}

bool Texture::SavePng(const std::string& path) const {
    return WriteFileBytes(path, EncodeToPNG());
}

unsigned Texture::glId() const {
    // Covers the first upload alone. Later edits to pixels_ stay invisible on the GPU until Apply.
    if (!uploaded_) UploadRows(0, height_, pixels_.data());
    return id_;
}

void Texture::Bind(int unit) const {
    // Fetched before the unit is selected, because a first upload binds the texture on whichever
    // unit is active then.
    unsigned id = glId();
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id);
}

}  // namespace engine
