#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Game.h"

namespace game {

// Shows or hides its object as a race starts and as it ends: a widget that gives its corner of the
// screen to another while the race runs, or once it is over.
class RaceVisibility : public engine::Component {
public:
    // Follows the race from now on, whether the object is active or not: what the object becomes as
    // the race starts and as it ends; an unset one leaves it as it is.
    void Follow(std::optional<bool> atStart, std::optional<bool> atEnd);

private:
    void OnStart();
    void OnEnd(EndGameStatus status);

    bool atStart_ = false, atEnd_ = false;
};

}  // namespace game
