#pragma once

namespace game {

// The analytics layer of the game: it only records that it was initialised. Nothing is collected
// and nothing leaves the machine.
class Analytics {
public:
    static void Initialize() { initialized_ = true; }
    static bool initialized() { return initialized_; }

private:
    static inline bool initialized_ = false;
};

}  // namespace game
