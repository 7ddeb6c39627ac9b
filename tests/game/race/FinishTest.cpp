/*
 * Checks the finish from level text to arrivals: which levels the loader refuses, how the trigger
 * and the finish points are laid out, and what happens as racers come in. Parsing tests need no
 * scene; the others build the level first and then work on the one Finish instance it creates.
 * Arrivals are made by handing transforms to the finish, so they come in exactly the order of the
 * calls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/bots/BotItems.h"
#include "game/content/LevelItemRegistry.h"
#include "game/race/Finish.h"
#include "game/race/RaceItems.h"
#include "tests/game/LevelScene.h"

using namespace game;

namespace {

// Both item sets are registered before parsing, because the room a finish needs depends on the
// number of bots in the same level.
LevelLoadResult Parse(const std::string& items) {
    RegisterRaceItems();
    RegisterBotItems();
    return level_scene::Parse(items);
}

// A level of `items` built on a fresh scene.
struct FinishScene : ::testing::Test {
    testing_support::TestWorld world;
    Finish* finish = nullptr;

    void Build(const std::string& items) {
        ASSERT_NE(level_scene::Build(world, Parse(items)), nullptr);
        finish = Finish::Instance();
        ASSERT_NE(finish, nullptr);
    }
    // A bare object is enough, since the finish is handed only a transform. It starts at z = 80,
    // on the line of a finish at 0.8.
    GameObject* Racer(const char* name) {
        auto* racer = GameObject::Create(name);
        racer->transform()->SetPosition({0.0f, 0.0f, 80.0f});
        return racer;
    }
};

}  // namespace

TEST(FinishItem, LevelsRefuseAFinishThatCanBeMissedOrHasNoRoomBehindIt) {
    struct Case {
        const char* items;
        const char* path;
        const char* reason;
    };
    // On a track of 100 units, 0.95 leaves 5 units behind the line where 10 are needed, and 0.88
    // leaves 12 where seven bots raise the need to 13. With two finishes the one listed second is
    // refused, although it lies earlier on the track.
    const Case cases[] = {
        {R"({"type": "finish", "at": 0.9, "width": 6})", "$.items[0].width",
         "narrower than the steering range"},
        {R"({"type": "finish", "at": 0.95})", "$.items[0].at", "its racers' finish points need 10"},
        {R"({"type": "finish", "at": 0.88}, {"type": "botSpawner", "count": 7})", "$.items[0].at", "need 13"},
        {R"({"type": "finish", "at": 0.8}, {"type": "finish", "at": 0.5})", "$.items[1]",
         "a level has one finish"},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.items);
        // A refused level converts to false and carries an error; the lines below read that error,
        // so the test stops here if there is none.
        ASSERT_FALSE(r) << c.items;
        EXPECT_EQ(r.error->path, c.path) << r.error->message();
        EXPECT_NE(r.error->reason.find(c.reason), std::string::npos) << r.error->message();
    }
    // The limits themselves are allowed: 0.9 leaves exactly 10 units, and 0.87 exactly the 13 that
    // seven bots need.
    EXPECT_TRUE(Parse(R"({"type": "finish", "at": 0.9})"));
    EXPECT_TRUE(Parse(R"({"type": "finish", "at": 0.87}, {"type": "botSpawner", "count": 7})"));
}

TEST_F(FinishScene, ABagTriggerSpansTheFinishWithAPointPerRacerBehindTheLine) {
    Build(R"({"type": "finish", "at": 0.8}, {"type": "botSpawner", "count": 6})");
    auto* bag = finish->transform()->Find("Bag");
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->gameObject()->tag, "Bag");
    auto* trigger = bag->gameObject()->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_FLOAT_EQ(trigger->size().x, 10.0f);
    // Six bots and the player.
    ASSERT_EQ(finish->FinishPoints.size(), 7u);
    // The first arrival stands furthest along in the middle, each later one a step nearer the line
    // in the next lane, so the order of arrival is the order along the track.
    const float along[] = {88.8f, 88.5f, 88.2f, 87.9f, 87.6f, 87.3f, 87.0f};
    // Point i lies 0.3 * i before the first, and the five lanes repeat: the sixth, i = 5, is back
    // in the middle at 88.8 - 1.5 = 87.3, so it shares a lane with the first but stands 1.5 units
    // behind it.
    const float lane[] = {0.0f, -1.5f, 1.5f, -3.0f, 3.0f, 0.0f, -1.5f};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(finish->FinishPoints[i]->position().z, along[i], 0.05f) << i;
        EXPECT_NEAR(finish->FinishPoints[i]->position().x, lane[i], 1e-3f) << i;
    }
    for (auto& p : finish->FinishPoints) EXPECT_NEAR(p->forward().z, -1.0f, 1e-3f) << "facing the camera";
}

TEST_F(FinishScene, RacersTakeThePointsInArrivalOrderAndTheFirstStartsTheConfetti) {
    // With no bots in the level the finish has a single point, so the second arrival below is
    // already one too many.
    Build(R"({"type": "finish", "at": 0.8})");
    ASSERT_EQ(finish->confetti.size(), 2u);
    EXPECT_FALSE(finish->confetti[0]->activeSelf());
    GameObject* first = Racer("First");
    GameObject* late = Racer("Late");
    finish->GoToFinishPoint(first->transform());
    EXPECT_TRUE(finish->confetti[0]->activeSelf());
    EXPECT_TRUE(finish->confetti[1]->activeSelf());
    EXPECT_EQ(finish->numberOnFinish, 1);
    world.StepSeconds(2.1);
    EXPECT_LT(Vec3::Distance(first->transform()->position(), finish->FinishPoints[0]->position()), 1e-3f);
    // The racer takes over the point's rotation too, and so ends up facing the camera.
    EXPECT_LT(Quat::Angle(first->transform()->rotation(), finish->FinishPoints[0]->rotation()), 0.1f);

    finish->confetti[0]->SetActive(false);
    // Arrival 2 would need the point at index 1; the last one there is has index 0, so both racers
    // end on the same spot.
    finish->GoToFinishPoint(late->transform());
    EXPECT_FALSE(finish->confetti[0]->activeSelf()) << "the confetti starts once";
    world.StepSeconds(2.1);
    EXPECT_TRUE(
        world.Logged("The finish has no point for arrival 2 (Late); later arrivals share the last point"));
    EXPECT_LT(Vec3::Distance(late->transform()->position(), finish->FinishPoints[0]->position()), 1e-3f)
        << "more arrivals than points reuse the last point";
    // A third arrival is also without a point of its own, but the log must still hold just the one
    // message from the second.
    finish->GoToFinishPoint(Racer("Later")->transform());
    EXPECT_EQ(std::count_if(
                  world.logs().begin(), world.logs().end(),
                  [](const std::string& l) { return l.find("no point for arrival") != std::string::npos; }),
              1)
        << "logged once";
}
