/*
 * Checks synthesised clips sample by sample, and the mixer by calling Mix on a plain buffer from
 * the test's own thread. The first test needs no engine; the others take the AudioSystem from a
 * TestWorld, start clips on it and compare what Mix writes. No sound device is involved, so the
 * results do not depend on the machine's audio.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(Audio, SynthesisedNotesHaveTheirLengthPitchAndEnvelope) {
    auto clip = Synth::Make("beep", {{Synth::Wave::Sine, 0.1f, 0.2f, 441.0f, 441.0f, 0.5f, 0.01f, 0.05f}});
    EXPECT_NEAR(clip->length(), 0.3f, 1e-3f);
    EXPECT_EQ(clip->samples[100], 0.0f) << "silent before its start";
    float peak = 0.0f;
    int crossings = 0;
    // At 44100 samples a second the note starts at 0.1 s, sample 4410, and lasts 0.2 s, 8820
    // samples.
    for (size_t i = 4410; i + 1 < 4410 + 8820; ++i) {
        peak = std::max(peak, std::abs(clip->samples[i]));
        crossings += (clip->samples[i] < 0.0f) != (clip->samples[i + 1] < 0.0f);
    }
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    // A sine changes sign twice a cycle: 2 * 441 * 0.2 = 176.4.
    EXPECT_NEAR(crossings, 2 * 441 * 0.2, 4) << "441 Hz for 0.2 s";
    EXPECT_NEAR(clip->samples.back(), 0.0f, 0.02f) << "faded out";
}

TEST(Audio, AClipMadeInTheBackgroundIsSilentUntilMadeThenTheSameAsOneMadeAtOnce) {
    const std::vector<Synth::Note> notes{{Synth::Wave::Triangle, 0.0f, 0.5f, 220.0f, 330.0f, 0.4f},
                                         {Synth::Wave::Noise, 0.2f, 0.3f, 0.0f, 0.0f, 0.2f}};
    auto later = Synth::MakeInBackground("loop", notes);
    TestWorld world;
    auto& audio = world.engine().Module<AudioSystem>();
    audio.PlayMusic(later, 1.0f);
    std::vector<float> out(64, 1.0f);
    // The clip may already be finished here, and then there is no silence to check.
    if (!later->ready()) {
        audio.Mix(out.data(), 64);
        EXPECT_EQ(out[0], 0.0f) << "nothing sounds before the clip is made";
    }
    later->made.wait();
    const auto now = Synth::Make("loop", notes);
    EXPECT_EQ(later->samples, now->samples);
    audio.Mix(out.data(), 64);
    EXPECT_EQ(out, std::vector<float>(now->samples.begin(), now->samples.begin() + 64))
        << "it plays from its start once made";
}

TEST(Audio, HeadlessRunsOpenNoDeviceAndTheMixerSumsVoices) {
    TestWorld world;
    auto& audio = world.engine().Module<AudioSystem>();
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(4, 0.25f);
    audio.Play(clip);
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_EQ(audio.playsRequested(), 1);

    // The mixer itself, as the device thread would run it.
    audio.PlayMusic(clip, 1.0f);
    std::vector<float> out(6);
    audio.Mix(out.data(), 6);
    EXPECT_FLOAT_EQ(out[3], 0.25f);
    // The clip has four samples, so index 4 is its first one again.
    EXPECT_FLOAT_EQ(out[4], 0.25f) << "the music loops";
    audio.SetMuted(true);
    audio.Mix(out.data(), 6);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}
