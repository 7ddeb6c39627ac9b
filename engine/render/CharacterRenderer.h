#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

// The material slots of a character, in this order.
enum class CharacterSlot { Pants = 0, Head = 1, Body = 2, Hands = 3, Boots = 4, Wrists = 5 };

// Draws a character's body parts, each a mesh riding one bone of its rig, with the material of
// the part's slot: handing it six materials recolours the whole character.
class CharacterRenderer : public Renderer {
public:
    static constexpr int kSlotCount = 6;

    struct Part {
        Ref<Transform> bone;
        std::shared_ptr<Mesh> mesh;
        CharacterSlot slot = CharacterSlot::Body;
        Matrix4x4 offset{1.0f};  // the mesh's pose in the bone's space
    };

    std::vector<Part> parts;

    const char* typeName() const override { return "CharacterRenderer"; }
    void CollectDraws(std::vector<DrawItem>& out) const override;
};

}  // namespace engine
