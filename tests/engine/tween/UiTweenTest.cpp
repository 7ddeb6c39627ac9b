/*
 * Checks tweens that move a RectTransform's anchored position, on one axis or both, while a world
 * is stepped at 60 ticks a second. The longest test joins a kept tween to an Rx timer: completion
 * starts the timer, the timer restarts the tween, and destroying the object ends the loop.
 */
#include <gtest/gtest.h>

#include "engine/rx/Observable.h"
#include "engine/tween/UiTweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
struct Fixture {
    TestWorld w;
    GameObject* canvas = nullptr;
    GameObject* flare = nullptr;
    RectTransform* rect = nullptr;
    Fixture() {
        w.LoadScene([this] {
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<RectTransform>()->SetSizeDelta({540, 960});
            flare = GameObject::Create("Flare", canvas->transform());
            rect = flare->AddComponent<RectTransform>();
            rect->SetAnchoredPosition({0, 40});
        });
        w.Step(1);
    }
};
}  // namespace

TEST(UiTween, AnchoredXOnly) {
    Fixture f;
    f.rect->SetAnchoredPosition({-300, 40});
    tween::AnchorPosX(f.rect, 300.0f, 1.0f).SetEase(Ease::Linear);
    f.w.Step(30);
    // Halfway from -300 to 300 is 0, while y keeps the 40 that this tween never writes.
    EXPECT_NEAR(f.rect->anchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(f.rect->anchoredPosition().y, 40.0f, 1e-4f);
    f.w.Step(30);
    EXPECT_EQ(f.rect->anchoredPosition().x, 300.0f);
}

TEST(UiTween, AnchoredYAndWhole) {
    Fixture f;
    tween::AnchorPosY(f.rect, -10.0f, 0.5f);
    f.w.Step(30);
    EXPECT_EQ(f.rect->anchoredPosition(), Vector2(0, -10));
    // Starts from (0, -10), where the previous tween left the rect.
    tween::AnchorPos(f.rect, {5, 6}, 0.5f);
    f.w.Step(30);
    EXPECT_EQ(f.rect->anchoredPosition(), Vector2(5, 6));
}

// The flare sweep: anchored x from start to end, linear, kept after completion; a pause, then back
// to the start and the same tween restarted, for as long as the object lives.
TEST(UiTween, FlareSweepsPausesAndSweepsAgainUntilDestroyed) {
    Fixture f;
    const float startX = -200.0f, endX = 200.0f;
    int sweeps = 0;
    // Declared first because the timer's callback restarts the tween through this variable.
    Tween tw;
    f.rect->SetAnchoredPosition({startX, 0});
    tw = tween::AnchorPosX(f.rect, endX, 0.5f)
             .SetEase(Ease::Linear)
             .SetRecyclable(true)
             .SetAutoKill(false)
             .OnComplete([&] {
                 ++sweeps;
                 // The callback uses the rect, so the timer is tied to it and cannot fire after
                 // the object is gone.
                 Observable::Timer(0.5f)
                     .Subscribe([&] {
                         f.rect->SetAnchoredPosition({startX, f.rect->anchoredPosition().y});
                         tw.Restart();
                     })
                     .AddTo(f.rect);
             });
    // A cycle is 30 ticks of sweep and 30 of pause, so completions fall on ticks 30, 90 and 150.
    f.w.Step(60 * 3);
    EXPECT_EQ(sweeps, 3);
    Object::DestroyImmediate(f.flare);
    f.w.Step(120);
    EXPECT_EQ(sweeps, 3);
    EXPECT_FALSE(tw.IsActive());
}

TEST(UiTween, NullRect) {
    Fixture f;
    EXPECT_FALSE(tween::AnchorPosX(nullptr, 1.0f, 1.0f).IsActive());
}
