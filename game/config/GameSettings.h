#pragma once
#include "game/foundation/Game.h"

namespace game {

// The player's settings, kept in the stored settings (see docs/architecture.md for the keys).
// The language is the language manager's ("Language").
class GameSettings {
public:
    static constexpr const char* kSensitivityKey = "SteerSensitivity";
    static constexpr const char* kSoundKey = "Sound";
    static constexpr float kMinSensitivity = 0.2f;
    static constexpr float kMaxSensitivity = 2.0f;

    // The factor on the runner's drag steering: 1 as designed, 0.2 to 2. A stored value outside
    // the range reads as the nearest end of it.
    static float Sensitivity();
    static void SetSensitivity(float factor);
    // Whether the game may play sound; on unless the player turned it off.
    static bool SoundOn();
    static void SetSoundOn(bool on);
};

}  // namespace game
