#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Graphic;
class Transform;
class WorldLabel;

// Walks canvases in drawing order and gathers what they show: the graphics (the last drawn is on
// top) and, when asked, their geometry in screen pixels cut into batches that share an atlas
// page. Consecutive graphics on one page become one batch, so a canvas whose pictures and glyphs
// share a page draws in one call. A world label that is hidden leaves out its whole subtree, and one
// that fades makes everything below it as transparent.
//
// Only what changed is made again: the walk is kept until a canvas's tree changes
// (Transform::treeVersion), and each graphic keeps its geometry until its state, pose or fade does.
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
    // Graphics whose geometry was made again in the last Build (the others were reused).
    int remade() const { return remade_; }

private:
    // A graphic found by the walk, with the world labels above it (a range of `labels_`).
    struct Entry {
        Graphic* graphic;
        int firstLabel, labelCount;
    };
    void Walk(Transform* t, bool mayBeLabel);
    void Append(Graphic& g, float opacity);

    const std::vector<Transform*>* labelParents_ = nullptr;
    std::vector<std::uint64_t> walkedVersions_, versions_;  // of the canvases' trees
    std::vector<Canvas*> walkedCanvases_;
    std::vector<Transform*> walkedLabelParents_;
    std::vector<Entry> entries_;
    std::vector<WorldLabel*> labels_;
    std::vector<WorldLabel*> labelStack_;

    std::vector<Graphic*> graphics_;
    UiMesh mesh_;
    std::vector<std::uint8_t> state_;
    std::vector<Batch> batches_;
    int remade_ = 0;
};

}  // namespace engine
