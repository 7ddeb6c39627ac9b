// Callbacks that compare, priority events, the game-wide events, EventableComponent.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/foundation/Action.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/EventableComponent.h"
#include "game/foundation/PriorityEvent.h"
#include "tests/support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;
using Calls = std::vector<std::string>;

namespace events_test {

// The shared record of what ran, in order. Callbacks append to it and the tests compare it with
// the expected sequence. SetUp empties it, and tests that invoke twice clear it in between.
Calls calls;
void FreeA() {
    calls.push_back("freeA");
}
void FreeB() {
    calls.push_back("freeB");
}

// A plain object, not a component, so nothing tells an Action when it dies: it must outlive the
// events that hold it.
struct Listener {
    std::string name;
    void Hit() { calls.push_back(name + ".Hit"); }
    void Other() { calls.push_back(name + ".Other"); }
    void Take(int v) { calls.push_back(name + ".Take" + std::to_string(v)); }
    void TakeRef(const EndGameStatus& s) {
        calls.push_back(name + (s.win ? ".won" : ".lost") + std::to_string(s.addedCoins));
    }
};

struct Base {
    virtual ~Base() = default;
    void Hit() { calls.push_back("base.Hit"); }
};
// Adds nothing of its own, so the same method can be bound through a pointer to either type.
struct Derived : Base {};

// Each call evaluates the same lambda expression, so both results hold the same closure type and
// convert to the same function pointer.
Action<> SameLambdaExpression() {
    return [] { calls.push_back("lambda"); };
}

// Being a component, it lets an Action notice that its target has been destroyed.
class Receiver : public engine::Component {
public:
    void Hit() { calls.push_back(gameObject()->name + ".Hit"); }
};

}  // namespace events_test

using namespace events_test;

namespace {
// The lambda captures the name, so two calls give unequal Actions even for the same name. To
// unsubscribe one, keep the Action and pass it again.
Action<> Record(const std::string& name) {
    return [name] { calls.push_back(name); };
}
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // The game-wide events are static and outlive a test, so they are emptied both before and
        // after. Otherwise a subscription could point to a listener that was local to an earlier
        // test.
        EventManager::Reset();
    }
    void TearDown() override { EventManager::Reset(); }
};
}  // namespace

// ---- Action equality

TEST_F(EventsTest, FreeFunctionsAreEqualByFunction) {
    EXPECT_TRUE(Action<>(&FreeA) == Action<>(FreeA));
    EXPECT_FALSE(Action<>(&FreeA) == Action<>(&FreeB));
    EXPECT_TRUE(SameLambdaExpression() == SameLambdaExpression())
        << "a lambda without captures is its function";
    // Two separate lambda expressions have different types and functions, even with the same empty
    // body.
    EXPECT_FALSE(Action<>([] {}) == Action<>([] {}));
}

TEST_F(EventsTest, MemberFunctionsAreEqualBySameFunctionOnSameObject) {
    Listener a{"a"}, b{"b"};
    EXPECT_TRUE(Action<>(&a, &Listener::Hit) == Action<>(&a, &Listener::Hit));
    EXPECT_FALSE(Action<>(&a, &Listener::Hit) == Action<>(&b, &Listener::Hit));
    EXPECT_FALSE(Action<>(&a, &Listener::Hit) == Action<>(&a, &Listener::Other));
    Derived d;
    Base* asBase = &d;
    EXPECT_TRUE(Action<>(&d, &Base::Hit) == Action<>(asBase, &Base::Hit))
        << "the same object seen as its base";
}

TEST_F(EventsTest, CapturingCallablesAreEqualOnlyToTheirCopies) {
    int n = 0;
    // A capturing lambda has no function pointer to compare, so equality rests on a shared origin.
    // The other lambda has the same text and captures the same variable, yet counts as different.
    Action<> a = [&n] { ++n; };
    Action<> copy = a;
    Action<> other = [&n] { ++n; };
    EXPECT_TRUE(a == copy);
    EXPECT_FALSE(a == other);
    EXPECT_TRUE(Action<>() == nullptr);
    EXPECT_FALSE(a == nullptr);
    // Wrapping an empty std::function must give an empty Action, not one that looks set and throws
    // when called.
    EXPECT_FALSE(Action<>(std::function<void()>()));
}

TEST_F(EventsTest, AMemberOfADestroyedComponentIsNotCalled) {
    TestWorld w;
    w.LoadScene([] {});
    w.Step(1);
    auto* go = engine::GameObject::Create("r");
    auto* r = go->AddComponent<Receiver>();
    PriorityEvent<> e;
    e.Subscribe({r, &Receiver::Hit});
    // Tied binds a lambda to the life of a component, which the lambda itself does not reveal.
    e.Subscribe(Action<>::Tied(r, [] { calls.push_back("tied"); }));
    e.Subscribe(Record("after"));
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"r.Hit", "tied", "after"}));
    // Nothing is unsubscribed here. On the next Invoke both entries that belong to the destroyed
    // component are passed over, and the free-standing one still runs.
    engine::Object::DestroyImmediate(go);
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"after"}));
}

// ---- PriorityEvent

TEST_F(EventsTest, HigherPrioritiesFirstAndEqualOnesInSubscriptionOrder) {
    struct Row {
        std::vector<std::pair<std::string, int>> subscriptions;
        Calls order;
    };
    // The last row uses the extreme int values: an ordering that subtracted priorities would
    // overflow there.
    const std::vector<Row> rows = {
        {{{"A", 0}, {"B", 1}, {"C", 0}, {"D", 1}}, {"B", "D", "A", "C"}},
        {{{"A", 0}, {"B", 0}, {"C", 0}}, {"A", "B", "C"}},
        {{{"A", -1}, {"B", 5}, {"C", 2}, {"D", 5}, {"E", -1}}, {"B", "D", "C", "A", "E"}},
        {{{"A", 3}, {"B", 2}, {"C", 1}}, {"A", "B", "C"}},
        {{{"A", 1}, {"B", 2}, {"C", 3}}, {"C", "B", "A"}},
        {{{"A", std::numeric_limits<int>::min()}, {"B", std::numeric_limits<int>::max()}}, {"B", "A"}},
    };
    for (const auto& row : rows) {
        PriorityEvent<> e;
        for (auto& [name, priority] : row.subscriptions) e.Subscribe(Record(name), priority);
        calls.clear();
        e.Invoke();
        EXPECT_EQ(calls, row.order);
    }
}

TEST_F(EventsTest, UnsubscribeRemovesEveryEntryOfTheCallback) {
    Listener a{"a"};
    PriorityEvent<> e;
    e.Subscribe({&a, &Listener::Hit});
    e.Subscribe(&FreeA);
    e.Subscribe({&a, &Listener::Hit}, 4);
    // The same callback was added with priorities 0 and 4. Removal ignores priority, so one call
    // takes out both entries.
    e.Unsubscribe({&a, &Listener::Hit});
    e.Unsubscribe(&FreeB);  // not subscribed: no effect
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"freeA"}));
    EXPECT_EQ(e.Count(), 1);
}

TEST_F(EventsTest, ACallbackUnsubscribingItselfMakesTheNextOneBeSkipped) {
    PriorityEvent<> e;
    Action<> self;
    // Self is declared first and captured by reference, so when the callback runs it refers to the
    // finished Action, which equals the copy held by the event.
    self = [&] {
        calls.push_back("self");
        e.Unsubscribe(self);
    };
    e.Subscribe(Record("first"));
    e.Subscribe(self);
    e.Subscribe(Record("skipped"));
    e.Subscribe(Record("last"));
    e.Invoke();
    // Invoke walks by position. When self at position 1 removes itself, "skipped" moves from 2 to
    // 1, and the walk goes on to position 2, which is now "last".
    EXPECT_EQ(calls, (Calls{"first", "self", "last"}));
    calls.clear();
    e.Invoke();
    // Self is gone and nothing shifts during this pass, so the callback missed before now runs.
    EXPECT_EQ(calls, (Calls{"first", "skipped", "last"}));
}

TEST_F(EventsTest, RemovingAnEarlierPairDuringThePassSkipsOne) {
    PriorityEvent<> e;
    Action<> first = Record("first");
    e.Subscribe(first);
    // Removing position 0 while position 1 runs moves every later entry down by one: "skipped"
    // lands on 1, already passed, and "last" on 2.
    e.Subscribe([&] {
        calls.push_back("remover");
        e.Unsubscribe(first);
    });
    e.Subscribe(Record("skipped"));
    e.Subscribe(Record("last"));
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"first", "remover", "last"}));
}

TEST_F(EventsTest, ASubscriptionDuringThePassIsCalledWhenItLandsAfterTheCurrentPosition) {
    PriorityEvent<> e;
    // The adder runs twice in one pass, and this flag keeps the second run from adding more
    // subscriptions.
    bool once = false;
    e.Subscribe(
        [&] {
            calls.push_back("adder");
            if (once) return;
            once = true;
            e.Subscribe(Record("late-low"), -1);   // after the current position: called now
            e.Subscribe(Record("late-high"), 10);  // before it: shifts the adder to the next position
        },
        0);
    e.Subscribe(Record("tail"), 0);
    // The list becomes late-high, adder, tail, late-low. Position 0 has already been passed, so
    // late-high is not called in this pass.
    e.Invoke();
    // late-high lands at 0 and pushes the adder to position 1, so position 1 is the adder again.
    EXPECT_EQ(calls, (Calls{"adder", "adder", "tail", "late-low"}));
}

TEST_F(EventsTest, DisposeDuringThePassEndsItAfterTheCurrentCallback) {
    PriorityEvent<> e;
    e.Subscribe(Record("a"));
    e.Subscribe([&] {
        calls.push_back("disposer");
        // Emptying the list leaves no entry at the next position, so the walk stops by itself. The
        // callback in progress still finishes.
        e.Dispose();
    });
    e.Subscribe(Record("never"));
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"a", "disposer"}));
    e.Subscribe(Record("again"));  // still usable
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"again"}));
}

TEST_F(EventsTest, AThrowingCallbackEndsThePass) {
    PriorityEvent<> e;
    e.Subscribe(Record("a"));
    e.Subscribe([] { throw std::runtime_error("boom"); });
    e.Subscribe(Record("never"));
    // The exception leaves Invoke unchanged instead of being swallowed, and the entries after the
    // thrower are not reached.
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"a"}));
}

TEST_F(EventsTest, TheArgumentReachesEveryCallback) {
    Listener a{"a"};
    PriorityEvent<int> e;
    e.Subscribe({&a, &Listener::Take});
    // Priority 1 puts the lambda ahead of the member function, which was subscribed first with the
    // default of 0.
    e.Subscribe([](int v) { calls.push_back("lambda" + std::to_string(v)); }, 1);
    e.Invoke(7);
    EXPECT_EQ(calls, (Calls{"lambda7", "a.Take7"}));
    e.Unsubscribe({&a, &Listener::Take});
    calls.clear();
    e.Invoke(8);
    EXPECT_EQ(calls, (Calls{"lambda8"}));
}

// ---- The game-wide events

TEST_F(EventsTest, OnEndGameWithNoSubscribersDoesNothing) {
    EXPECT_NO_THROW(EventManager::OnEndGame.Invoke(EndGameStatus{5, true}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventsTest, TheGameWideEventsCarryTheRunAndResetEmptiesBoth) {
    Listener gm{"gm"};
    EventManager::OnStartGame.Subscribe({&gm, &Listener::Hit});
    EventManager::OnEndGame.Subscribe({&gm, &Listener::TakeRef});
    EventManager::OnStartGame.Invoke();
    EventManager::OnEndGame.Invoke(EndGameStatus{0, true});
    EXPECT_EQ(calls, (Calls{"gm.Hit", "gm.won0"}));
    EventManager::Reset();
    calls.clear();
    EventManager::OnStartGame.Invoke();
    EventManager::OnEndGame.Invoke(EndGameStatus{3, false});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(EventManager::OnStartGame.Count(), 0);
    EXPECT_EQ(EventManager::OnEndGame.Count(), 0);
}

TEST_F(EventsTest, EndGameStatusDefaults) {
    EndGameStatus s;
    EXPECT_EQ(s.addedCoins, 0);
    EXPECT_FALSE(s.win);
}

TEST_F(EventsTest, GlobalEventsBehaveAsPriorityEvents) {
    GlobalEvent<> e;
    // Used through the base type to show that ordering and Dispose work the same. Only a
    // component's automatic disposal treats global events differently.
    PriorityEvent<>& base = e;
    base.Subscribe(Record("A"), 0);
    base.Subscribe(Record("B"), 1);
    base.Invoke();
    EXPECT_EQ(calls, (Calls{"B", "A"}));
    base.Dispose();
    EXPECT_EQ(e.Count(), 0);
}

// ---- EventableComponent

namespace events_test {

// Registers two of its three events, so a test can tell the disposed ones from the one left alone.
// The recorded values are static because they are read after the component has been destroyed.
class Gate : public EventableComponent {
public:
    PriorityEvent<> onOpened;
    GlobalEvent<> onGlobal;
    PriorityEvent<int> onPassed;
    static inline std::vector<int> countsAtDestroy;
    static inline int awakes = 0;

    // Registration stores the addresses of the members, in this order, and the test relies on
    // both.
    Gate() { Events(onOpened, onPassed); }

protected:
    void AwakeEventable() override { ++awakes; }
    void OnDestroyEventable() override {
        // Runs after the registered events have been disposed, so the counts show what a subclass
        // finds in its own destroy hook.
        countsAtDestroy = {onOpened.Count(), onPassed.Count(), onGlobal.Count()};
    }
};

// Exposes the registration to check what it refuses.
class Probe : public EventableComponent {
public:
    using EventableComponent::Event;
};

}  // namespace events_test

// Turns "this call compiles" into a true or false value, so refusals can be asserted at compile
// time. It needs Probe, since it names the registration function from outside the class.
template <class E>
concept Registrable = requires(Probe p, E& e) {
    p.Event(e);
};
static_assert(Registrable<PriorityEvent<>>);
static_assert(Registrable<PriorityEvent<EndGameStatus>>);
static_assert(!Registrable<GlobalEvent<>>, "a GlobalEvent is never disposed by a component");
static_assert(!Registrable<GlobalEvent<int>>);
static_assert(!Registrable<int>);

TEST_F(EventsTest, EventableComponentDisposesItsPriorityEventsButNotGlobalOnes) {
    TestWorld w;
    Gate* gate = nullptr;
    // The counter is static and keeps its value between tests or repeated runs.
    Gate::awakes = 0;
    w.LoadScene([&] { gate = engine::GameObject::Create("gate")->AddComponent<Gate>(); });
    w.Step(1);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(Gate::awakes, 1);
    ASSERT_EQ(gate->events().size(), 2u);
    EXPECT_EQ(gate->events()[0], &gate->onOpened);
    EXPECT_EQ(gate->events()[1], &gate->onPassed);
    gate->onOpened.Subscribe(Record("x"));
    gate->onPassed.Subscribe([](int) {});
    gate->onGlobal.Subscribe(Record("y"));
    engine::Object::Destroy(gate->gameObject());
    // The step lets the requested destruction run before the recorded counts are read.
    w.Step(1);
    // One subscriber was added to each event. The two registered events were emptied, and the
    // global one kept its subscriber.
    EXPECT_EQ(Gate::countsAtDestroy, (std::vector<int>{0, 0, 1}));
}
