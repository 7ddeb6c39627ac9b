#include "engine/core/World.h"
#include "game/flow/ReviveTimer.h"
#include "game/runner/FollowObject.h"
#include "game/runner/Reviver.h"
#include "tests/game/runner/RaceScene.h"

namespace runner_test {
namespace {

using P = AnimatorParameters;

// Two boat sections, each ending at a road band the boat reaches with one bill: a drowning each.
struct Revive : RaceScene {
    void SetUp() override {
        SetTransport("Boat", R"({"type": "Water", "transportSpeed": 20, "interval": 0.01})");
        auto boat = [](float at) {
            return R"({"type": "transportGate", "at": )" + std::to_string(at) +
                   R"(, "moneyCount": [0], "transports": ["Boat"], "side": "right"})";
        };
        Load(boat(0.05f) + R"(, {"type": "road", "at": 0.3}, )" + boat(0.45f) +
             R"(, {"type": "road", "at": 0.7})");
        StartRace();
        GiveBills(1);
    }
    void DrownAndSink() {
        ASSERT_TRUE(world.StepUntil([&] { return spawner()->isDrowned(); }, 60 * 30));
        world.StepSeconds(1.05);
    }
    // A finger's tap on a button of the revive menu, through the pointer like a player's.
    void Tap(const char* button) {
        Transform* t =
            Menus::GUIManager::GetUI<ReviveMenu>()->transform()->Find(std::string("Card/") + button);
        ASSERT_NE(t, nullptr) << button;
        Vector2 at(t->position().x, t->position().y);
        world.TouchDown(0, at);
        world.Step();
        world.TouchUp(0, at);
        world.Step();
    }
    ReviveTimer* Countdown() { return Menus::GUIManager::GetUI<ReviveMenu>()->reviveTimer.get(); }
};

TEST_F(Revive, TheFirstDrowningIsRevivedOnFootAndTheSecondLosesTheLevel) {
    DrownAndSink();
    ASSERT_TRUE(ReviveMenuOpen());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the race holds still";
    Vector3 sunk = root()->position();
    world.StepSeconds(1.0);
    EXPECT_EQ(root()->position(), sunk);
    EXPECT_LT(Countdown()->timeLeft(), Countdown()->initialTime - 0.9f) << "the countdown runs";
    Tap("ReviveButton");
    EXPECT_FALSE(ReviveMenuOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Reviver::Instance()->revived());
    EXPECT_TRUE(Current(TransportType::Track));
    EXPECT_FALSE(spawner()->isDrowned());
    EXPECT_FALSE(animator()->GetBool(P::Drown));
    EXPECT_TRUE(animator()->GetBool(P::Run));
    EXPECT_NEAR(player()->Follower()->percent(), sunk.z / kLength, 0.002) << "at the track's nearest point";
    EXPECT_NEAR(root()->position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, root()->eulerAngles().y), 0.0f, 0.01f) << "facing on";
    EXPECT_EQ(stack()->AmountMoney(), 1);
    EXPECT_FALSE(stack()->isSpending());
    float z = root()->position().z;
    world.StepSeconds(1.0);
    EXPECT_GT(root()->position().z, z + 10.0f) << "the race goes on";
    EXPECT_TRUE(ends.empty());

    DrownAndSink();
    EXPECT_FALSE(ReviveMenuOpen());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].win);
    EXPECT_EQ(spawner()->drownings(), 2);
}

TEST_F(Revive, TheCountdownsEndLosesTheLevel) {
    DrownAndSink();
    ASSERT_TRUE(ReviveMenuOpen());
    world.StepSeconds(Countdown()->initialTime - 0.2);
    EXPECT_TRUE(ends.empty());
    world.StepSeconds(0.3);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].win);
    EXPECT_FALSE(ReviveMenuOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Reviver::Instance()->revived());
}

TEST_F(Revive, NoThanksLosesTheLevel) {
    DrownAndSink();
    Tap("NoThanksButton");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].win);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Revive, LeavingTheSceneWhileTheMenuShowsLetsTheNextOneRun) {
    DrownAndSink();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    SceneManager::LoadScene(0);
    world.Step(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace runner_test
