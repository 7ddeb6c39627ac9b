/*
 * Runs small scenes in a TestWorld and steps it frame by frame to check reloading, lookup by type
 * and the clock. A scene is given as a builder function, which runs again on a reload, so counters
 * captured by it tell the generations apart. Loads asked for during a frame are carried out in a
 * later one, which is why the tests step before they look.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::CallLog;
using testing_support::CallRecorder;
using testing_support::TestWorld;
using Calls = std::vector<std::string>;

namespace {
struct Marker : Component {
    int id = 0;
};
int staticCounter = 0;
}  // namespace

TEST(Scene, ReloadReplacesObjectsKeepsSurvivorsAndStatics) {
    TestWorld w;
    int builds = 0;
    GameObject* survivor = nullptr;
    Ref<GameObject> old;
    w.LoadScene([&] {
        ++builds;
        ++staticCounter;
        auto* go = GameObject::Create("scene-object");
        go->AddComponent<CallRecorder>("gen" + std::to_string(builds));
        // Built by the first generation alone; otherwise the reload would add a second survivor.
        if (builds == 1) {
            old = Ref<GameObject>(go);
            survivor = GameObject::Create("survivor");
            Object::DontDestroyOnLoad(survivor);
        }
    });
    w.Step(2);
    // The counter is never reset, so the reload is measured against this value.
    int before = staticCounter;
    CallLog::Clear();
    // From inside a hook: takes effect at the next frame's safe point.
    auto* trigger = GameObject::Create("trigger")->AddComponent<CallRecorder>("trigger");
    trigger->onUpdate = [] { SceneManager::LoadScene(0); };
    w.Step(1);
    // The hook ran in this step, but the old object lives until the next one begins the reload.
    EXPECT_TRUE(old);
    w.Step(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(staticCounter, before + 1);
    ASSERT_TRUE(Ref<GameObject>(survivor));
    // The survivor and the new scene-object; the trigger went with the old scene.
    EXPECT_EQ(w.world().roots().size(), 2u);
    EXPECT_EQ(CallLog::Only("gen2"),
              (Calls{"gen2.Awake", "gen2.OnEnable", "gen2.Start", "gen2.Update", "gen2.LateUpdate"}));
    EXPECT_EQ(CallLog::Only("gen1").back(), "gen1.OnDestroy");
}

TEST(Scene, FindObjectOfTypeIsFirstActiveInSceneOrder) {
    TestWorld w;
    w.LoadScene([] {
        auto* hidden = GameObject::Create("hidden");
        hidden->AddComponent<Marker>()->id = 1;
        hidden->SetActive(false);
        auto* parent = GameObject::Create("parent");
        GameObject::Create("deep", parent->transform())->AddComponent<Marker>()->id = 2;
        GameObject::Create("later")->AddComponent<Marker>()->id = 3;
    });
    w.Step();
    ASSERT_NE(w.world().FindObjectOfType<Marker>(), nullptr);
    // 1 is inactive and skipped. "deep" sits below an earlier root, so it comes before the root
    // "later": children are searched before the next root.
    EXPECT_EQ(w.world().FindObjectOfType<Marker>()->id, 2);
    EXPECT_EQ(w.world().FindObjectsOfType<Marker>().size(), 2u);
}

TEST(Scene, LoadingAnUnknownIndexIsLoggedAndIgnored) {
    TestWorld w;
    w.LoadScene([] { GameObject::Create("kept"); });
    w.Step();
    SceneManager::LoadScene(7);
    w.Step();
    EXPECT_TRUE(w.Logged("no scene has build index 7"));
    EXPECT_EQ(w.world().roots().size(), 1u);
}

TEST(Time, DeltaIsCappedAndScaled) {
    TestWorld w(1.0);
    w.LoadScene([] {});
    w.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    Time::SetTimeScale(0.5f);
    w.Step();
    // The cap comes before the scale: 1.0 is cut to 1/3, then halved to 1/6. Scaling first would
    // give 0.5, cut to 1/3.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST(Time, FixedStepsFollowGameTime) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    TestWorld w;
    Counter* c = nullptr;
    w.LoadScene([&] { c = GameObject::Create("c")->AddComponent<Counter>(); });
    w.Step(1);  // starts the component
    int afterStart = c->fixed;
    w.Step(60);
    // 60 frames hold about 50 fixed steps; one more or less depends on where the accumulated time
    // stood at the start.
    EXPECT_NEAR(c->fixed - afterStart, 50, 1);
}
