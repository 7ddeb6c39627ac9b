#pragma once
#include <memory>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace engine {

class CanvasBatcher;
class ShaderProgram;

// Draws built canvas batches with OpenGL ES 3 into the bound framebuffer, one draw call per
// batch, over whatever is there. It keeps GL copies of the atlas pages for the context it was
// made in (the atlas outlives contexts: tests and screenshots make several).
class CanvasDrawer {
public:
    CanvasDrawer();
    ~CanvasDrawer();
    CanvasDrawer(const CanvasDrawer&) = delete;
    CanvasDrawer& operator=(const CanvasDrawer&) = delete;

    // The context this drawer's GL objects belong to.
    void* context() const { return context_; }

    void Draw(const CanvasBatcher& frame);

private:
    void UploadPages();

    void* context_;
    std::unique_ptr<ShaderProgram> program_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<unsigned> textures_;  // one per atlas page
    std::vector<unsigned> uploadedVersion_;
    std::vector<int> uploadedRows_;  // rows of each page's texture
    int indexQuads_ = 0;
    std::vector<UiVertex> uploaded_;  // what the vertex buffer holds: an unchanged canvas is not sent again
};

}  // namespace engine
