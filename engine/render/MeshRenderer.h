#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh at its object's transform, one material slot per submesh.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;

    const char* typeName() const override { return "MeshRenderer"; }
    void CollectDraws(std::vector<DrawItem>& out) const override;
};

}  // namespace engine
