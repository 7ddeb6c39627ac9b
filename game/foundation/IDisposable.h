#pragma once
#include "game/foundation/Game.h"

namespace game {

// Something that releases what it holds when disposed (the priority events).
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace game
