#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// An offscreen target: an RGBA8 colour texture and a 24-bit depth buffer. The GL objects are
// made on first bind (a context must be current). Its colour texture is stored the GL way, row 0
// at the bottom, so a material sampling it sees v = 0 at the bottom of the picture.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depthBits_; }
    // Makes this the draw target, with a viewport covering it. False when it cannot be made.
    bool Bind() const;
    unsigned colorTexture() const { return color_; }
    unsigned framebuffer() const { return fbo_; }
    // The colour, rows from the top; empty when the target could not be made.
    std::vector<std::uint8_t> ReadPixels() const;
    // Frees the GL objects; the next bind makes them again.
    void Release();

    // Reads the bound draw target's rectangle, rows from the top.
    static std::vector<std::uint8_t> ReadBoundPixels(int x, int y, int width, int height);

private:
    bool Create() const;
    void FreeGl() const;

    int width_;
    int height_;
    int depthBits_;
    mutable unsigned fbo_ = 0, color_ = 0, depthBuffer_ = 0;
    mutable bool failed_ = false;
};

}  // namespace engine
