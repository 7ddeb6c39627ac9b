#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/foundation/Game.h"

namespace game {

enum class Sound { Bill, GatePlus, GateMinus, Vehicle, Splash, Knock, Finish, Coins, Tap };

// The game's sounds, made in code once per run of the app, and the music loop.
class GameSounds {
public:
    static void Play(Sound sound, float volume = 1.0f);
    static void StartMusic();
    // The player's sound switch: off mutes the effects and the music.
    static void SetEnabled(bool enabled);

    static const std::shared_ptr<AudioClip>& Clip(Sound sound);
    static const std::shared_ptr<AudioClip>& Music();
};

}  // namespace game
