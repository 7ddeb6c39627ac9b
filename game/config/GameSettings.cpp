/*
 * Reads and writes the player's steering factor and sound switch in PlayerPrefs, with the factor
 * bounded in both directions.
 */
#include "game/config/GameSettings.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/io/PlayerPrefs.h"

namespace game {

float GameSettings::Sensitivity() {
    const float stored = PlayerPrefs::GetFloat(kSensitivityKey, 1.0f);
    // A stored 5 reads as 2, while NaN or infinity reads as 1.
    return std::isfinite(stored) ? Mathf::Clamp(stored, kMinSensitivity, kMaxSensitivity) : 1.0f;
}

void GameSettings::SetSensitivity(float factor) {
    PlayerPrefs::SetFloat(kSensitivityKey, Mathf::Clamp(factor, kMinSensitivity, kMaxSensitivity));
}

bool GameSettings::SoundOn() {
    return PlayerPrefs::GetInt(kSoundKey, 1) != 0;
}

void GameSettings::SetSoundOn(bool on) {
    PlayerPrefs::SetInt(kSoundKey, on ? 1 : 0);
}

}  // namespace game
