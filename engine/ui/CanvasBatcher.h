#pragma once
#include <vector>

#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Graphic;
class Transform;

// Walks canvases in drawing order and gathers what they show: the graphics (the last drawn is on
// top) and, when asked, their geometry in screen pixels cut into batches that share an atlas
// page. Consecutive graphics on one page become one batch, so a canvas whose pictures and glyphs
// share a page draws in one call. A world label that is hidden leaves out its whole subtree, and one
// that fades makes everything below it as transparent.
class CanvasBatcher {
public:
    struct Batch {
        int page = -1;
        int firstQuad = 0;
        int quadCount = 0;
    };

    // `withGeometry` false only lists the graphics (enough for hit testing). Only children of
    // `labelParents` are looked at as world labels.
    void Build(const std::vector<Canvas*>& canvases, bool withGeometry,
               const std::vector<Transform*>& labelParents);

    const std::vector<Graphic*>& graphics() const { return graphics_; }
    const UiMesh& mesh() const { return mesh_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    void Visit(Transform* t, bool withGeometry, float opacity, bool mayBeLabel);
    void Append(Graphic& g, float opacity);

    const std::vector<Transform*>* labelParents_ = nullptr;
    std::vector<Graphic*> graphics_;
    UiMesh mesh_;
    UiMesh local_;
    std::vector<Batch> batches_;
};

}  // namespace engine
