#pragma once
#include "engine/core/Math.h"
#include "game/foundation/Game.h"

namespace game {

// Screen directions (x to the right, y up). The diagonals are not normalized: a diagonal passes
// the swipe test more easily than a straight direction, which is why straight ones are tried first.
class CardinalDirection {
public:
    static inline const Vector2 Up{0.0f, 1.0f};
    static inline const Vector2 Down{0.0f, -1.0f};
    static inline const Vector2 Right{1.0f, 0.0f};
    static inline const Vector2 Left{-1.0f, 0.0f};
    static inline const Vector2 UpRight{1.0f, 1.0f};
    static inline const Vector2 UpLeft{-1.0f, 1.0f};
    static inline const Vector2 DownRight{1.0f, -1.0f};
    static inline const Vector2 DownLeft{-1.0f, -1.0f};
};

}  // namespace game
