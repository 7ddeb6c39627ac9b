#pragma once
#include <vector>

namespace engine {

class CanvasBatcher;

// Draws built canvas batches with OpenGL ES 3 into the current framebuffer, one draw call per
// batch, over whatever is there. Owns the GL objects it makes; it must be destroyed while the
// context it was made in is still alive.
class CanvasDrawer {
public:
    CanvasDrawer();
    ~CanvasDrawer();
    CanvasDrawer(const CanvasDrawer&) = delete;
    CanvasDrawer& operator=(const CanvasDrawer&) = delete;

    static bool ContextCurrent();

    void Draw(const CanvasBatcher& frame);
    // Draw calls issued since the drawer was made.
    long long drawCallsIssued() const { return drawCalls_; }

private:
    void UploadPages();

    unsigned program_ = 0;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int screenLocation_ = -1;
    std::vector<unsigned> textures_;  // one per atlas page
    std::vector<unsigned> uploadedVersion_;
    int indexQuads_ = 0;
    long long drawCalls_ = 0;
};

}  // namespace engine
