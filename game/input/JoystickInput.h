#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"
#include "game/foundation/Singleton.h"

namespace game {

// The on-screen joystick of the scene and its direction.
class JoystickInput : public Singleton<JoystickInput> {
public:
    Ref<engine::Joystick> joystick;

    engine::Joystick* Joystick() const { return joystick.get(); }
    // Zero while the stick is not held (or the scene has none).
    Vector2 Direction() const { return joystick ? joystick->Direction() : Vector2(0.0f); }
};

}  // namespace game
