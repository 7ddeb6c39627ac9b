/*
 * Makes the sound effects and the music loop from lists of synthesised notes and passes them to
 * the audio system. Clips() builds the nine effects together on first use and Music() the loop,
 * each held in a static for later calls. Play() and StartMusic() check for a current engine and
 * for a headless run before they ask for a clip, so neither case costs any synthesis.
 */
#include "game/sound/GameSounds.h"

#include <array>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace game {
namespace {

using engine::Synth::Make;
using engine::Synth::Note;
using W = engine::Synth::Wave;

// Clip() uses the Sound value as an index, so the order here must match the enum: Finish is 6 and
// takes the seventh entry. A new sound needs its entry at the same place and the array size raised
// here and in Clips(); an entry too few would leave a null clip at the end.
std::array<std::shared_ptr<AudioClip>, 9> MakeClips() {
    return {
        Make("Bill", {{W::Sine, 0.0f, 0.07f, 1250, 1700, 0.35f, 0.002f, 0.04f}}),
        Make("GatePlus", {{W::Triangle, 0.0f, 0.07f, 660, 660, 0.4f},
                          {W::Triangle, 0.07f, 0.07f, 880, 880, 0.4f},
                          {W::Triangle, 0.14f, 0.12f, 1320, 1320, 0.4f}}),
        Make("GateMinus", {{W::Square, 0.0f, 0.22f, 520, 230, 0.25f, 0.005f, 0.08f}}),
        Make("Vehicle", {{W::Noise, 0.0f, 0.3f, 0, 0, 0.18f, 0.05f, 0.2f},
                         {W::Sine, 0.0f, 0.3f, 180, 520, 0.35f, 0.02f, 0.1f}}),
        Make("Splash", {{W::Noise, 0.0f, 0.5f, 0, 0, 0.4f, 0.01f, 0.4f},
                        {W::Sine, 0.0f, 0.25f, 300, 90, 0.3f, 0.005f, 0.15f}}),
        Make("Knock", {{W::Sine, 0.0f, 0.14f, 150, 55, 0.6f, 0.002f, 0.08f},
                       {W::Noise, 0.0f, 0.05f, 0, 0, 0.25f, 0.001f, 0.04f}}),
        Make("Finish", {{W::Triangle, 0.0f, 0.12f, 523, 523, 0.4f},
                        {W::Triangle, 0.12f, 0.12f, 659, 659, 0.4f},
                        {W::Triangle, 0.24f, 0.12f, 784, 784, 0.4f},
                        {W::Triangle, 0.36f, 0.4f, 1047, 1047, 0.45f, 0.005f, 0.25f}}),
        Make("Coins", {{W::Sine, 0.0f, 0.06f, 1500, 1500, 0.3f}, {W::Sine, 0.06f, 0.1f, 2000, 2000, 0.3f}}),
        Make("Tap", {{W::Sine, 0.0f, 0.035f, 900, 700, 0.3f, 0.001f, 0.02f}}),
    };
}

const std::array<std::shared_ptr<AudioClip>, 9>& Clips() {
    static const auto clips = MakeClips();
    return clips;
}

// Eight seconds at 120 beats a minute: a bass on the beat and a light arpeggio over it.
std::shared_ptr<AudioClip> MakeMusic() {
    std::vector<Note> notes;
    const float bass[] = {130.8f, 110.0f, 87.3f, 98.0f};  // C A F G
    const float chord[4][3] = {{523.3f, 659.3f, 784.0f},
                               {440.0f, 523.3f, 659.3f},
                               {349.2f, 440.0f, 523.3f},
                               {392.0f, 493.9f, 587.3f}};
    for (int bar = 0; bar < 4; ++bar)
        for (int beat = 0; beat < 4; ++beat) {
            // Bar 2, beat 3 starts at 11 x 0.5 = 5.5 s. The last light note starts at 7.75 s and
            // lasts 0.2, so it ends inside the eight seconds.
            float t = static_cast<float>(bar * 4 + beat) * 0.5f;
            notes.push_back({W::Triangle, t, 0.45f, bass[bar], bass[bar], 0.22f, 0.01f, 0.2f});
            // Two notes a beat step through the chord and wrap after its third: beats 0 to 3 play
            // 0 1, 1 2, 2 0 and 0 1.
            for (int k = 0; k < 2; ++k)
                notes.push_back({W::Sine, t + 0.25f * static_cast<float>(k), 0.2f, chord[bar][(beat + k) % 3],
                                 chord[bar][(beat + k) % 3], 0.08f, 0.005f, 0.12f});
        }
    // Eight seconds of samples: made beside the start-up, the loop starts once they are.
    return engine::Synth::MakeInBackground("Music", std::move(notes));
}

}  // namespace

const std::shared_ptr<AudioClip>& GameSounds::Clip(Sound sound) {
    return Clips()[static_cast<size_t>(sound)];
}

const std::shared_ptr<AudioClip>& GameSounds::Music() {
    static const auto music = MakeMusic();
    return music;
}

void GameSounds::Play(Sound sound, float volume) {
    if (!Engine::HasCurrent()) return;
    auto& audio = Engine::Current().Module<engine::AudioSystem>();
    // Headless runs play nothing; the clips are not even made.
    if (Engine::Current().platform().headless()) {
        // The request still reaches the audio system, with a null clip in place of the sound.
        audio.Play(nullptr, volume);
        return;
    }
    audio.Play(Clip(sound), volume);
}

void GameSounds::StartMusic() {
    if (!Engine::HasCurrent() || Engine::Current().platform().headless()) return;
    Engine::Current().Module<engine::AudioSystem>().PlayMusic(Music());
}

// Without a current engine the switch is dropped, not remembered, so it has to be set again once
// there is one.
void GameSounds::SetEnabled(bool enabled) {
    if (Engine::HasCurrent()) Engine::Current().Module<engine::AudioSystem>().SetMuted(!enabled);
}

}  // namespace game
