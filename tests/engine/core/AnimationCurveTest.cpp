/*
 * Checks curve evaluation against values worked out by hand: between keys, outside them, and for
 * curves with no key, one key or a step. A key is written as time, value, incoming slope and
 * outgoing slope.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurve, HermiteSegmentsFollowTheKeysAndTheirSlopes) {
    // A pulse: 1 at 0, 1.2 at 0.5 (flat), back to 1 at 1.
    AnimationCurve pulse({{1.0f, 1.0f, 0, 0}, {0.0f, 1.0f, 0, 0}, {0.5f, 1.2f, 0, 0}});
    ASSERT_EQ(pulse.length(), 3);
    EXPECT_FLOAT_EQ(pulse.keys()[1].time, 0.5f);  // sorted
    EXPECT_FLOAT_EQ(pulse.duration(), 1.0f);
    struct Case {
        float time, expected;
    };
    // Halfway between two flat keys the curve is at their mean, so 0.25 gives 1.1. Times before
    // the first or after the last key take that key's value.
    for (Case c : {Case{-1.0f, 1.0f}, Case{0.0f, 1.0f}, Case{0.25f, 1.1f}, Case{0.5f, 1.2f},
                   Case{0.75f, 1.1f}, Case{1.0f, 1.0f}, Case{3.0f, 1.0f}})
        EXPECT_NEAR(pulse.Evaluate(c.time), c.expected, 1e-5f) << c.time;

    // Slopes matter: a linear curve stays on its line, a curve leaving steeply overshoots it.
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-5f);
    AnimationCurve steep({{0, 0, 0, 8}, {2, 4, 2, 2}});
    // The line would be at 1 here; leaving with slope 8 lifts the curve to about 2.69.
    EXPECT_GT(steep.Evaluate(0.5f), 1.0f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
}

TEST(AnimationCurve, EmptyStepAndReplacedKeys) {
    AnimationCurve none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.Evaluate(0.3f), 0.0f);
    EXPECT_EQ(none.duration(), 0.0f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite outgoing slope holds the key's value right up to the next key.
    AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);

    AnimationCurve one({{0.5f, 2, 0, 0}});
    EXPECT_EQ(one.Evaluate(0.0f), 2.0f);
    EXPECT_EQ(one.Evaluate(9.0f), 2.0f);
    // A key at a time already taken replaces the old one, so the length stays 1.
    one.AddKey({0.5f, 3, 0, 0});
    EXPECT_EQ(one.length(), 1);
    EXPECT_EQ(one.Evaluate(0.5f), 3.0f);
}
