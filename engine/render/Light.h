#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The scene's directional light: shines along its transform's forward. The first enabled one
// lights every lit material; a scene without one has only the ambient light.
class Light : public Component {
public:
    Color color = Color::white;
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
