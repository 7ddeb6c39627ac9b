/*
 * Checks how named pools hand out copies of a template, take them back and reuse them. A copy goes
 * from built to taken, and from returned to free, and is inactive whenever Take hands it over. The
 * tests follow it through the taken and free counts, a counter inside the builder and the log of
 * lifecycle calls. That log is shared, so it is cleared before the calls that matter.
 */
#include <gtest/gtest.h>

#include "engine/pool/ObjectPool.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::CallLog;
using testing_support::CallRecorder;
using testing_support::TestWorld;
using Calls = std::vector<std::string>;

namespace {
Prefab CoinTemplate(int* built = nullptr) {
    // The counter is captured as a pointer and goes up with each build, so it must outlive the
    // template.
    return Prefab{"Coin", [built](Transform* parent) {
                      if (built) ++*built;
                      auto* go = GameObject::Create("Coin", parent);
                      go->AddComponent<CallRecorder>("coin");
                      GameObject::Create("Icon", go->transform());
                      return go;
                  }};
}

struct Fixture {
    TestWorld w;
    GameObject* canvas = nullptr;
    Fixture() {
        w.LoadScene([this] { canvas = GameObject::Create("Canvas"); });
        w.Step(1);
        CallLog::Clear();
    }
};
}  // namespace

TEST(ObjectPool, NamedPoolsAreTheSameObject) {
    Fixture f;
    EXPECT_EQ(ObjectPool::Find("CoinsPool"), nullptr);
    ObjectPool& a = ObjectPool::Get("CoinsPool");
    EXPECT_EQ(&a, &ObjectPool::Get("CoinsPool"));
    EXPECT_EQ(&a, ObjectPool::Find("CoinsPool"));
    EXPECT_NE(&a, &ObjectPool::Get("Other"));
    EXPECT_EQ(a.name(), "CoinsPool");
}

TEST(ObjectPool, TakeGivesAnInactiveCopyWhoseHooksWaitForActivation) {
    Fixture f;
    auto& pool = ObjectPool::Get("CoinsPool");
    Prefab coin = CoinTemplate();
    GameObject* c = pool.Take(coin);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(CallLog::calls().empty());
    // The copy can be placed while inactive; Awake then runs with the parent already set.
    c->transform()->SetParent(f.canvas->transform(), false);
    c->SetActive(true);
    EXPECT_EQ(CallLog::calls(), (Calls{"coin.Awake", "coin.OnEnable"}));
    EXPECT_EQ(pool.takenCount(), 1);
    EXPECT_EQ(pool.freeCount(), 0);
}

TEST(ObjectPool, ReturnedCopiesAreReused) {
    Fixture f;
    auto& pool = ObjectPool::Get("CoinsPool");
    int built = 0;
    Prefab coin = CoinTemplate(&built);
    GameObject* a = pool.Take(coin, f.canvas->transform());
    a->SetActive(true);
    EXPECT_EQ(a->transform()->parent(), f.canvas->transform());
    CallLog::Clear();
    pool.Return(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(CallLog::calls(), (Calls{"coin.OnDisable"}));
    EXPECT_TRUE(pool.Contains(a));
    EXPECT_EQ(pool.freeCount(), 1);
    EXPECT_EQ(pool.freeCount(coin), 1);
    pool.Return(a);  // twice: nothing
    EXPECT_EQ(pool.freeCount(), 1);

    // The free copy is handed out before anything is built, so the counter stays at 1. The next
    // Take finds none free and builds the second.
    GameObject* b = pool.Take(coin);
    EXPECT_EQ(b, a);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(pool.Contains(b));
    EXPECT_EQ(built, 1);
    CallLog::Clear();
    b->SetActive(true);
    EXPECT_EQ(CallLog::calls(), (Calls{"coin.OnEnable"}));  // awake once only
    GameObject* c = pool.Take(coin);
    EXPECT_NE(c, a);
    EXPECT_EQ(built, 2);
}

TEST(ObjectPool, TemplateOfThePool) {
    Fixture f;
    auto& pool = ObjectPool::Get("CoinsPool");
    pool.SetTemplate(CoinTemplate());
    GameObject* a = pool.Take(f.canvas->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Coin");
    EXPECT_EQ(a->transform()->childCount(), 1);
    pool.Return(a);
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(a->transform()->parent(), f.canvas->transform());  // stays where it was returned
}

TEST(ObjectPool, TemplatesAreKeptApart) {
    Fixture f;
    auto& pool = ObjectPool::Get("Mixed");
    Prefab coin = CoinTemplate();
    Prefab gem{"Gem", [](Transform* p) { return GameObject::Create("Gem", p); }};
    GameObject* c = pool.Take(coin);
    pool.Return(c);
    // The free coin must not be handed out for another template.
    GameObject* g = pool.Take(gem);
    EXPECT_NE(g, c);
    EXPECT_EQ(g->name, "Gem");
    EXPECT_EQ(pool.Take(coin), c);
}

TEST(ObjectPool, DestroyedCopiesAndSceneLoadsAreForgotten) {
    Fixture f;
    auto& pool = ObjectPool::Get("CoinsPool");
    Prefab coin = CoinTemplate();
    GameObject* a = pool.Take(coin);
    GameObject* b = pool.Take(coin);
    pool.Return(a);
    pool.Return(b);
    // Destroying a free copy behind the pool's back takes it off the free count, so the next Take
    // cannot return a dead object.
    Object::DestroyImmediate(b);
    EXPECT_EQ(pool.freeCount(), 1);
    EXPECT_EQ(pool.Take(coin), a);
    pool.Return(a);
    // The load and the step after it end the old scene's objects, and the pool then counts neither
    // free nor taken copies.
    f.w.LoadScene([] {});
    f.w.Step(1);
    EXPECT_EQ(pool.freeCount(), 0);
    EXPECT_EQ(pool.takenCount(), 0);
    GameObject* fresh = pool.Take(coin);
    ASSERT_NE(fresh, nullptr);
    pool.Return(nullptr);
}

TEST(ObjectPool, ReturnAnObjectThePoolDidNotMake) {
    Fixture f;
    auto& pool = ObjectPool::Get("CoinsPool");
    auto* stray = GameObject::Create("Coin");
    pool.Return(stray);
    EXPECT_FALSE(stray->activeSelf());
    // The template is new to this pool and has no part in making the stray; the two share the name
    // "Coin". The stray is still handed out in place of a new build.
    EXPECT_EQ(pool.Take(CoinTemplate()), stray);
}

TEST(ObjectPool, PrewarmAndClear) {
    Fixture f;
    auto& pool = ObjectPool::Get("CoinsPool");
    int built = 0;
    Prefab coin = CoinTemplate(&built);
    pool.Prewarm(coin, 10);
    EXPECT_EQ(built, 10);
    EXPECT_EQ(pool.freeCount(coin), 10);
    EXPECT_TRUE(CallLog::calls().empty());
    // Uses up the ten built in advance, so the counter must not move. The Take after it is the
    // eleventh and has to build.
    for (int i = 0; i < 10; ++i) pool.Take(coin)->SetActive(true);
    EXPECT_EQ(built, 10);
    GameObject* out = pool.Take(coin);
    pool.Prewarm(coin, 3);
    // Drops the three free copies but leaves the 11 taken ones alone, which the live reference to
    // the last one confirms.
    pool.Clear();
    f.w.Step(1);
    EXPECT_EQ(pool.freeCount(), 0);
    EXPECT_EQ(pool.takenCount(), 11);
    EXPECT_TRUE(Ref<GameObject>(out));
}

TEST(ObjectPool, TemplateWithoutBuilder) {
    Fixture f;
    // No template was set, so Take returns null and logs a message.
    EXPECT_EQ(ObjectPool::Get("Empty").Take(), nullptr);
    EXPECT_TRUE(f.w.Logged("no builder"));
}
