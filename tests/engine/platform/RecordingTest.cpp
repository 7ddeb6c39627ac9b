// Recording what a platform reports and playing it back: the text format and the frame loop.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/InputRecording.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/platform/ReplayPlatform.h"

using namespace engine;

namespace {

// Feeds the text to the reader line by line, without the newline, and stops at the first problem.
// The caller passes an empty problem, since a filled one would skip the reading. Finish runs only
// if the lines were fine and finds what no single line can show, such as missing frames. After a
// problem the returned recording may be partly filled.
InputRecording Read(const std::string& text, std::optional<std::string>* problem) {
    InputRecording r;
    InputRecording::Reader reader(r);
    size_t start = 0;
    while (start < text.size() && !*problem) {
        size_t eol = text.find('\n', start);
        *problem = reader.Line(std::string_view(text).substr(start, eol - start));
        // Steps over the newline, so the text has to end with one.
        start = eol + 1;
    }
    if (!*problem) *problem = reader.Finish();
    return r;
}

// Frames of uneven length, as a window's are, with input fed through the platform's path.
class UnevenPlatform final : public Platform {
public:
    // Feeds this frame's input, picks its length and then counts on. The length is kept in dt_, so
    // asking for it again within the frame gives the same value.
    bool PumpEvents() override {
        // Most of these positions have no exact float value, which makes the text format prove
        // that it loses nothing. Frame 3 gives about 121.9.
        const float x = 100.0f + 7.3f * static_cast<float>(frame_);
        if (frame_ == 3) InputFeed::TouchDown(0, {x, 400.0f});
        if (frame_ > 3 && frame_ < 40) InputFeed::TouchMove(0, {x, 400.1f});
        if (frame_ == 40) InputFeed::TouchUp(0, {x, 400.1f});
        if (frame_ == 50) InputFeed::Key(KeyCode::Space, true);
        if (frame_ == 51) InputFeed::Key(KeyCode::Space, false);
        // A new screen size in the middle of the run; the probe writes the width, so a replay that
        // drops the change differs from frame 60 on.
        if (frame_ == 60) InputFeed::SetScreen(960, 540, 160.0f);
        // Between 2 and 60 ms: some frames take no fixed step, some take three.
        dt_ = 0.002 + 0.058 * std::fmod(frame_ * 0.6180339887, 1.0);
        ++frame_;
        return true;
    }
    double FrameDeltaTime() override { return dt_; }
    double RealtimeNow() override { return 0.0; }
    bool headless() const override { return true; }
    std::string UserDataPath() const override { return "./"; }

private:
    int frame_ = 0;
    double dt_ = 0.0;
};

// The probe is made by a scene builder that takes no arguments, so its lines leave the engine
// through this shared list.
std::vector<std::string>& Trace() {
    static std::vector<std::string> lines;
    return lines;
}

// What the frame loop made of each frame, to the bit.
class Probe : public Component {
public:
    // Counts the fixed steps since the last Update, which writes the number and sets it back to
    // zero.
    void FixedUpdate() override { ++steps_; }
    void Update() override {
        const auto& p = Input::pointer();
        // Times are written as bit patterns, so even a difference in the last bit makes two lines
        // unequal. Positions go through to_string and are compared as decimal text.
        Trace().push_back(std::to_string(std::bit_cast<std::uint32_t>(Time::deltaTime())) + " " +
                          std::to_string(std::bit_cast<std::uint32_t>(Time::time())) + " " +
                          std::to_string(std::bit_cast<std::uint32_t>(Time::fixedTime())) + " " +
                          std::to_string(steps_) + " " + std::to_string(p.down) + std::to_string(p.pressed) +
                          std::to_string(p.released) + " " + std::to_string(p.position.x) + " " +
                          std::to_string(p.position.y) + " " + std::to_string(Input::GetKey(KeyCode::Space)) +
                          " " + std::to_string(Screen::width()));
        steps_ = 0;
    }

private:
    int steps_ = 0;
};

// Both runs use the same trace, so it is emptied first and handed back as a copy; the second run
// then cannot change the lines of the first.
std::vector<std::string> Play(std::unique_ptr<Platform> platform, int frames) {
    Trace().clear();
    Engine engine(std::move(platform));
    SceneManager::Register(0, "Probe", [] { GameObject::Create("Probe")->AddComponent<Probe>(); });
    SceneManager::LoadScene(0);
    engine.Run(frames);
    return Trace();
}

}  // namespace

TEST(Recording, TheTextReadsBackToTheSameFramesAndEvents) {
    using Kind = InputEvent::Kind;
    InputRecording r;
    r.width = 1080;
    r.height = 2340;
    r.dpi = 401.37f;
    // Lengths no short decimal holds, repeats that the text shortens, and a zero after a repeat.
    r.frameTimes = {0.0, 1.0 / 60.0, 1.0 / 60.0, 0.016430654, 0.1 + 0.2, 1.0 / 60.0, 1.0 / 60.0, 0.0};
    // The first number is the index of the frame the event belongs to. Several events of one frame
    // must keep their order, and frames 1 and 4 have none.
    r.events = {{0, {Kind::TouchDown, 0, false, {270.33334f, 0.1f, 0}}},
                {0, {Kind::TouchMove, 0, false, {1e-7f, 959.99994f, 0}}},
                {2, {Kind::TouchUp, 3, false, {-0.0f, 3.4e38f, 0}}},
                {2, {Kind::TouchCancel, 4, false, {}}},
                {3, {Kind::MouseMove, 0, false, {12.5f, 7.0f, 0}}},
                {3, {Kind::MouseButton, 2, true, {}}},
                {5, {Kind::Key, static_cast<int>(KeyCode::F12), true, {}}},
                {5, {Kind::Key, static_cast<int>(KeyCode::Alpha7), false, {}}},
                {5, {Kind::ReleaseAll, 0, false, {}}},
                {6, {Kind::Acceleration, 0, false, {0.1f, -0.98f, 3e-8f}}},
                {7, {Kind::Screen, 0, false, {540, 960, 0}}},
                {7, {Kind::Background, 0, true, {}}},
                {7, {Kind::Background, 0, false, {}}}};
    std::optional<std::string> problem;
    InputRecording back = Read(r.Text(), &problem);
    ASSERT_FALSE(problem) << *problem << "\n" << r.Text();
    EXPECT_EQ(back, r) << r.Text();
    // Comparing with == treats -0.0 and 0.0 as equal, so the sign needs a check of the bits.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.events[2].event.value.x),
              std::bit_cast<std::uint32_t>(-0.0f));
}

TEST(Recording, ABrokenTextSaysWhatIsWrong) {
    // Announces two frames. A bare "f" repeats the length before it, so "f 1", "f", "f" makes
    // three frames and is too many, while a lone "f" has nothing to repeat.
    const std::string head = "screen 540 960 0\nframes 2\n";
    struct Case {
        std::string text, problem;
    };
    const std::vector<Case> cases{
        {"frames 2\n", "frames comes once, after the screen"},
        {"screen 0 960 0\n", "screen needs <width> <height> from 1 to 16384"},
        {head + "down 0 1 2\n", "an event before the first frame"},
        {head + "f\n", "the first frame needs its length"},
        {head + "f -0.5\n", "a finite number >= 0"},
        {head + "f nan\n", "a finite number >= 0"},
        {head + "f 1\nmove 0 1 inf\n", "move needs <finger> <x> <y>, finite numbers"},
        {head + "f 1\nkey Hyper down\n", "key needs <KeyName> down|up"},
        {head + "f 1\nbutton 3 down\n", "button needs 0|1|2 down|up"},
        {head + "f 1\nwarp 9\n", "unknown line 'warp'"},
        {head + "f 1\nf\nf\n", "more frames than the 2 announced"},
        {head + "f 1\n", "truncated: 1 of 2 frames"},
        {"screen 540 960 0\nframes 1000001\n", "frames needs a count from 0 to 1000000"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> problem;
        Read(c.text, &problem);
        ASSERT_TRUE(problem) << c.text;
        // Looks for a part of the message, which leaves the reader free to add more around it.
        EXPECT_NE(problem->find(c.problem), std::string::npos) << c.text << " gave: " << *problem;
    }
}

TEST(Recording, AReplayRepeatsTheFrameTimesFixedStepsAndInputOfTheRecordedRun) {
    constexpr int kFrames = 120;
    InputRecording recording;
    // The wrapper fills the recording by reference while the engine runs, so the recording is
    // declared outside and outlives it.
    auto recorded =
        Play(std::make_unique<RecordingPlatform>(std::make_unique<UnevenPlatform>(), recording), kFrames);
    ASSERT_EQ(recording.frameTimes.size(), static_cast<size_t>(kFrames));

    std::optional<std::string> problem;
    // The replay is fed from the text and not from the recording in memory, so a value lost in
    // writing or reading shows up as a differing frame.
    InputRecording read = Read(recording.Text(), &problem);
    ASSERT_FALSE(problem) << *problem;
    auto replayed = Play(std::make_unique<ReplayPlatform>(read), kFrames);
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) EXPECT_EQ(replayed[i], recorded[i]) << "frame " << i;
}
