/*
 * Mixes short sounds and one looping piece of music into the mono float stream that SDL pulls
 * through a callback. Callers queue voices with Play and PlayMusic, and Mix advances them on SDL's
 * audio thread, so the voices and the music are touched only under the mutex. The output device is
 * opened on the first request, not at construction.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr size_t kMaxVoices = 16;  // the oldest sound gives way beyond this

void Callback(void* self, Uint8* stream, int bytes) {
    static_cast<AudioSystem*>(self)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(sizeof(float)));
}

}  // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioSystem::EnsureDevice() {
    // One attempt only: after a failure or a headless run, later calls return false without
    // touching SDL again.
    if (device_ || triedDevice_) return device_ != 0;
    triedDevice_ = true;
    if (!Engine::HasCurrent() || Engine::Current().platform().headless()) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No sound: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Callback;
    want.userdata = this;
    // With no changes allowed, SDL converts to the hardware's format itself, so Mix can count on
    // mono floats at kSampleRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        // The audio subsystem stays up: quitting it joins the driver's hot-plug thread, which
        // sleeps in steps of 100 ms, and the first frame would wait for it.
        Debug::LogWarning(std::string("No sound device: ") + SDL_GetError());
        return false;
    }
    // SDL opens devices paused; the callback gets no calls to mix until this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioSystem::Play(const std::shared_ptr<AudioClip>& clip, float volume) {
    ++plays_;
    if (!clip || muted_ || !EnsureDevice()) return;
    std::lock_guard lock(mutex_);
    // New voices go to the back, so the front is the oldest. Music is held apart and never gives
    // way.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({clip, 0, volume, false});
}

void AudioSystem::PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume) {
    EnsureDevice();
    std::lock_guard lock(mutex_);
    // The same loop asked for again (a reload) plays on without a jump.
    if (music_.clip == clip) {
        music_.volume = volume;
        return;
    }
    // Stored even while muted, unlike a sound in Play. A null clip stops the music.
    music_ = {clip, 0, volume, true};
}

void AudioSystem::SetMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
    if (muted) voices_.clear();
}

void AudioSystem::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    std::lock_guard lock(mutex_);
    if (muted_) return;
    auto add = [&](Voice& v) {
        if (!v.clip->ready()) return;  // starts from its beginning once made
        const auto& s = v.clip->samples;
        // The empty check keeps a looping clip without samples from wrapping to 0 and reading past
        // the end.
        for (int i = 0; i < frames && !s.empty(); ++i) {
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += s[v.position++] * v.volume;
        }
    };
    if (music_.clip) add(music_);
    for (auto& v : voices_) add(v);
    // A clip still being made must stay: with no samples yet, 0 >= 0 would drop it unheard.
    std::erase_if(voices_,
                  [](const Voice& v) { return v.clip->ready() && v.position >= v.clip->samples.size(); });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
