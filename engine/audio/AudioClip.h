#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono float samples in -1..1 at kSampleRate.
struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;

    float length() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

// Building blocks for sounds made in code: each adds its shape onto `clip` from `start` seconds.
namespace Synth {

enum class Wave { Sine, Square, Triangle, Noise };

struct Note {
    Wave wave = Wave::Sine;
    float start = 0.0f;     // seconds into the clip
    float duration = 0.1f;  // seconds
    float fromHz = 440.0f;  // pitch at the start, gliding to
    float toHz = 440.0f;    // the pitch at the end
    float volume = 0.5f;
    float attack = 0.005f;  // seconds to full volume
    float release = 0.05f;  // seconds of fade at the end
};

std::shared_ptr<AudioClip> Make(std::string name, const std::vector<Note>& notes);

}  // namespace Synth
}  // namespace engine
