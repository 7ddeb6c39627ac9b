// The merge of one game's changes over what other games stored: nothing earned in one game is lost
// to another's save.
#include "engine/io/PrefsMerge.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using engine::PrefsMerge;
using Entries = PrefsMerge::Entries;
using Rule = PrefsMerge::Rule;

namespace {

// A key with no rule here, such as "name" in the tests below, is last-written: a changed value
// replaces the stored one.
PrefsMerge Rules() {
    PrefsMerge m;
    m.SetRule("coins", Rule::Difference);
    m.SetRule("level", Rule::Larger);
    return m;
}

}  // namespace

TEST(PrefsMerge, EachRuleOnAChangedKey) {
    struct Case {
        const char* what;
        // The store as it stands at the save, this game's values at its previous sync, its values
        // now, and what the store must hold afterwards.
        Entries stored, base, current, expected;
    };
    // Difference gives stored + (current - base), with an absent key as 0: 160 + (70 - 100) = 130,
    // and 0 + (110 - 100) = 10. The two range rows overflow an int if summed plainly, so the
    // result is clamped: INT_MIN + (0 - INT_MAX) stays INT_MIN.
    const Case cases[] = {
        {"coins earned in both games add up",
         {{"coins", 160}},
         {{"coins", 100}},
         {{"coins", 160}},
         {{"coins", 220}}},
        {"a spending subtracts from the other's earning",
         {{"coins", 160}},
         {{"coins", 100}},
         {{"coins", 70}},
         {{"coins", 130}}},
        {"a new key of this game adds to the stored one",
         {{"coins", 40}},
         {},
         {{"coins", 60}},
         {{"coins", 100}}},
        {"a stored key another game deleted counts as 0",
         {},
         {{"coins", 100}},
         {{"coins", 110}},
         {{"coins", 10}}},
        {"the sum stays inside the int range",
         {{"coins", INT_MAX - 5}},
         {{"coins", 0}},
         {{"coins", 100}},
         {{"coins", INT_MAX}}},
        {"the difference stays inside the int range",
         {{"coins", INT_MIN}},
         {{"coins", INT_MAX}},
         {{"coins", 0}},
         {{"coins", INT_MIN}}},
        {"a counter keeps the larger", {{"level", 9}}, {{"level", 4}}, {{"level", 5}}, {{"level", 9}}},
        {"a counter grows", {{"level", 4}}, {{"level", 4}}, {{"level", 5}}, {{"level", 5}}},
        {"a counter absent from the store takes this game's",
         {},
         {{"level", 4}},
         {{"level", 5}},
         {{"level", 5}}},
        {"other keys are last-written", {{"name", "B"}}, {{"name", "A"}}, {{"name", "C"}}, {{"name", "C"}}},
        {"a type that is not an int is last-written",
         {{"coins", 1.5f}},
         {{"coins", 100}},
         {{"coins", 110}},
         {{"coins", 110}}},
        {"a key this game deleted goes", {{"coins", 160}, {"x", 1}}, {{"coins", 100}}, {}, {{"x", 1}}},
    };
    const PrefsMerge rules = Rules();
    for (const Case& c : cases) EXPECT_EQ(rules.Merge(c.stored, c.base, c.current), c.expected) << c.what;
}

TEST(PrefsMerge, WhatThisGameDidNotChangeKeepsWhatIsStored) {
    // NaN never equals itself, so a plain == would take the untouched "nan" for a change and write
    // it over the stored 2.0f.
    const Entries base{{"coins", 100}, {"level", 3}, {"name", "A"}, {"nan", std::nanf("")}};
    const Entries stored{{"coins", 250}, {"level", 7}, {"name", "B"}, {"nan", 2.0f}, {"new", 1}};
    // Passing base as current as well means no key changed; "new", which this game never saw, must
    // survive too.
    EXPECT_EQ(Rules().Merge(stored, base, base), stored);
    EXPECT_EQ(Rules().Merge({}, base, base), Entries{}) << "keys another game deleted stay deleted";
}

TEST(PrefsMerge, AKeySetOutrightTakesThisGamesValue) {
    const Entries stored{{"coins", 250}, {"level", 9}};
    const Entries base{{"coins", 500}, {"level", 2}};
    // Keys listed here bypass their rules: by the rules alone the unchanged coins would stay 250
    // and level 9, not become 500 and 2.
    const PrefsMerge::Keys absolute{"coins", "level"};
    EXPECT_EQ(Rules().Merge(stored, base, base, absolute), base) << "even when it equals the base";
    EXPECT_EQ(Rules().Merge(stored, base, {}, absolute), Entries{}) << "an absent value deletes the key";
}

TEST(PrefsMerge, TwoGamesEarningInTurnsEndWithBothEarnings) {
    // Each game starts from 100, earns and buys, and saves in turn: the merge of each save is
    // what the store holds after it, and each game's base is its own values after its save.
    const PrefsMerge rules = Rules();
    Entries stored{{"coins", 100}, {"level", 1}};
    Entries a = stored, aBase = stored, b = stored, bBase = stored;
    // The base becomes the game's own values, not the merged store. With the store as base, a's
    // second save would leave base 270 against its own 220, and its next earning would count as
    // 280 - 270 = 10 instead of 60.
    auto save = [&](Entries& game, Entries& base) {
        stored = rules.Merge(stored, base, game);
        base = game;
    };
    for (int round = 0; round < 3; ++round) {
        a["coins"] = std::get<int>(a["coins"]) + 60;
        save(a, aBase);
        b["coins"] = std::get<int>(b["coins"]) + 60 - 10;
        // Only b raises the level, so a's stale 1 must not pull the stored value back when a
        // saves.
        b["level"] = std::get<int>(b["level"]) + 1;
        save(b, bBase);
    }
    EXPECT_EQ(stored, (Entries{{"coins", 100 + 3 * 60 + 3 * 50}, {"level", 4}}));
}
