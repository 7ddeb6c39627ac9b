/*
 * Checks that a list may be changed by the very callbacks it is calling. The first tests add and
 * end entries from inside Walk, then let a visit throw. The Connection tests then look at when a
 * registration ends: on drop, on Disconnect, on being assigned over, or with the list. Visit order
 * is recorded in a vector and compared as a whole, so a skipped or repeated call shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/ReentrantList.h"

using namespace engine;

namespace {
struct Job {
    explicit Job(int i) : id(i) {}
    int id;
    bool ended = false;
};
}  // namespace

TEST(ReentrantList, CallbacksAddAndEndEntriesWhileItIsWalked) {
    ReentrantList<Job> list;
    for (int i = 0; i < 4; ++i) list.Add(std::make_shared<Job>(i));
    Job* last = list.entries().back().get();
    std::vector<int> visited;
    list.Walk([&](Job& job) {
        visited.push_back(job.id);
        if (job.id == 0) list.End(job);                                 // itself
        if (job.id == 1) list.End(*last);                               // one not reached yet
        if (job.id == 2) list.Add(std::make_shared<Job>(10));           // reached in this walk
        if (job.id == 10) list.Walk([&](Job& inner) { (void)inner; });  // a nested walk drops nothing
        // job is still read after Add may have regrown the list's storage, so the Job itself must
        // not move.
        EXPECT_EQ(job.id, visited.back()) << "the entry stays put while the list grows";
    });
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 10}));
    // Four added, 0 and 3 ended, 10 added: 4 - 2 + 1 = 3.
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.entries().size(), 3u) << "the ended entries go when the walk is over";
    Job& first = *list.entries().front();
    EXPECT_TRUE(list.End(first));
    EXPECT_FALSE(list.End(first)) << "ended once";
    EXPECT_EQ(list.count(), 2);
}

TEST(ReentrantList, AThrowingVisitLeavesTheListUsable) {
    ReentrantList<Job, std::unique_ptr<Job>> list;
    list.Add(std::make_unique<Job>(1));
    list.Add(std::make_unique<Job>(2));
    EXPECT_THROW(list.Walk([&](Job& job) {
        list.End(job);
        throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    // Walk is left by the exception after job 1 was ended, yet it counts as over and the ended
    // entry is dropped, leaving job 2.
    EXPECT_FALSE(list.walking());
    EXPECT_EQ(list.entries().size(), 1u);
}

TEST(Connection, DroppingOrDisconnectingEndsTheRegistration) {
    ListenerList<int> list;
    std::vector<std::string> heard;
    auto listen = [&](std::string name) {
        // name is copied into the listener because the parameter is gone once listen returns.
        return list.AddListener([&heard, name](int v) { heard.push_back(name + std::to_string(v)); });
    };
    Connection a = listen("a");
    std::optional<Connection> b(listen("b"));
    Connection c = listen("c");
    // Without Detach the temporary Connection would end the registration at the semicolon;
    // detached, "d" hears both calls.
    listen("d").Detach();
    list.Invoke(1);
    b.reset();        // dropped
    c.Disconnect();   // ended at once
    a = listen("e");  // moved over: the old registration ends
    list.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "c1", "d1", "d2", "e2"}));
    EXPECT_EQ(list.listenerCount(), 2);
    EXPECT_TRUE(a.connected());
    EXPECT_FALSE(c.connected());
}

TEST(Connection, ListenersEndedDuringAnInvocationAreNotCalledAfterwardsAddedOnesWait) {
    ListenerList<> list;
    std::vector<std::string> heard;
    // Declared outside the listener, or late would end its registration as soon as the callback
    // returned.
    Connection second, late;
    Connection first = list.AddListener([&] {
        heard.push_back("first");
        second.Disconnect();
        // The closure must survive until it returns, since the next line still reads its captures.
        first.Disconnect();  // itself, from inside its own call
        late = list.AddListener([&] { heard.push_back("late"); });
    });
    second = list.AddListener([&] { heard.push_back("second"); });
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "late"}));
}

TEST(Connection, AConnectionMayOutliveItsList) {
    Connection kept;
    {
        ListenerList<> list;
        kept = list.AddListener([] {});
        EXPECT_TRUE(kept.connected());
    }
    // The list's end disconnects the handle, and a later Disconnect does nothing.
    EXPECT_FALSE(kept.connected());
    kept.Disconnect();
}
