// Singletons, GlobalObject and the launcher, at the first load and after reloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/GlobalObject.h"
#include "game/foundation/LauncherManager.h"
#include "game/foundation/Singleton.h"
#include "tests/support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;
using Calls = std::vector<std::string>;

namespace singleton_test {

// One log for all the classes below, so the order of calls across different objects can be
// compared.
Calls calls;

// Keeps the base creation hook, so it shows the ordinary path: recorded and set up either by a
// lookup or by its own Awake.
class Manager : public Singleton<Manager> {
public:
    int setUps = 0;

protected:
    void AwakeSingletone() override {
        ++setUps;
        // The object's name is part of the entry, so a test can tell which of several managers was
        // set up.
        calls.push_back(gameObject()->name + ".AwakeSingletone");
    }
};

// Reads Manager::Instance() in its own creation hook.
class EarlyReader : public engine::Component {
public:
    Manager* seen = nullptr;
    // Logs before the lookup, so a set-up caused by that lookup appears after "reader.Awake".
    void Awake() override {
        calls.push_back("reader.Awake");
        seen = Manager::Instance();
    }
};

// No test adds this component to an object, so looking it up has nothing to find.
class Missing : public Singleton<Missing> {};

// A singleton with a creation hook of its own, which replaces the base one.
class OwnHook : public Singleton<OwnHook> {
public:
    int setUps = 0;
    // The base hook is not called from here, so creation alone neither records the instance nor
    // sets it up.
    void Awake() override { calls.push_back("OwnHook.Awake"); }

protected:
    void AwakeSingletone() override { ++setUps; }
};

// Implements all three launcher interfaces, so one component can stand in any of the launcher's
// lists. Start is the engine's own hook and is logged under a different suffix.
class Hooks : public engine::Component,
              public ILauncherGlobalAwake,
              public ILauncherAwake,
              public ILauncherStart {
public:
    void AwakeGlobal() override { calls.push_back(gameObject()->name + ".AwakeGlobal"); }
    void AwakeLauncher() override { calls.push_back(gameObject()->name + ".AwakeLauncher"); }
    void StartLauncher() override { calls.push_back(gameObject()->name + ".StartLauncher"); }
    void Start() override { calls.push_back(gameObject()->name + ".Start"); }
};

// Implements no launcher interface, for the test of a wrongly listed component.
class Plain : public engine::Component {};

// Reads IsAppLaunching each frame.
class LaunchWatcher : public engine::Component {
public:
    // Static, so the readings outlast the watchers, which are destroyed with their scene at each
    // reload.
    static inline std::vector<bool> seen;
    void Update() override { seen.push_back(LauncherManager::IsAppLaunching()); }
};

}  // namespace singleton_test

using namespace singleton_test;

namespace {

// Gathers error messages from its creation on. The callback holds this object's address, so an
// ErrorLog must stay where it was made.
struct ErrorLog {
    ErrorLog() {
        listener = engine::Debug::AddListener(
            [this](engine::LogType t, const std::string& m, const std::string& context) {
                // The comparison relies on LogType values rising with severity. A context is
                // appended after " @", as in "Dublicated singleton instance T @second".
                if (t >= engine::LogType::Error) lines.push_back(context.empty() ? m : m + " @" + context);
            });
    }
    // Counts the lines that contain the fragment; a line holding it twice still adds one.
    int Count(const std::string& fragment) const {
        int n = 0;
        for (auto& l : lines) n += l.find(fragment) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
    engine::Connection listener;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // inited is static and would stay set from an earlier test, making the next first load
        // look like a reload.
        LauncherManager::inited = false;
        LaunchWatcher::seen.clear();
    }
};

// The launcher hooks among the recorded calls.
Calls LauncherCalls() {
    // Keeps the recorded order and drops the rest, such as the "h1.Start" entries from the
    // engine's own hook.
    Calls out;
    for (auto& c : calls)
        if (c.find(".AwakeGlobal") != std::string::npos || c.find(".AwakeLauncher") != std::string::npos ||
            c.find(".StartLauncher") != std::string::npos)
            out.push_back(c);
    return out;
}

engine::GameObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent);
}

}  // namespace

TEST_F(SingletonTest, ALookupBeforeTheCreationHookFindsTheInstanceAndSetsItUpOnce) {
    TestWorld w;
    EarlyReader* reader = nullptr;
    Manager* manager = nullptr;
    // The builder runs when the scene is loaded at the start of the next step, so both pointers
    // are null until then. The reader is made first, so its Awake comes before the manager's.
    w.LoadScene([&] {
        reader = Make("reader")->AddComponent<EarlyReader>();
        manager = Make("LevelManager")->AddComponent<Manager>();
    });
    w.Step(2);
    EXPECT_EQ(reader->seen, manager);
    EXPECT_EQ(manager->setUps, 1);
    // The lookup set the manager up, and its own Awake, which came later, did not do so again.
    EXPECT_EQ(calls, (Calls{"reader.Awake", "LevelManager.AwakeSingletone"})) << "set up at the lookup";
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_TRUE(Manager::InstanceIsNotNull());
}

TEST_F(SingletonTest, TheCreationHookRecordsAndSetsUpWhenNothingLookedFirst) {
    TestWorld w;
    Manager* manager = nullptr;
    w.LoadScene([&] { manager = Make("m")->AddComponent<Manager>(); });
    // InstanceIsNotNull looks only at what has been recorded and does not search the scene.
    EXPECT_FALSE(Manager::InstanceIsNotNull());
    w.Step(1);
    EXPECT_TRUE(Manager::InstanceIsNotNull()) << "recorded by its creation hook";
    EXPECT_EQ(manager->setUps, 1);
    // This lookup finds the instance already recorded, so setUps stays at 1 below.
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_EQ(manager->setUps, 1);
}

TEST_F(SingletonTest, AfterAReloadTheInstanceIsTheNewScenesComponent) {
    TestWorld w;
    std::vector<Manager*> made;
    // The builder runs again at every reload, so made gains one manager per load.
    w.LoadScene([&] { made.push_back(Make("m")->AddComponent<Manager>()); });
    w.Step(1);
    // A Ref turns false when its object is destroyed; a plain pointer would go on looking valid.
    engine::Ref<Manager> first(Manager::Instance());
    engine::SceneManager::LoadScene(0);
    w.Step(1);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_FALSE(first) << "the old one is gone";
    // made[0] is dangling by now. The recorded instance must not be kept across loads, or this
    // lookup would return the destroyed one.
    EXPECT_EQ(Manager::Instance(), made[1]);
    EXPECT_EQ(made[1]->setUps, 1);
    // One set-up per load, each on a fresh component, hence the same entry twice.
    EXPECT_EQ(calls, (Calls{"m.AwakeSingletone", "m.AwakeSingletone"}));
}

TEST_F(SingletonTest, ASecondNonGlobalInstanceIsLoggedAndLeftAlone) {
    TestWorld w;
    ErrorLog log;
    Manager *a = nullptr, *b = nullptr;
    w.LoadScene([&] {
        a = Make("first")->AddComponent<Manager>();
        b = Make("second")->AddComponent<Manager>();
    });
    w.Step(2);
    // The manager whose hook runs first keeps its place; a later one does not take over.
    EXPECT_EQ(Manager::Instance(), a);
    EXPECT_EQ(a->setUps, 1);
    EXPECT_EQ(b->setUps, 0);
    // The error is logged once, with the duplicate's object as its context.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Dublicated singleton instance T @second"}));
    EXPECT_TRUE(engine::Ref<Manager>(b)) << "the duplicate is not destroyed";
}

TEST_F(SingletonTest, ALookupWithNoInstanceLogsAtEveryCall) {
    TestWorld w;
    ErrorLog log;
    w.LoadScene([] { Make("nothing"); });
    w.Step(1);
    // A failed lookup is not remembered: the next one searches and logs again.
    EXPECT_EQ(Missing::Instance(), nullptr);
    EXPECT_EQ(Missing::Instance(), nullptr);
    EXPECT_FALSE(Missing::InstanceIsNotNull());
    EXPECT_EQ(log.Count("Singleton of type singleton_test::Missing not contains in scene"), 2);
    // Two lines in total, so InstanceIsNotNull added none.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SingletonTest, ALookupSkipsInactiveObjects) {
    TestWorld w;
    ErrorLog log;
    Manager* active = nullptr;
    w.LoadScene([&] {
        auto* off = Make("off");
        off->AddComponent<Manager>();
        // Switched off inside the builder, before the frame runs its hooks. Although made first,
        // this manager is not taken as the instance, and the active one causes no duplicate error.
        off->SetActive(false);
        active = Make("on")->AddComponent<Manager>();
    });
    w.Step(1);
    EXPECT_EQ(Manager::Instance(), active);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SingletonTest, AnOwnCreationHookReplacesTheBaseOne) {
    TestWorld w;
    OwnHook* player = nullptr;
    w.LoadScene([&] { player = Make("player")->AddComponent<OwnHook>(); });
    w.Step(1);
    EXPECT_EQ(calls, (Calls{"OwnHook.Awake"}));
    EXPECT_FALSE(OwnHook::InstanceIsNotNull()) << "not recorded by its own hook";
    EXPECT_EQ(player->setUps, 0);
    // The first lookup finds the component in the scene, records it and calls AwakeSingletone; the
    // second returns the recorded one, so setUps ends at 1.
    EXPECT_EQ(OwnHook::Instance(), player);
    EXPECT_EQ(OwnHook::Instance(), player);
    EXPECT_EQ(player->setUps, 1) << "recorded and set up by the first lookup";
}

// ---- GlobalObject

TEST_F(SingletonTest, AGlobalRootSurvivesReloadsAndItsCopyDestroysItself) {
    TestWorld w;
    ErrorLog log;
    // Held as Refs because the copies are destroyed before the test inspects them.
    std::vector<engine::Ref<engine::GameObject>> roots;
    std::vector<Manager*> managers;
    w.LoadScene([&] {
        auto* root = Make("Global");
        root->AddComponent<GlobalObject>();
        // The manager sits under the global root, so it survives reloads together with its parent.
        managers.push_back(Make("manager", root->transform())->AddComponent<Manager>());
        roots.emplace_back(root);
        Make("scene-object");
    });
    w.Step(1);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(GlobalObject::instance.get(), roots[0]->GetComponent<GlobalObject>());
    for (int reload = 0; reload < 3; ++reload) {
        engine::SceneManager::LoadScene(0);
        w.Step(2);
    }
    // One root from the first load and one from each of three reloads.
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_TRUE(roots[0]) << "the first global root stays";
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(roots[static_cast<size_t>(i)]) << "copy " << i << " destroyed itself";
    // Only managers[0] may be used here; the later entries pointed into copies that are gone.
    EXPECT_EQ(Manager::Instance(), managers[0]);
    EXPECT_EQ(managers[0]->setUps, 1);
    EXPECT_TRUE(log.lines.empty()) << "duplicates of a global singleton are ignored silently";
    // Four managers were built, yet one was set up: a copy's manager must not run its set-up
    // before the copy goes.
    EXPECT_EQ(calls, (Calls{"manager.AwakeSingletone"}));
}

TEST_F(SingletonTest, ADuplicateOfAGlobalSingletonIsIgnoredSilently) {
    TestWorld w;
    ErrorLog log;
    Manager *global = nullptr, *local = nullptr;
    // The global manager is made first and becomes the instance. That it lives under a
    // GlobalObject is what silences the error that two ordinary managers would cause.
    w.LoadScene([&] {
        auto* root = Make("Global");
        root->AddComponent<GlobalObject>();
        global = Make("manager", root->transform())->AddComponent<Manager>();
        local = Make("local")->AddComponent<Manager>();
    });
    w.Step(2);
    EXPECT_EQ(Manager::Instance(), global);
    EXPECT_EQ(local->setUps, 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SingletonTest, ASecondGlobalObjectInTheSameSceneDestroysItsObject) {
    TestWorld w;
    engine::Ref<engine::GameObject> first, second;
    w.LoadScene([&] {
        first = Make("one");
        first->AddComponent<GlobalObject>();
        second = Make("two");
        second->AddComponent<GlobalObject>();
        // This manager would log its set-up, so an empty list proves that the second root was
        // removed before its children were set up.
        Make("child", second->transform())->AddComponent<Manager>();
    });
    w.Step(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(calls.empty()) << "nothing under the copy was set up";
}

// ---- LauncherManager

namespace {
// A scene with a launcher listing two hook components in each list (and a watcher).
void LauncherScene(std::vector<LauncherManager*>* launchers) {
    // Both hooks are created in the order h1, h2, while the awakes list below is reversed. A
    // launcher that followed creation order instead of its lists would therefore give a different
    // log.
    auto* h1 = Make("h1")->AddComponent<Hooks>();
    auto* h2 = Make("h2")->AddComponent<Hooks>();
    Make("watcher")->AddComponent<LaunchWatcher>();
    auto* launcher = Make("launcher")->AddComponent<LauncherManager>();
    launcher->globalAwakes = {h1, h2};
    launcher->awakes = {h2, h1};
    launcher->starts = {h1, h2};
    // Tests that don't need the launcher itself pass null.
    if (launchers) launchers->push_back(launcher);
}
}  // namespace

TEST_F(SingletonTest, TheLauncherRunsGlobalAwakesThenAwakesThenStarts) {
    TestWorld w;
    w.LoadScene([] { LauncherScene(nullptr); });
    w.Step(1);
    // Each list is finished before the next begins, and all three phases fit in the first frame.
    // The reversed pair in the middle comes from the awakes list.
    EXPECT_EQ(LauncherCalls(), (Calls{"h1.AwakeGlobal", "h2.AwakeGlobal", "h2.AwakeLauncher",
                                      "h1.AwakeLauncher", "h1.StartLauncher", "h2.StartLauncher"}));
}

TEST_F(SingletonTest, OnLaterLoadsOnlyAwakesAndStartsRun) {
    TestWorld w;
    std::vector<LauncherManager*> launchers;
    w.LoadScene([&] { LauncherScene(&launchers); });
    w.Step(4);
    // The reloads below count as later loads only if inited is set by now.
    ASSERT_TRUE(LauncherManager::inited);
    for (int reload = 0; reload < 2; ++reload) {
        // Cleared in each round, so the comparison covers this reload alone.
        calls.clear();
        engine::SceneManager::LoadScene(0);
        w.Step(1);
        EXPECT_EQ(LauncherCalls(),
                  (Calls{"h2.AwakeLauncher", "h1.AwakeLauncher", "h1.StartLauncher", "h2.StartLauncher"}));
    }
    ASSERT_EQ(launchers.size(), 3u);
    // The first load and two reloads made three launchers; the instance is the newest.
    EXPECT_EQ(LauncherManager::Instance(), launchers[2]);
    EXPECT_EQ(launchers[2]->iGlobalAwakes.size(), 2u) << "the lists are still converted";
}

TEST_F(SingletonTest, IsAppLaunchingOverTheFirstFramesAndAfterReloads) {
    TestWorld w;
    // Holds even before a launcher exists, since nothing has ended the launch yet.
    EXPECT_TRUE(LauncherManager::IsAppLaunching());
    w.LoadScene([] { LauncherScene(nullptr); });
    w.Step(5);
    // The launcher is created by the scene load at the top of frame 1, before that frame's ticks;
    // the 2-frame timer ticks in frames 1 and 2 and fires in frame 2 after the updates. So the
    // updates of the first two frames read true, the later ones false.
    EXPECT_EQ(LaunchWatcher::seen, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_FALSE(LauncherManager::IsAppLaunching());
    for (int reload = 0; reload < 2; ++reload) {
        // Emptied so that the three readings expected below come from this reload's watcher only.
        LaunchWatcher::seen.clear();
        engine::SceneManager::LoadScene(0);
        w.Step(3);
        EXPECT_EQ(LaunchWatcher::seen, (std::vector<bool>{false, false, false})) << "never true again";
    }
}

TEST_F(SingletonTest, AReloadInTheFirstFrameDoesNotKeepTheAppLaunching) {
    TestWorld w;
    w.LoadScene([] { LauncherScene(nullptr); });
    w.Step(1);
    engine::SceneManager::LoadScene(0);  // the 2-frame timer of the first launch is running
    // One frame of the timer had passed when the scene was replaced. The launch must still come to
    // an end within these three frames, although the launcher that began it is gone.
    w.Step(3);
    EXPECT_FALSE(LauncherManager::IsAppLaunching());
}

TEST_F(SingletonTest, AListedComponentWithoutTheInterfaceBecomesAnEmptyEntry) {
    TestWorld w;
    ErrorLog log;
    LauncherManager* launcher = nullptr;
    w.LoadScene([&] {
        auto* h = Make("h")->AddComponent<Hooks>();
        auto* plain = Make("plain")->AddComponent<Plain>();
        launcher = Make("launcher")->AddComponent<LauncherManager>();
        // The unsuitable component stands first in two lists and last in the other, so an empty
        // entry must be skipped without stopping the entries after it.
        launcher->globalAwakes = {plain, h};
        launcher->awakes = {h, plain};
        launcher->starts = {plain, h};
    });
    w.Step(1);
    EXPECT_EQ(LauncherCalls(), (Calls{"h.AwakeGlobal", "h.AwakeLauncher", "h.StartLauncher"}));
    ASSERT_EQ(launcher->iAwakes.size(), 2u);
    // The slot is kept empty, not removed, so the converted list has the same length and positions
    // as the original.
    EXPECT_FALSE(launcher->iAwakes[1]);
    // One message for each of the three lists, and each names the object.
    EXPECT_EQ(log.Count("does not implement"), 3);
    EXPECT_EQ(log.Count("(plain)"), 3);
}
