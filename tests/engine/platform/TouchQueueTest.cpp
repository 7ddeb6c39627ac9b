/*
 * Touches put into the queue reach the pointer at the next world step and not at the moment of the
 * call.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/platform/TouchQueue.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(TouchQueue, QueuedTouchesReachThePointerInTheNextPlatformStepInOrder) {
    testing_support::TestWorld world;
    world.LoadScene([] {});
    world.Step();
    TouchQueue::Down(3, {100, 200});
    EXPECT_FALSE(Input::GetPointer()) << "nothing before the next frame";
    world.Step();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointer().id, 3);
    EXPECT_EQ(Input::pointerPosition(), Vector3(100, 200, 0));

    // Both moves are taken in one step and in order, so the pointer ends at the last position and
    // the queue is left empty.
    TouchQueue::Move(3, {150, 200});
    TouchQueue::Move(3, {180, 210});
    world.Step();
    EXPECT_EQ(Input::pointerPosition(), Vector3(180, 210, 0));
    EXPECT_TRUE(TouchQueue::empty());

    TouchQueue::Up(3, {180, 210});
    world.Step();
    EXPECT_TRUE(Input::GetPointerUp());
    world.Step();
    EXPECT_FALSE(Input::GetPointer());
}
