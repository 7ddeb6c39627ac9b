/*
 * Pins down the order in which the world calls component hooks, from waking to destruction. Most
 * tests build a small scene of recording components, step the world, and compare the shared
 * CallLog with the expected list, so the order in which objects are created matters. Changes made
 * between steps, such as SetActive, call their hooks at once, while Destroy waits for the end of a
 * frame. Some tests clear the log after the first step to leave the waking calls out.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::CallLog;
using testing_support::CallRecorder;
using testing_support::TestWorld;
using Calls = std::vector<std::string>;

namespace {
// Makes an object whose hooks write "name.Hook" into CallLog. The expected lists are built from
// these names, so they should differ within a test.
GameObject* Recorded(const std::string& name, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->AddComponent<CallRecorder>();
    return go;
}
}  // namespace

TEST(Lifecycle, SceneLoadWakesThenEnablesThenStartsBeforeFirstUpdate) {
    TestWorld w;
    w.LoadScene([] {
        Recorded("a");
        Recorded("b");
    });
    w.Step(2);
    // Waking and enabling go object by object, but all Starts come before the first Update, and
    // all Updates of a frame before its first LateUpdate.
    EXPECT_EQ(CallLog::calls(), (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                       "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.Update",
                                       "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, InstantiateFromUpdateWakesAtOnceAndStartsNextFrame) {
    TestWorld w;
    Prefab spawned{"spawned", [](Transform* parent) { return Recorded("s", parent); }};
    w.LoadScene([&] {
        auto* r = GameObject::Create("spawner")->AddComponent<CallRecorder>();
        // `done` lives inside the lambda, hence `mutable`; it limits the spawner to a single copy
        // over both frames.
        r->onUpdate = [&, done = false]() mutable {
            if (done) return;
            done = true;
            Object::Instantiate(spawned);
            CallLog::calls().push_back("after-instantiate");
        };
    });
    w.Step(2);
    // Two frames give the copy one Update: it is spawned in the first and starts and ticks in the
    // second.
    EXPECT_EQ(CallLog::Only("s."), (Calls{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "s.LateUpdate"}));
    auto& c = CallLog::calls();
    auto at = std::find(c.begin(), c.end(), "after-instantiate");
    ASSERT_NE(at, c.end());
    // The entry right before the marker is the copy's OnEnable, so it was awake before Instantiate
    // returned.
    EXPECT_EQ(*(at - 1), "s.OnEnable");
}

TEST(Lifecycle, TemplateWakesOnlyAfterTheWholeTreeIsBuilt) {
    TestWorld w;
    GameObject* child = nullptr;
    Prefab tree{"tree", [&](Transform* parent) {
                    auto* root = Recorded("root", parent);
                    child = Recorded("child", root->transform());
                    // Logged by the builder once both objects exist. Being first in the expected
                    // list, it shows that no hook runs while the tree is still being put together.
                    CallLog::calls().push_back("built");
                    return root;
                }};
    w.LoadScene([] {});
    w.Step();
    Object::Instantiate(tree);
    EXPECT_EQ(CallLog::calls(),
              (Calls{"built", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST(Lifecycle, InactiveObjectIsWokenOnFirstActivationOnly) {
    TestWorld w;
    GameObject* go = nullptr;
    w.LoadScene([&] {
        go = Recorded("x");
        go->SetActive(false);
    });
    w.Step(2);
    // An object switched off while the scene is being built is not even woken, however many frames
    // pass.
    EXPECT_TRUE(CallLog::calls().empty());
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    w.Step();
    // The second activation brings OnEnable without another Awake, and Start waits for the next
    // frame.
    EXPECT_EQ(CallLog::calls(), (Calls{"x.Awake", "x.OnEnable", "x.OnDisable", "x.OnEnable", "x.Start",
                                       "x.Update", "x.LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentAndInactiveObjectGetNoFrameHooks) {
    TestWorld w;
    GameObject *a = nullptr, *b = nullptr;
    w.LoadScene([&] {
        a = Recorded("a");
        b = Recorded("b");
    });
    w.Step();
    CallLog::Clear();
    a->GetComponent<CallRecorder>()->SetEnabled(false);
    b->SetActive(false);
    w.Step();
    // Each way of switching off gives one OnDisable at once, and the frame that follows adds
    // nothing for either object.
    EXPECT_EQ(CallLog::calls(), (Calls{"a.OnDisable", "b.OnDisable"}));
}

TEST(Lifecycle, SetActiveOnParentChangesOnlyEffectiveStates) {
    TestWorld w;
    GameObject *parent = nullptr, *on = nullptr, *off = nullptr;
    w.LoadScene([&] {
        parent = Recorded("p");
        on = Recorded("on", parent->transform());
        off = Recorded("off", parent->transform());
        Recorded("grand", on->transform());
    });
    w.Step();
    // `off` is switched off by itself before the parent is, so its effective state does not change
    // later and it must stay silent in both lists.
    off->SetActive(false);
    CallLog::Clear();
    parent->SetActive(false);
    EXPECT_EQ(CallLog::calls(), (Calls{"p.OnDisable", "on.OnDisable", "grand.OnDisable"}));
    EXPECT_FALSE(on->activeInHierarchy());
    // The child keeps its own switch while the parent is off, which is how it comes back by itself
    // when the parent does.
    EXPECT_TRUE(on->activeSelf());
    CallLog::Clear();
    parent->SetActive(true);
    EXPECT_EQ(CallLog::calls(), (Calls{"p.OnEnable", "on.OnEnable", "grand.OnEnable"}));
    EXPECT_FALSE(off->activeInHierarchy());
}

TEST(Lifecycle, DestroyAtEndOfFrameChildrenFirstAndRefsEmpty) {
    TestWorld w;
    GameObject* parent = nullptr;
    w.LoadScene([&] {
        parent = Recorded("p");
        Recorded("c", parent->transform());
    });
    w.Step();
    Ref<GameObject> ref(parent);
    Ref<CallRecorder> comp(parent->GetComponent<CallRecorder>());
    CallLog::Clear();
    Object::Destroy(parent);
    // Asking twice must not run the hooks twice; the count of four below depends on it.
    Object::Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    w.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    // The prefix "OnD" matches both OnDisable and OnDestroy, so four means one of each for parent
    // and child.
    EXPECT_EQ(CallLog::Only("p.OnD").size() + CallLog::Only("c.OnD").size(), 4u);
    auto& c = CallLog::calls();
    auto pos = [&](const std::string& s) { return std::find(c.begin(), c.end(), s) - c.begin(); };
    // The child is completely finished before the parent is even disabled.
    EXPECT_LT(pos("c.OnDestroy"), pos("p.OnDisable"));
    EXPECT_LT(pos("c.OnDisable"), pos("c.OnDestroy"));
    EXPECT_EQ(w.world().objectCount(), 0);
}

TEST(Lifecycle, DestroyWithDelayUsesGameTime) {
    TestWorld w(0.1);
    GameObject* go = nullptr;
    w.LoadScene([&] { go = GameObject::Create("x"); });
    w.Step();
    Ref<GameObject> ref(go);
    // With frames of 0.1 s, three steps reach 0.3 and the object stays; the fourth passes 0.35 and
    // removes it.
    Object::Destroy(go, 0.35f);
    w.Step(3);
    EXPECT_TRUE(ref);
    w.Step(1);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyImmediateInsideUpdateOfAnotherIsSafe) {
    TestWorld w;
    GameObject* victim = nullptr;
    w.LoadScene([&] {
        // The killer is created first and so updates first, which removes the victim before its
        // own Update in that frame.
        auto* killer = GameObject::Create("killer")->AddComponent<CallRecorder>();
        victim = Recorded("victim");
        killer->onUpdate = [&] {
            if (victim) Object::DestroyImmediate(victim);
            // The lambda holds `victim` by reference and runs in each of the three frames, so it
            // is cleared to avoid destroying a dead object again.
            victim = nullptr;
        };
    });
    w.Step(3);
    EXPECT_TRUE(CallLog::Only("victim.Update").empty());
    EXPECT_EQ(CallLog::Only("victim.OnDestroy").size(), 1u);
}

namespace {
// Ticks in one hook only; `onUpdate` runs in it.
struct LateOnly : Component {
    void LateUpdate() override { CallLog::calls().push_back(gameObject()->name + ".LateUpdate"); }
};
struct UpdateOnly : Component {
    std::function<void(UpdateOnly*, int)> onUpdate;
    int updates = 0;
    void Update() override {
        CallLog::calls().push_back(gameObject()->name + ".Update");
        // The log line is written first because the callback may destroy this component. The count
        // starts at 1, so it equals the number of Updates so far.
        if (onUpdate) onUpdate(this, ++updates);
    }
};
}  // namespace

// The world stops calling the hooks a component does not override; the others keep their order,
// a component made later joins behind from its first frame, and one that destroys itself in its
// own hook is simply gone.
TEST(Lifecycle, ComponentsGetOnlyTheHooksTheyHaveInCreationOrder) {
    TestWorld w;
    w.LoadScene([] {
        GameObject::Create("late")->AddComponent<LateOnly>();
        Recorded("all");
        // One Update a frame makes `n` the frame number. The object added in frame 3 first ticks
        // in frame 4, and this one still logs its Update in frame 4 before it goes.
        GameObject::Create("update")->AddComponent<UpdateOnly>()->onUpdate = [](UpdateOnly* self, int n) {
            if (n == 3) GameObject::Create("added")->AddComponent<LateOnly>();
            if (n == 4) Object::DestroyImmediate(self->gameObject());
        };
    });
    w.Step(5);
    EXPECT_EQ(
        CallLog::calls(),
        (Calls{"all.Awake",  "all.OnEnable",    "all.Start",                          // frame 1
               "all.Update", "update.Update",   "late.LateUpdate", "all.LateUpdate",  //
               "all.Update", "update.Update",   "late.LateUpdate", "all.LateUpdate",  // 2
               "all.Update", "update.Update",   "late.LateUpdate", "all.LateUpdate",  // 3
               "all.Update", "update.Update",   "late.LateUpdate", "all.LateUpdate",  "added.LateUpdate",
               "all.Update", "late.LateUpdate", "all.LateUpdate",  "added.LateUpdate"}));
}

TEST(Lifecycle, DestroyComponentOnly) {
    TestWorld w;
    GameObject* go = nullptr;
    w.LoadScene([&] { go = Recorded("x"); });
    w.Step();
    Object::Destroy(go->GetComponent<CallRecorder>());
    w.Step();
    // The object outlives its component, and looking the component up afterwards gives null.
    EXPECT_EQ(go->GetComponent<CallRecorder>(), nullptr);
    EXPECT_EQ(CallLog::Only("x.OnDestroy").size(), 1u);
}

namespace {
// Throws from the one hook it is told to.
class Faulty : public Component {
public:
    explicit Faulty(std::string hook) : hook_(std::move(hook)) {}
    void Awake() override { Throw("Awake"); }
    void OnEnable() override { Throw("OnEnable"); }
    void Start() override { Throw("Start"); }
    void FixedUpdate() override { Throw("FixedUpdate"); }
    void Update() override { Throw("Update"); }
    void LateUpdate() override { Throw("LateUpdate"); }
    void OnDisable() override { Throw("OnDisable"); }
    void OnDestroy() override { Throw("OnDestroy"); }

private:
    void Throw(const char* hook) const {
        // The hook's name is part of the message, so the test can tell from the log which hook
        // threw.
        if (hook_ == hook) throw std::runtime_error(std::string("broken ") + hook);
    }
    std::string hook_;
};
}  // namespace

TEST(Lifecycle, AThrowingHookIsLoggedWithItsComponentAndObjectAndTheFrameGoesOn) {
    // Each hook gets a world of its own, so the counts below belong to that hook alone.
    for (const char* hook :
         {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
        // The step length makes FixedUpdate run within the two frames, without which that case
        // would have nothing to log.
        TestWorld w(1.0 / 50.0);  // a fixed step every frame
        GameObject* faulty = nullptr;
        w.LoadScene([&] {
            faulty = GameObject::Create("crate");
            faulty->AddComponent<Faulty>(hook);
            // Created after the faulty object and therefore called after it, so it would miss its
            // hooks if an exception cut the frame short.
            Recorded("after");
        });
        w.Step(2);
        // Disabling runs OnDisable right here, outside a frame, so the exception has to be caught
        // on this path as well. The step after Destroy then brings OnDestroy.
        faulty->SetActive(false);
        Object::Destroy(faulty);
        w.Step(1);
        EXPECT_TRUE(w.Logged(std::string(hook) +
                             " of (anonymous namespace)::Faulty on 'crate' threw an exception: broken " +
                             hook))
            << hook;
        EXPECT_EQ(CallLog::Only("after.Update").size(), 3u) << hook;  // every frame, after the fault too
        EXPECT_EQ(CallLog::Only("after.LateUpdate").size(), 3u) << hook;
    }
}
