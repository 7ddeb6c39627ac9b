#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineModule.h"

namespace engine {

// Plays clips and one music loop through the platform's audio device, mixed on the device's own
// thread. Headless runs open no device: plays are counted and dropped. A missing device (no sound
// card) is reported once and the game goes on silent.
class AudioSystem final : public EngineModule {
public:
    AudioSystem();
    ~AudioSystem() override;

    ModuleOrder order() const override { return ModuleOrder::Audio; }

    void Play(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f);
    // Replaces the music; null stops it.
    void PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume = 0.35f);
    void SetMuted(bool muted);
    bool muted() const { return muted_; }

    // Plays asked for so far, sounding or not (for tests and headless runs).
    int playsRequested() const { return plays_; }
    bool deviceOpen() const { return device_ != 0; }

    // Mixes `frames` samples of what is playing into `out` (the device callback; public for tests).
    void Mix(float* out, int frames);

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        size_t position = 0;
        float volume = 1.0f;
        bool loop = false;
    };
    bool EnsureDevice();

    std::mutex mutex_;
    std::vector<Voice> voices_;
    Voice music_;
    bool muted_ = false;
    int plays_ = 0;
    std::uint32_t device_ = 0;
    bool triedDevice_ = false;
};

}  // namespace engine
