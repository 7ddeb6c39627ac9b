#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::Synth {
namespace {

constexpr float kTau = 6.28318530718f;

// Phase counts in turns from 0 to 1, not radians. The triangle gives 1 at phase 0 and -1 at 0.5.
// Noise ignores phase and advances its state on each call.
float Shape(Wave wave, float phase, std::uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase * kTau);
        case Wave::Square:
            return phase < 0.5f ? 0.6f : -0.6f;
        case Wave::Triangle:
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Wave::Noise:
            // A fixed generator: the same sound every run, and no draw from the game's random stream.
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

}  // namespace

std::shared_ptr<AudioClip> Make(std::string name, const std::vector<Note>& notes) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    float end = 0.0f;
    for (auto& n : notes) end = std::max(end, n.start + n.duration);
    clip->samples.assign(static_cast<size_t>(end * AudioClip::kSampleRate) + 1, 0.0f);
    for (auto& n : notes) {
        size_t first = static_cast<size_t>(n.start * AudioClip::kSampleRate);
        size_t count = static_cast<size_t>(n.duration * AudioClip::kSampleRate);
        float phase = 0.0f;
        std::uint32_t noise = 12345u;
        for (size_t i = 0; i < count && first + i < clip->samples.size(); ++i) {
            float t = static_cast<float>(i) / AudioClip::kSampleRate;
            float k = n.duration > 0.0f ? t / n.duration : 0.0f;
            float hz = n.fromHz + (n.toHz - n.fromHz) * k;
            // Both ramps are multiplied, so they also work where they overlap in a short note.
            // With duration 0.1 and release 0.05, t = 0.075 gives 0.025 / 0.05 = 0.5.
            float envelope = std::min(1.0f, n.attack > 0.0f ? t / n.attack : 1.0f) *
                             std::min(1.0f, n.release > 0.0f ? (n.duration - t) / n.release : 1.0f);
            clip->samples[first + i] += Shape(n.wave, phase, noise) * n.volume * std::max(0.0f, envelope);
            // Adding up phase step by step keeps the wave continuous while the pitch glides.
            phase += hz / AudioClip::kSampleRate;
            phase -= std::floor(phase);
        }
    }
    for (float& s : clip->samples) s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

std::shared_ptr<AudioClip> MakeInBackground(std::string name, std::vector<Note> notes) {
#ifdef __EMSCRIPTEN__
    return Make(name, notes);  // the browser build has no threads: the clip is made here
#else
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    // The clip waits for the thread as it goes (its future is the last reference to the
    // thread's state), so the thread may write into it.
    AudioClip* into = clip.get();
    clip->made = std::async(std::launch::async, [into, name = std::move(name), notes = std::move(notes)] {
                     into->samples = std::move(Make(name, notes)->samples);
                 }).share();
    return clip;
#endif
}

}  // namespace engine::Synth
