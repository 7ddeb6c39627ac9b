#pragma once
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

class Canvas;
class Transform;
class WorldLabel;

// The enabled world labels and the scene's world-label canvas. Before the canvases are drawn it
// projects every label and orders sibling labels so that the farthest comes first and the nearest
// is drawn (and hit) on top; other children keep their places.
class WorldLabelLayer {
public:
    // The canvas that `WorldLabel::Create` puts labels under, made when the scene has none.
    Canvas* canvas();

    void Add(WorldLabel* label);
    void Remove(WorldLabel* label);
    void Place();
    // The objects that hold world labels as children, now: only their children need looking at
    // when drawing or hit testing.
    const std::vector<Transform*>& parents();

private:
    void CollectParents();
    const Camera::Projection& ProjectionOf(const Camera& camera);
    void SortChildren(Transform* parent);

    std::vector<Ref<WorldLabel>> labels_;
    Ref<Canvas> canvas_;
    std::vector<Transform*> parents_;
    // Scratch lists kept between frames.
    std::vector<std::pair<const Camera*, Camera::Projection>> projections_;
    std::vector<WorldLabel*> order_;
    std::vector<int> slots_;
};

}  // namespace engine
