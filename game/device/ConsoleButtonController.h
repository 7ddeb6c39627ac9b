#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/device/Console.h"
#include "game/foundation/Game.h"

namespace game {

// Switches the debug console on in builds whose configuration sets DebugMode.
class ConsoleButtonController : public Component {
public:
    Ref<Console> _console;

    void Start() override;
};

}  // namespace game
