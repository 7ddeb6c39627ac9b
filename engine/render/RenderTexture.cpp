/*
 * Builds an offscreen framebuffer on demand and reads pixels back with the top row first. Bind and
 * ReadPixels both go through Create, which returns at once when the framebuffer exists. The state
 * lives in mutable members because this happens inside const methods: a nonzero fbo_ means ready,
 * and failed_ stops an incomplete target from being rebuilt and logged on every bind until Release
 * clears it.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Gl.h"
#include "engine/render/GlObjects.h"

namespace engine {

// Sizes below 1 become 1. Any positive depthBits becomes 24 and anything else 0, so asking for 16
// gives 24 and asking for 0 or -1 gives no depth buffer.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depthBits_(depthBits > 0 ? 24 : 0) {}

RenderTexture::~RenderTexture() {
    FreeGl();
}

void RenderTexture::Release() {
    FreeGl();
    failed_ = false;
}

void RenderTexture::FreeGl() const {
    // Deleting needs a current context, but the ids are zeroed either way, so Create starts over
    // instead of reusing old names.
    if (GlContext::AnyCurrent()) {
        GlObjects::Delete(GlObjects::Kind::Framebuffer, fbo_);
        GlObjects::Delete(GlObjects::Kind::Texture, color_);
        GlObjects::Delete(GlObjects::Kind::Renderbuffer, depthBuffer_);
    }
    fbo_ = color_ = depthBuffer_ = 0;
}

bool RenderTexture::Create() const {
    if (fbo_) return true;
    // A missing context is not recorded as a failure, so a later call with a context can still
    // succeed.
    if (failed_ || !GlContext::AnyCurrent()) return false;
    color_ = GlObjects::Make(GlObjects::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with just level 0 here, the texture would be
    // incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    fbo_ = GlObjects::Make(GlObjects::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (depthBits_) {
        depthBuffer_ = GlObjects::Make(GlObjects::Kind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("Render texture " + std::to_string(width_) + "x" + std::to_string(height_) +
                        " is incomplete (status " + std::to_string(status) + "); drawing to it is skipped");
        // Unbind before FreeGl deletes the framebuffer. failed_ is set afterwards and stays until
        // Release.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        FreeGl();
        failed_ = true;
        return false;
    }
    return true;
}

bool RenderTexture::Bind() const {
    if (!Create()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    return true;
}

std::vector<std::uint8_t> RenderTexture::ReadPixels() const {
    if (!Bind()) return {};
    auto out = ReadBoundPixels(0, 0, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return out;
}

std::vector<std::uint8_t> RenderTexture::ReadBoundPixels(int x, int y, int width, int height) {
    std::vector<std::uint8_t> rows(static_cast<size_t>(width) * height * 4);
    // Rows are packed without padding. At an alignment of 8, a row 3 pixels wide (12 bytes) would
    // take 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads from the bottom up; pictures run from the top.
    const size_t stride = static_cast<size_t>(width) * 4;
    // Swaps rows from both ends inwards: with height 5, rows 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int r = 0; r < height / 2; ++r)
        std::swap_ranges(rows.begin() + static_cast<long>(r * stride),
                         rows.begin() + static_cast<long>((r + 1) * stride),
                         rows.begin() + static_cast<long>((height - 1 - r) * stride));
    return rows;
}

}  // namespace engine
