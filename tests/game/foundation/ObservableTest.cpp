// Observable values, stored values and the operations that combine observables.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/PrefsValue.h"
#include "game/foundation/ValueObservable.h"

using namespace game;
using engine::PlayerPrefs;
using Calls = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Every action made by Record appends here, so the contents show both which callbacks ran and in
// what order. It outlives a single test and has to be emptied before each one.
Calls calls;
// The name is captured by value, so the action stays usable after the argument has gone. A test
// that wants to unsubscribe later keeps the returned action in a variable and passes that same one
// again.
Action<> Record(const std::string& name) {
    return [name] { calls.push_back(name); };
}

// Gives each test a preferences file of its own in a fresh directory. PlayerPrefs is reached
// through static calls, so without this a key written by one test would be found by the next.
class ObservableTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // mkdtemp replaces the trailing X characters in place, which is why the pattern is a
        // mutable string ending in six of them.
        std::string pattern = (fs::temp_directory_path() / "tollrace-foundation-XXXXXX").string();
        // A failed assertion leaves SetUp here, with dir and path still empty and the store not
        // redirected; the test body is then skipped.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "prefs.json").string();
        PlayerPrefs::SetPath(path);
    }
    void TearDown() override {
        // The store is pointed away from the file before the directory holding it is removed.
        PlayerPrefs::SetPath("");
        // With an error code, remove_all reports a failure through ec instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // As a new process would read the file.
    void Reload() {
        // Saving has to come first: setting the path again makes the store read the file, and
        // values not yet written would be lost. A failed assertion ends only this helper, not the
        // test that called it.
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::SetPath(path);
    }
    fs::path dir;
    std::string path;
};

}  // namespace

// ---- ValueObservable

TEST_F(ObservableTest, EveryAssignmentNotifiesEvenWithTheSameValue) {
    ValueObservable<int> v(4);
    v.Subscribe(Record("a"));
    v.Subscribe(Record("b"));
    v.SetValue(4);
    // The value was already 4, so a check for a real change would have left this list empty. Both
    // observers run, in the order they subscribed.
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    EXPECT_EQ(v.Value(), 4);
}

TEST_F(ObservableTest, ObserversReadTheNewValue) {
    ValueObservable<std::string> v("old");
    std::string seen;
    // Reading v inside the callback works only if the new value is stored before the observers are
    // called; otherwise seen would be "old".
    v.Subscribe([&] { seen = v.Value(); });
    v.SetValue("new");
    EXPECT_EQ(seen, "new");
}

TEST_F(ObservableTest, ChangesToTheObserversDuringANotificationApplyFromTheNextAssignment) {
    ValueObservable<int> v;
    Action<> removed = Record("removed");
    // This observer edits the list it is being called from, once for an addition and once for a
    // removal of an observer whose turn is still to come.
    v.Subscribe([&] {
        calls.push_back("changer");
        v.Subscribe(Record("added"));
        v.UnSubscribe(removed);
    });
    v.Subscribe(removed);
    v.SetValue(1);
    // The first round uses the observers as they stood when it began: "removed" still runs
    // although it was just unsubscribed, and "added" does not run yet.
    EXPECT_EQ(calls, (Calls{"changer", "removed"}));
    calls.clear();
    v.SetValue(2);
    // The second round finds the changer and the one "added" from round one. The changer
    // subscribes another "added" meanwhile, which would be heard from a third assignment on.
    EXPECT_EQ(calls, (Calls{"changer", "added"}));
}

TEST_F(ObservableTest, UnSubscribeRemovesTheMostRecentOccurrenceOnly) {
    ValueObservable<int> v;
    Action<> f = Record("f");
    v.Subscribe(f);
    v.Subscribe(Record("g"));
    v.Subscribe(f);
    // The list is f, g, f. Taking out the last f leaves f, g, while taking out the first would
    // leave g, f, so the order below tells the two apart.
    v.UnSubscribe(f);
    v.SetValue(1);
    EXPECT_EQ(calls, (Calls{"f", "g"}));
    // An action that is not in the list is ignored, and the count stays at 2.
    v.UnSubscribe(Record("never subscribed"));
    EXPECT_EQ(v.ObserverCount(), 2);
    // Reset drops all observers at once, so the next assignment reaches nobody.
    v.Reset();
    calls.clear();
    v.SetValue(2);
    EXPECT_TRUE(calls.empty());
}

// ---- PrefsValue

TEST_F(ObservableTest, CoinsCountRoundTripsThroughAFreshPrefsValue) {
    PrefsValue<int> coins("CoinsCount", 0);
    EXPECT_EQ(coins.Value(), 0);
    coins.SetValue(25);
    EXPECT_TRUE(PlayerPrefs::HasKey("CoinsCount"));
    // The default of -1 differs from any value stored here, so a missing key could not pass for a
    // stored one.
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsCount", -1), 25);
    // A second object under the same key has no value of its own yet, so 25 can only have come
    // from the store.
    PrefsValue<int> again("CoinsCount", 0);
    EXPECT_EQ(again.Value(), 25);
    Reload();
    PrefsValue<int> afterRestart("CoinsCount", 0);
    EXPECT_EQ(afterRestart.Value(), 25);
}

TEST_F(ObservableTest, ConstructingDoesNotTouchTheStore) {
    PrefsValue<int> level("CurrentLevel", 3);
    // The constructor keeps just the key and the default; loading waits for the first Value().
    EXPECT_FALSE(level.IsLoaded());
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLevel"));
    EXPECT_EQ(level.Value(), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLevel")) << "reading the default writes nothing";
}

TEST_F(ObservableTest, TheRecordFormatOfEachType) {
    struct Row {
        std::string name;
        std::function<void()> check;
    };
    // The entries are written straight through PlayerPrefs, so the rows test reading alone. Each
    // bool row's default is the opposite of the expected result: falling back to it would fail. Of
    // the stored ints 0, 1 and 2, only 1 reads as true.
    PlayerPrefs::SetInt("storedBool2", 2);
    PlayerPrefs::SetInt("storedBool1", 1);
    PlayerPrefs::SetInt("storedBool0", 0);
    PlayerPrefs::SetFloat("storedFloat", 1.5f);
    PlayerPrefs::SetString("storedText", "hello");
    // The entry's type must match: an int read of this key gives the default 9, not 2.5 cut down
    // to 2.
    PlayerPrefs::SetFloat("floatUnderInt", 2.5f);
    const std::vector<Row> rows = {
        {"a stored 2 read as a bool is false",
         [] { EXPECT_FALSE(PrefsValue<bool>("storedBool2", true).Value()); }},
        {"a stored 1 reads true", [] { EXPECT_TRUE(PrefsValue<bool>("storedBool1", false).Value()); }},
        {"a stored 0 reads false", [] { EXPECT_FALSE(PrefsValue<bool>("storedBool0", true).Value()); }},
        {"an absent bool reads its default", [] { EXPECT_TRUE(PrefsValue<bool>("noBool", true).Value()); }},
        {"a float", [] { EXPECT_EQ(PrefsValue<float>("storedFloat", 0.0f).Value(), 1.5f); }},
        {"a text", [] { EXPECT_EQ(PrefsValue<std::string>("storedText", "x").Value(), "hello"); }},
        {"an absent text", [] { EXPECT_EQ(PrefsValue<std::string>("noText", "x").Value(), "x"); }},
        {"a float under an int key reads the default",
         [] { EXPECT_EQ(PrefsValue<int>("floatUnderInt", 9).Value(), 9); }},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.check();
    }
    // From here the writing side is checked: a bool is stored as the int 1 or 0.
    PrefsValue<bool> flag("flag", false);
    flag.SetValue(true);
    EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 1);
    flag.SetValue(false);
    EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 0);
    PrefsValue<float> volume("volume", 0.0f);
    volume.SetValue(0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    PrefsValue<std::string> name("name", "");
    name.SetValue("Zoë 🚗");
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë 🚗");
}

TEST_F(ObservableTest, OtherTypesAreNotStored) {
    PrefsValue<Vector3> where("where", Vector3(1, 2, 3));
    EXPECT_EQ(where.Value(), Vector3(1, 2, 3));
    where.SetValue(Vector3(4, 5, 6));
    // The assignment changes the object in memory but leaves no key behind, so the value lasts
    // only as long as this object.
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    EXPECT_EQ(where.Value(), Vector3(4, 5, 6));
    PrefsValue<Vector3> fresh("where", Vector3(1, 2, 3));
    EXPECT_EQ(fresh.Value(), Vector3(1, 2, 3));
}

TEST_F(ObservableTest, TheFirstReadNotifiesAndSoDoesTheFirstReadAfterASet) {
    PlayerPrefs::SetInt("CoinsCount", 7);
    PrefsValue<int> coins("CoinsCount", 0);
    coins.GetObservable().Subscribe(Record("observer"));
    // The first read loads 7 and passes it through the observable, which notifies. The second read
    // finds the value loaded and stays quiet, so observers must expect a call caused by a mere
    // read.
    EXPECT_EQ(coins.Value(), 7);
    EXPECT_EQ(coins.Value(), 7);
    EXPECT_EQ(calls, (Calls{"observer"})) << "once, at the first read";

    PrefsValue<int> setFirst("Improvement0Level", 0);
    setFirst.GetObservable().Subscribe(Record("set-observer"));
    calls.clear();
    setFirst.SetValue(2);
    EXPECT_EQ(calls, (Calls{"set-observer"}));
    // SetValue does not stand in for the first load, so this read still fetches 2 from the store
    // and assigns it once more.
    EXPECT_EQ(setFirst.Value(), 2) << "reads back what was written";
    EXPECT_EQ(calls, (Calls{"set-observer", "set-observer"})) << "and notifies once more";
}

TEST_F(ObservableTest, TheObservableNotifiesBeforeTheStoreIsWritten) {
    PrefsValue<int> coins("CoinsCount", 0);
    int storedWhenNotified = -1;
    // The lookup happens inside the callback, so -1 means the key did not exist at that moment. An
    // observer that needs the new number must ask the observable, not the store.
    coins.GetObservable().Subscribe([&] { storedWhenNotified = PlayerPrefs::GetInt("CoinsCount", -1); });
    coins.SetValue(5);
    EXPECT_EQ(storedWhenNotified, -1);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsCount"), 5);
}

TEST_F(ObservableTest, AssigningThroughTheObservableDoesNotWriteTheStore) {
    PrefsValue<int> coins("CoinsCount", 0);
    // This goes around PrefsValue::SetValue, which is the step that writes the key.
    coins.GetObservable().SetValue(40);
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinsCount"));
}

TEST_F(ObservableTest, CreateArrayNamesItsKeys) {
    // The arguments are the key prefix, the default and the count; index i becomes the suffix
    // "_i".
    auto slots = PrefsValue<int>::CreateArray("Slot", 0, 3);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].Key(), "Slot_0");
    EXPECT_EQ(slots[1].Key(), "Slot_1");
    EXPECT_EQ(slots[2].Key(), "Slot_2");
    slots[1].SetValue(8);
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_1"), 8);
    EXPECT_EQ(slots[0].Value(), 0);
    // A count of zero or less gives an empty array.
    EXPECT_TRUE(PrefsValue<int>::CreateArray("Slot", 0, 0).empty());
    EXPECT_TRUE(PrefsValue<int>::CreateArray("Slot", 0, -2).empty());
    // The suffix is not padded, and the default 4 reaches the last element too.
    auto big = PrefsValue<int>::CreateArray("Slot", 4, 12);
    EXPECT_EQ(big[11].Key(), "Slot_11");
    EXPECT_EQ(big[11].Value(), 4);
}

// ---- SubscribeAll, WhenAll, WhenEqual

TEST_F(ObservableTest, SubscribeAllSubscribesEveryElementInOrder) {
    ValueObservable<int> a, b, c;
    std::vector<ValueObservable<int>*> list{&a, &b, &c};
    Action<> action = Record("x");
    Extensions::SubscribeAll(list, action);
    a.SetValue(1);
    c.SetValue(1);
    EXPECT_EQ(calls, (Calls{"x", "x"}));
    // b has not been assigned so far; once its observer is removed, its assignment adds nothing to
    // the two calls from a and c.
    b.UnSubscribe(action);
    b.SetValue(1);
    EXPECT_EQ(calls.size(), 2u);
    // The type is spelled out because a braced list gives the compiler nothing to deduce it from.
    Extensions::SubscribeAll<int>({&a}, Record("y"));
    calls.clear();
    a.SetValue(2);
    EXPECT_EQ(calls, (Calls{"x", "y"}));
}

TEST_F(ObservableTest, WhenAllCountsNotifications) {
    // Each assignment pairs a flag's index with the value given to it.
    struct Row {
        std::string name;
        std::vector<bool> initial;
        std::vector<std::pair<int, bool>> assignments;
        std::vector<int> firesAt;  // the assignments (from 1) after which the action has run
    };
    // The target is the number of flags that are false at the call, and every later notification
    // counts, whatever its flag or value. With true, false, false the target is 2, so the action
    // runs after the second assignment.
    const std::vector<Row> rows = {
        {"three flags set in turn", {false, false, false}, {{0, true}, {1, true}, {2, true}}, {3}},
        {"the same flag three times", {false, false, false}, {{0, true}, {0, true}, {0, true}}, {3}},
        {"false assignments count too", {false, false, false}, {{0, false}, {1, false}, {2, false}}, {3}},
        {"one already true", {true, false, false}, {{1, true}, {2, true}}, {2}},
        {"a fourth notification does not fire again",
         {false, false, false},
         {{0, true}, {1, true}, {2, true}, {1, true}},
         {3}},
        {"all true at the call never fires", {true, true, true}, {{0, true}, {1, true}, {2, true}}, {}},
        {"a single flag", {false}, {{0, true}, {0, true}}, {1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<ValueObservable<bool>> flags;
        flags.reserve(row.initial.size());
        for (bool b : row.initial) flags.emplace_back(b);
        // Pointers are taken once the vector is full, since growth would move the flags and leave
        // earlier pointers dangling.
        std::vector<ValueObservable<bool>*> list;
        for (auto& f : flags) list.push_back(&f);
        int runs = 0;
        std::vector<int> firedAt;
        Extensions::WhenAll(list, [&] { ++runs; });
        EXPECT_EQ(runs, 0);
        for (size_t i = 0; i < row.assignments.size(); ++i) {
            int before = runs;
            flags[static_cast<size_t>(row.assignments[i].first)].SetValue(row.assignments[i].second);
            // Comparing the count before and after one assignment ties each run to its position,
            // counted from 1.
            if (runs != before) firedAt.push_back(static_cast<int>(i) + 1);
        }
        EXPECT_EQ(firedAt, row.firesAt);
    }
    std::vector<ValueObservable<bool>*> empty;
    int runs = 0;
    Extensions::WhenAll(empty, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
}

TEST_F(ObservableTest, WhenEqualFiresAtEveryMatchingAssignmentButNotAtSubscription) {
    ValueObservable<int> v(5);
    int runs = 0;
    // The value is already 5, yet nothing runs until the next assignment.
    Extensions::WhenEqual(v, 5, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    std::vector<int> after;
    for (int value : {5, 5, 3, 5, 4}) {
        v.SetValue(value);
        after.push_back(runs);
    }
    // Running totals after 5, 5, 3, 5, 4: the repeated 5 counts again, while 3 and 4 leave the
    // total alone.
    EXPECT_EQ(after, (std::vector<int>{1, 2, 2, 3, 3}));
}
