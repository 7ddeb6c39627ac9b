#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Input.h"
#include "game/input/SwipeInput.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace game {
void PrintTo(Swipe s, std::ostream* os) {
    *os << "Swipe " << static_cast<int>(s);
}
}  // namespace game

namespace {

struct Seen {
    Swipe direction;
    Vector2 velocity;
};

// A scene with the swipe settings on one object, recording every detected swipe.
struct SwipeFixture : ::testing::Test {
    testing_support::TestWorld world{1.0 / 60.0, 1080, 1920};
    SwipeInput* settings = nullptr;
    std::vector<Seen> swipes;

    void SetUp() override {
        SwipeInput::ResetState();
        world.LoadScene([this] { settings = GameObject::Create("GameManager")->AddComponent<SwipeInput>(); });
        world.Step();
    }
    void TearDown() override { SwipeInput::ResetState(); }
    void Record() {
        SwipeInput::OnSwipeDetected.Subscribe([this](Swipe d, Vector2 v) { swipes.push_back({d, v}); });
    }
    // A finger from `from` to `to`, lifted `frames` frames after it went down.
    void Flick(Vector2 from, Vector2 to, int frames = 1, int finger = 0) {
        world.TouchDown(finger, from);
        world.Step(frames);
        world.TouchUp(finger, to);
        world.Step();
    }
};

Vector2 AtAngle(float degrees, float length = 200.0f) {
    const float r = degrees * Mathf::Deg2Rad;
    return Vector2(std::cos(r), std::sin(r)) * length;
}

}  // namespace

TEST_F(SwipeFixture, ASwipeNeedsHalfACentimetreAtTheScreensDensity) {
    struct Case {
        float dpi;
        float pixels;
        bool swipe;
    };
    // 72 dpi is 28.35 pixels per centimetre; a display that reports no density counts as 72.
    const Case cases[] = {{0, 14, false}, {0, 15, true},    {72, 14, false},
                          {72, 15, true}, {144, 28, false}, {144, 29, true}};
    Record();
    for (const Case& c : cases) {
        Screen::SetDpi(c.dpi);
        SwipeInput::ResetState();
        Record();
        settings->Awake();  // the density is read when the component is made
        swipes.clear();
        Flick({500, 500}, {500 + c.pixels, 500}, 5);
        EXPECT_EQ(swipes.size(), c.swipe ? 1u : 0u) << c.dpi << " dpi, " << c.pixels << " px";
    }
    Screen::SetDpi(0);
}

TEST_F(SwipeFixture, DirectionsOfFourAndOfEight) {
    struct Case {
        bool eight;
        float degrees;  // from the right, counter-clockwise
        Swipe direction;
    };
    const Case cases[] = {
        {false, 50, Swipe::Up},     {false, 25, Swipe::Right},     {false, 45, Swipe::Up},
        {false, 135, Swipe::Up},    {false, 160, Swipe::Left},     {false, -45, Swipe::Down},
        {false, -20, Swipe::Right}, {true, 20, Swipe::Right},      {true, 30, Swipe::UpRight},
        {true, 90, Swipe::Up},      {true, 60, Swipe::UpRight},    {true, 70, Swipe::Up},
        {true, 135, Swipe::UpLeft}, {true, -135, Swipe::DownLeft}, {true, -50, Swipe::DownRight},
        {true, 180, Swipe::Left},
    };
    Record();
    for (const Case& c : cases) {
        settings->useEightDirections = c.eight;
        swipes.clear();
        const Vector2 from(540, 960);
        Flick(from, from + AtAngle(c.degrees), 3);
        ASSERT_EQ(swipes.size(), 1u) << c.degrees;
        EXPECT_EQ(swipes[0].direction, c.direction)
            << (c.eight ? "eight, " : "four, ") << c.degrees << " degrees";
    }
}

TEST_F(SwipeFixture, VelocityIsPixelsPerSecond) {
    Record();
    Flick({100, 500}, {200, 500}, 30);   // 100 pixels in 0.5 s
    Flick({100, 500}, {100, 600}, 120);  // 100 pixels in 2 s
    Flick({100, 500}, {100, 400});       // within one frame: no duration
    ASSERT_EQ(swipes.size(), 3u);
    EXPECT_NEAR(swipes[0].velocity.x, 200.0f, 0.5f);
    EXPECT_NEAR(swipes[1].velocity.y, 50.0f, 0.1f);
    EXPECT_EQ(SwipeInput::swipeVelocity, swipes.back().velocity);
    world.TouchDown(0, {100, 500});
    world.TouchMove(0, {300, 500});
    world.TouchUp(0, {300, 500});
    world.Step();
    ASSERT_EQ(swipes.size(), 4u) << "a flick within one frame is a swipe from its own start";
    EXPECT_EQ(swipes[3].direction, Swipe::Right);
    EXPECT_EQ(swipes[3].velocity, Vector2(0.0f));
    EXPECT_TRUE(SwipeInput::IsSwipingRight());
    EXPECT_TRUE(SwipeInput::IsSwipingRight());
    EXPECT_EQ(swipes.size(), 4u) << "read again in its frame, the flick is still one swipe";
}

TEST_F(SwipeFixture, NoPhantomSwipeFromAnEarlierPressOrAHandover) {
    Record();
    Flick({100, 100}, {100, 600}, 10);
    ASSERT_EQ(swipes.size(), 1u);
    // A tap in one frame far from the last press: measured from its own start, it is no swipe.
    world.TouchDown(0, {900, 1500});
    world.TouchUp(0, {900, 1500});
    world.Step();
    // A second finger held still while the first one swipes and lifts: the swipe is the first
    // finger's; the second becomes a new press where it is and makes no swipe of its own.
    world.TouchDown(0, {100, 100});
    world.TouchDown(1, {800, 800});
    world.Step(3);
    world.TouchUp(0, {600, 100});
    world.Step(3);
    world.TouchUp(1, {800, 800});
    world.Step(2);
    ASSERT_EQ(swipes.size(), 2u);
    EXPECT_EQ(swipes[1].direction, Swipe::Right);
}

TEST_F(SwipeFixture, QueriesOfOneFrameAgreeAndTheDirectionLastsOneFrame) {
    world.TouchDown(0, {500, 500});
    world.Step(4);
    world.TouchUp(0, {500, 900});
    world.Step();
    // Queries outside the frame read that frame's input, as a component's Update would.
    EXPECT_TRUE(SwipeInput::IsSwipingUp());
    EXPECT_TRUE(SwipeInput::IsSwipingUp());
    EXPECT_TRUE(SwipeInput::IsSwiping());
    world.Step();
    EXPECT_FALSE(SwipeInput::IsSwipingUp());
    EXPECT_FALSE(SwipeInput::IsSwipingUp());
    EXPECT_FALSE(SwipeInput::IsSwiping());

    Flick({500, 500}, {500, 500}, 3);  // no travel
    EXPECT_FALSE(SwipeInput::IsSwipingUp());
    world.Step();
    EXPECT_FALSE(SwipeInput::IsSwiping());
}

TEST_F(SwipeFixture, TriggerModeSwipesOnceDuringThePressAndHoldsItUntilTheNextPress) {
    settings->triggerSwipeAtMinLength = true;
    Record();
    world.TouchDown(0, {500, 500});
    world.Step();
    world.TouchMove(0, {505, 500});  // not far enough yet
    world.Step();
    EXPECT_TRUE(swipes.empty());
    world.TouchMove(0, {560, 500});
    world.Step();
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].direction, Swipe::Right);
    world.TouchMove(0, {560, 900});
    world.Step();
    world.TouchUp(0, {560, 900});
    world.Step(3);
    EXPECT_EQ(swipes.size(), 1u);
    EXPECT_TRUE(SwipeInput::IsSwipingRight()) << "reported until the next press";
    world.TouchDown(0, {100, 100});
    world.Step();
    EXPECT_FALSE(SwipeInput::IsSwiping());
    EXPECT_EQ(swipes.size(), 1u) << "the new press starts from its own point";
}

TEST_F(SwipeFixture, TheMouseSwipesTooAndUnsubscribingKeepsTheDetectionRunning) {
    SwipeInput::SwipeEvent::Callback handler = [this](Swipe d, Vector2 v) { swipes.push_back({d, v}); };
    SwipeInput::OnSwipeDetected.Subscribe(handler);
    world.MouseDown({500, 500});
    world.Step(2);
    world.MouseUp({300, 500});
    world.Step();
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].direction, Swipe::Left);
    SwipeInput::OnSwipeDetected.Unsubscribe(handler);
    EXPECT_EQ(SwipeInput::OnSwipeDetected.Count(), 0);
    Flick({500, 500}, {500, 100}, 2);
    EXPECT_EQ(swipes.size(), 1u);
    // IsSwiping runs no detection: the component's Update found the swipe and then lets it go.
    EXPECT_TRUE(SwipeInput::IsSwiping());
    world.Step();
    EXPECT_FALSE(SwipeInput::IsSwiping());
}
