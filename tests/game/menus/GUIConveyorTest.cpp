/*
 * Checks a queue that shows menus one after another. StartConveyor takes the end callback and
 * AddMenu appends a menu, the first of which opens at once. Closing the current menu or calling
 * MoveConveyor goes on to the next, and after the last one the callback runs and the conveyor
 * resets. It must be started before menus are added.
 */
#include <gtest/gtest.h>

#include "game/menus/GUIConveyor.h"
#include "tests/game/menus/MenuFixture.h"

using namespace menus_test;

namespace {
struct ConveyorScene : MenuScene {
    GUIConveyor* conveyor = nullptr;
    int ends = 0;
    ConveyorScene() {
        conveyor = GameObject::Create("Conveyor")->AddComponent<GUIConveyor>();
        world.Step();
    }
    // Returns the conveyor so that AddMenu calls can be chained; ends counts how often the
    // callback has run.
    GUIConveyor* Start() {
        return conveyor->StartConveyor([this] { ++ends; });
    }
};
}  // namespace

TEST(GUIConveyor, AddingBeforeStartLogsAndOpensNothing) {
    ConveyorScene s;
    s.conveyor->AddMenu<MenuA>();
    s.conveyor->MoveConveyor();
    EXPECT_FALSE(s.a->IsActive());
    EXPECT_TRUE(s.world.Logged("You tried to add menu in conveyor, but it didn't start"));
    EXPECT_TRUE(s.world.Logged("You tried to conveyor, but it didn't start"));
}

// Only the close of the menu now being shown moves the queue. Closing B or C while A is open
// changes nothing.
TEST(GUIConveyor, EachCloseOpensTheNextAndTheEndRunsOnce) {
    ConveyorScene s;
    s.Start()->AddMenu<MenuA>()->AddMenu<MenuB>();
    EXPECT_TRUE(s.a->IsActive());
    EXPECT_FALSE(s.b->IsActive());
    GUIManager::Close<MenuB>();  // not open: nothing
    GUIManager::Close<MenuC>();  // not the conveyor's: nothing
    EXPECT_TRUE(s.a->IsActive());
    GUIManager::Close<MenuA>();
    EXPECT_TRUE(s.b->IsActive());
    GUIManager::Close<MenuB>();
    EXPECT_EQ(s.ends, 1);
    EXPECT_FALSE(s.conveyor->IsStarted());
}

// A move closes the current menu itself, and that close must not count as another step: with A, B
// and C queued, it would land on C instead of B.
TEST(GUIConveyor, MoveAdvancesExactlyOneStep) {
    ConveyorScene s;
    s.Start()->AddMenu<MenuA>();
    s.conveyor->MoveConveyor();
    EXPECT_FALSE(s.a->IsActive());
    EXPECT_EQ(s.ends, 1);

    // The finished conveyor can be started again with a new queue.
    s.Start()->AddMenu<MenuA>()->AddMenu<MenuB>()->AddMenu<MenuC>();
    s.conveyor->MoveConveyor();
    EXPECT_FALSE(s.a->IsActive());
    EXPECT_TRUE(s.b->IsActive());
    EXPECT_FALSE(s.c->IsActive());
    EXPECT_EQ(s.ends, 1);
}

TEST(GUIConveyor, DisabledConveyorIgnoresClosesButMovesWhenAsked) {
    ConveyorScene s;
    s.Start()->AddMenu<MenuA>()->AddMenu<MenuB>();
    s.conveyor->SetEnabled(false);
    // The close goes unnoticed, so the queue still stands at A and the explicit move below leads
    // to B.
    GUIManager::Close<MenuA>();
    EXPECT_FALSE(s.b->IsActive());
    s.conveyor->MoveConveyor(false);
    EXPECT_TRUE(s.b->IsActive());
}

// The scene has no PlainMenu. When its turn comes nothing can open, so the callback runs and B,
// still waiting behind it, is dropped.
TEST(GUIConveyor, UnregisteredClassEndsTheSequenceThere) {
    ConveyorScene s;
    s.Start()->AddMenu<MenuA>()->AddMenu<PlainMenu>()->AddMenu<MenuB>();
    GUIManager::Close<MenuA>();
    EXPECT_EQ(s.ends, 1);
    EXPECT_FALSE(s.b->IsActive());
}

namespace {
// Notices when the callback that holds it is destroyed while that very callback runs.
struct RunningProbe {
    static inline const RunningProbe* running = nullptr;
    static inline bool destroyedWhileRunning = false;
    // Compares addresses, so destroying other copies of the probe, made while the lambda is passed
    // along, does not set the flag.
    ~RunningProbe() {
        if (this == running) destroyedWhileRunning = true;
    }
};
}  // namespace

TEST(GUIConveyor, ASequenceStartedFromTheEndCallbackIsResetWhenItReturns) {
    ConveyorScene s;
    int second = 0;
    RunningProbe::destroyedWhileRunning = false;
    // The inner StartConveyor replaces the stored callback while it is running. The conveyor has
    // to keep the running one alive until it returns, or its captures, the probe among them, would
    // be destroyed in the middle of the call.
    s.conveyor->StartConveyor([&s, &second, probe = RunningProbe{}] {
        RunningProbe::running = &probe;
        s.conveyor->StartConveyor([&second] { ++second; });  // replaces the callback that runs
        s.conveyor->AddMenu<MenuB>();
        RunningProbe::running = nullptr;
    });
    s.conveyor->AddMenu<MenuA>();
    GUIManager::Close<MenuA>();  // the sequence is over: the end callback runs
    EXPECT_FALSE(RunningProbe::destroyedWhileRunning) << "the running callback was freed under it";
    // A was still current when B was added, so B only waits; then the reset ends the new sequence.
    EXPECT_FALSE(s.b->IsActive());
    EXPECT_FALSE(s.conveyor->IsStarted()) << "the reset follows the callback";
    EXPECT_EQ(second, 0);
}
