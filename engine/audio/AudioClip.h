#pragma once
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono float samples in -1..1 at kSampleRate. A clip made in the background
// (Synth::MakeInBackground) has its samples only once ready(); the mixer keeps it silent until then.
struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;
    std::shared_future<void> made;  // of a clip being made; the last member, so it is waited for first

    bool ready() const {
        return !made.valid() || made.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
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
// The same clip, its samples made on a thread of their own: a long loop made in code costs the
// caller (the start-up) nothing.
std::shared_ptr<AudioClip> MakeInBackground(std::string name, std::vector<Note> notes);

}  // namespace Synth
}  // namespace engine
