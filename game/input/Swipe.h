#pragma once

namespace game {

// A swipe's direction; None while no swipe is reported.
enum class Swipe {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    UpLeft = 5,
    UpRight = 6,
    DownLeft = 7,
    DownRight = 8
};

}  // namespace game
