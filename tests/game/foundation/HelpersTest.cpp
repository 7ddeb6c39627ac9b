// Extensions, CMath, ReadOnlyDictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <source_location>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/foundation/CMath.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/NotSupportedException.h"
#include "game/foundation/ReadOnlyDictionary.h"
#include "tests/support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;

// ---- Vectors

TEST(Extensions, VectorReshaping) {
    const Vector3 v(1, 2, 3);
    // By default the flat vector takes x and z, dropping the height y. Passing false takes x and y
    // instead.
    EXPECT_EQ(Extensions::ToVector2(v), Vector2(1, 3));
    EXPECT_EQ(Extensions::ToVector2(v, false), Vector2(1, 2));
    EXPECT_EQ(Extensions::ToVector3(Vector2(4, 5)), Vector3(4, 5, 0));
    EXPECT_EQ(Extensions::ToVector3(Vector2(4, 5), 6), Vector3(4, 5, 6));
    // The reverse for the ground plane: the second component goes to z, and the optional argument
    // fills y.
    EXPECT_EQ(Extensions::ToVector3Z(Vector2(4, 5)), Vector3(4, 0, 5));
    EXPECT_EQ(Extensions::ToVector3Z(Vector2(4, 5), 7), Vector3(4, 7, 5));
    EXPECT_EQ(Extensions::SwapXZ(v), Vector3(3, 2, 1));
    EXPECT_EQ(Extensions::SwapXY(v), Vector3(2, 1, 3));
    EXPECT_EQ(Extensions::SwapYZ(v), Vector3(1, 3, 2));
    // Without a value the chosen component becomes 0, and the other two are kept.
    EXPECT_EQ(Extensions::ChangeX(v), Vector3(0, 2, 3));
    EXPECT_EQ(Extensions::ChangeX(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(Extensions::ChangeY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(Extensions::ChangeZ(v, 9), Vector3(1, 2, 9));
    EXPECT_EQ(Extensions::ChangeZ(v), Vector3(1, 2, 0));
}

// ---- Numbers and colours

TEST(Extensions, RoundSingedRoundsTowardZero) {
    // The fraction is cut off, so 2.7 gives 2 and -2.7 gives -2. 1e10 does not fit in an int and
    // stops at the largest one, where a plain cast would be undefined.
    const std::vector<std::pair<float, int>> rows = {{2.7f, 2},   {-2.7f, -2},         {0.0f, 0},
                                                     {-0.5f, 0},  {0.5f, 0},           {3.0f, 3},
                                                     {-3.0f, -3}, {1e10f, 2147483647}, {-0.0f, 0}};
    for (auto [in, out] : rows) EXPECT_EQ(Extensions::RoundSinged(in), out) << in;
}

TEST(Extensions, ToHexPacksChannelsAsARGB) {
    std::int32_t red = Extensions::ToHex(Color(1, 0, 0, 1));
    // The bytes are picked out as unsigned, because shifting a negative number right would fill
    // the top with sign bits.
    auto bits = static_cast<std::uint32_t>(red);
    EXPECT_EQ(bits >> 24, 255u);
    EXPECT_EQ((bits >> 16) & 0xFF, 255u);
    EXPECT_EQ((bits >> 8) & 0xFF, 0u);
    EXPECT_EQ(bits & 0xFF, 0u);
    EXPECT_LT(red, 0) << "negative as a signed 32-bit integer";
    EXPECT_EQ(Extensions::ToHex(Color(0, 0, 0, 0)), 0);
    // Each channel is 0.5 x 255 = 127.5, cut to 127. Alpha 0 leaves the top byte empty.
    EXPECT_EQ(Extensions::ToHex(Color(0.5f, 0.5f, 0.5f, 0.0f)), 127 * 65536 + 127 * 256 + 127) << "truncated";
    // Nothing is clamped: 2 x 255 = 510 is 0x1FE, so blue holds 0xFE and green gains 1.
    EXPECT_EQ(Extensions::ToHex(Color(0, 0, 2, 0)), 510) << "a channel above 1 carries into the next byte";
    EXPECT_EQ(static_cast<std::uint32_t>(Extensions::ToHex(Color(1, 1, 1, 1))), 0xFFFFFFFFu);
}

TEST(Extensions, ToColorUnpacksBytesWithoutScaling) {
    // The bytes FF, 80 and 40 come out as 255, 128 and 64, not as fractions of 1. ToColor
    // therefore does not undo ToHex.
    Color c = Extensions::ToColor(static_cast<std::int32_t>(0x00FF8040u));
    EXPECT_EQ(c.r, 255.0f);
    EXPECT_EQ(c.g, 128.0f);
    EXPECT_EQ(c.b, 64.0f);
    EXPECT_EQ(c.a, 0.0f);
    Color opaque = Extensions::ToColor(static_cast<std::int32_t>(0xFF010203u));
    // A signed shift would give -1 here instead of 255.
    EXPECT_EQ(opaque.a, 255.0f) << "alpha taken unsigned";
    EXPECT_EQ(opaque.r, 1.0f);
    EXPECT_EQ(opaque.g, 2.0f);
    EXPECT_EQ(opaque.b, 3.0f);
}

// ---- Collections

TEST(Extensions, GetReturnsTheEmptyValueForAMissingKey) {
    std::map<std::string, int> counts{{"a", 3}};
    EXPECT_EQ(Extensions::Get(counts, std::string("a")), 3);
    // A missing key gives the value type's empty value: 0 for a number, an empty text, or null for
    // a pointer. A stored 0 therefore cannot be told from a missing key.
    EXPECT_EQ(Extensions::Get(counts, std::string("missing")), 0);
    std::unordered_map<int, std::string> names{{1, "one"}};
    EXPECT_EQ(Extensions::Get(names, 2), "");
    int x = 0;
    std::map<int, int*> pointers{{1, &x}};
    EXPECT_EQ(Extensions::Get(pointers, 5), nullptr);
    EXPECT_EQ(Extensions::Get(pointers, 1), &x);
}

TEST(Extensions, RandomPicksOnAnEmptyCollectionFail) {
    std::vector<int> empty;
    // An empty collection has no valid index to return, so both picks throw.
    EXPECT_THROW(Extensions::GetRandom(empty), std::out_of_range);
    EXPECT_THROW(Extensions::GetRandomValue(empty), std::out_of_range);
}

TEST(Extensions, RandomPicksStayInRangeAndMatchTheirIndex) {
    // A fixed seed makes the draws the same on every run.
    engine::Random::InitState(11);
    std::vector<std::string> items{"a", "b", "c", "d"};
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        auto [index, element] = Extensions::GetRandom(items);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        EXPECT_EQ(element, items[static_cast<size_t>(index)]);
        seen.insert(index);
        auto value = Extensions::GetRandomValue(items);
        EXPECT_NE(std::find(items.begin(), items.end(), value), items.end());
    }
    // With 400 draws over four items, a missing index points to a wrong range, such as one that
    // never reaches the last item.
    EXPECT_EQ(seen.size(), 4u);
}

TEST(Extensions, GetRandomIndexNeverReturnsAnExcludedIndex) {
    engine::Random::InitState(5);
    std::vector<int> items(6);
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) {
        // Excluding 0, 2 and 5 from six items leaves exactly 1, 3 and 4. The set checks that each
        // of them can still come up.
        int index = Extensions::GetRandomIndex(items, {0, 2, 5});
        ASSERT_TRUE(index == 1 || index == 3 || index == 4) << index;
        seen.insert(index);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 3, 4}));
    int single = Extensions::GetRandomIndex(items, {});
    EXPECT_GE(single, 0);
    EXPECT_LT(single, 6);
}

TEST(Extensions, GetRandomIndexWithEveryIndexExcludedLogsInsteadOfLooping) {
    // Keeps the expected error off the console during the call. The listener still receives it,
    // and the level is put back afterwards for later tests.
    engine::Debug::SetStderrLevel(engine::LogType::Exception);
    std::vector<std::string> errors;
    engine::Connection listener =
        engine::Debug::AddListener([&](engine::LogType t, const std::string& m, const std::string&) {
            if (t == engine::LogType::Error) errors.push_back(m);
        });
    // Both indices of a two-item list are excluded, so drawing until a free one appears would
    // never end. The result is -1, which callers must not use as an index.
    EXPECT_EQ(Extensions::GetRandomIndex(std::vector<int>(2), {0, 1}), -1);
    // The callback refers to the local list of errors, so it is detached while that list still
    // exists.
    listener.Disconnect();
    engine::Debug::SetStderrLevel(engine::LogType::Log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("excluded"), std::string::npos);
}

TEST(Extensions, GetRandomCollectionDrawsDistinctIndices) {
    engine::Random::InitState(3);
    std::vector<char> items{'x', 'y', 'z'};
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 60; ++round) {
        // Asking for five out of three gives all three, each once, with no padding or failure.
        auto picked = Extensions::GetRandomCollection(items, 5);
        ASSERT_EQ(picked.size(), 3u);
        std::vector<int> indices;
        for (auto& [index, element] : picked) {
            EXPECT_EQ(element, items[static_cast<size_t>(index)]);
            indices.push_back(index);
        }
        // Stored before sorting, since it is the drawn order that should vary from round to round.
        orders.insert(indices);
        std::sort(indices.begin(), indices.end());
        // Once sorted, the indices must be 0, 1 and 2, which rules out both repeats and gaps.
        EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
    }
    EXPECT_GT(orders.size(), 1u) << "in a random order";
    EXPECT_EQ(Extensions::GetRandomCollection(items, 2).size(), 2u);
    EXPECT_TRUE(Extensions::GetRandomCollection(items, 0).empty());
    EXPECT_TRUE(Extensions::GetRandomCollection(std::vector<int>{}, 3).empty());
}

TEST(Extensions, GetRandomCollectionFollowsTheDrawOrder) {
    // The same seed replays the same draws: position k is taken from the indices still left.
    engine::Random::InitState(42);
    std::vector<int> draws;
    // The upper bound is exclusive and shrinks by one per draw, so each draw is a position among
    // the indices still left.
    for (int left = 4; left > 0; --left) draws.push_back(engine::Random::Range(0, left));
    std::vector<int> remaining{0, 1, 2, 3}, expected;
    for (int d : draws) {
        // With draws 2, 0, 1, 0 the picks would be 2, 0, 3, 1: after 2 is removed the list is 0,
        // 1, 3, then 1, 3, then 1.
        expected.push_back(remaining[static_cast<size_t>(d)]);
        remaining.erase(remaining.begin() + d);
    }
    // Seeding again restarts the same sequence. One extra or reordered draw inside
    // GetRandomCollection would make the results differ.
    engine::Random::InitState(42);
    auto picked = Extensions::GetRandomCollection(std::vector<int>{10, 11, 12, 13}, 4);
    std::vector<int> got;
    for (auto& p : picked) got.push_back(p.first);
    EXPECT_EQ(got, expected);
}

// ---- Transforms

namespace {
// root
//   a
//     x
//       target (deep)
//     y
//   target (shallow)
//   b
struct Tree {
    // The pointers belong to objects in the current world, so a TestWorld has to be created before
    // a Tree and outlive it. Two nodes share the name "target" at different depths, to tell search
    // orders apart.
    engine::Transform *root, *a, *x, *deep, *y, *shallow, *b;
    Tree() {
        auto make = [](const char* name, engine::Transform* parent) {
            return engine::GameObject::Create(name, parent)->transform();
        };
        // Creation order sets sibling order, so the root's children are a, target, b. The
        // traversal tests depend on this.
        root = make("root", nullptr);
        a = make("a", root);
        x = make("x", a);
        deep = make("target", x);
        y = make("y", a);
        shallow = make("target", root);
        b = make("b", root);
    }
};
}  // namespace

TEST(Extensions, RecursiveFindChildSearchesDepthFirstInPreOrder) {
    TestWorld w;
    Tree t;
    // The search goes down through a and x before it looks at the root's second child, so the
    // deeper node wins.
    EXPECT_EQ(Extensions::RecursiveFindChild(t.root, "target"), t.deep)
        << "the first met in pre-order, not the shallowest";
    EXPECT_EQ(Extensions::RecursiveFindChild(t.root, "y"), t.y);
    EXPECT_EQ(Extensions::RecursiveFindChild(t.root, "root"), nullptr) << "the parent itself is not tested";
    EXPECT_EQ(Extensions::RecursiveFindChild(t.root, "none"), nullptr);
    EXPECT_EQ(Extensions::RecursiveFindChild(t.root, "Target"), nullptr) << "exact names";
}

TEST(Extensions, RecursiveIterateChildesVisitsEveryDescendantInPreOrder) {
    TestWorld w;
    Tree t;
    std::vector<engine::Transform*> visited;
    // The starting transform is not passed to the callback, only what lies below it.
    Extensions::RecursiveIterateChildes(t.root, [&](engine::Transform* c) { visited.push_back(c); });
    EXPECT_EQ(visited, (std::vector<engine::Transform*>{t.a, t.x, t.deep, t.y, t.shallow, t.b}));
}

TEST(Extensions, IterateChildesAndGetChildesSeeDirectChildren) {
    TestWorld w;
    Tree t;
    std::vector<std::pair<engine::Transform*, int>> seen;
    Extensions::IterateChildes(t.root, [&](engine::Transform* c, int i) { seen.emplace_back(c, i); });
    EXPECT_EQ(seen, (std::vector<std::pair<engine::Transform*, int>>{{t.a, 0}, {t.shallow, 1}, {t.b, 2}}));
    // The deeper nodes x, y and the other target are absent.
    EXPECT_EQ(Extensions::GetChildes(t.root), (std::vector<engine::Transform*>{t.a, t.shallow, t.b}));
    EXPECT_TRUE(Extensions::GetChildes(t.b).empty());
    // The count is read anew at each step: a child added during the walk is visited too.
    int visits = 0;
    Extensions::IterateChildes(t.root, [&](engine::Transform*, int i) {
        ++visits;
        // Adding only on the first visit keeps the walk finite: three children plus one late one
        // make four visits.
        if (i == 0) engine::GameObject::Create("late", t.root);
    });
    EXPECT_EQ(visits, 4);
}

// ---- Time

TEST(Extensions, SecGivesWholeMilliseconds) {
    using std::chrono::milliseconds;
    EXPECT_EQ(Extensions::sec(1), milliseconds(1000));
    EXPECT_EQ(Extensions::sec(0), milliseconds(0));
    // As a float, 0.3 is slightly off, so the product is not exactly 300. Rounding absorbs the
    // difference.
    EXPECT_EQ(Extensions::sec(0.3f), milliseconds(300));
    EXPECT_EQ(Extensions::sec(2.5), milliseconds(2500));
    // 0.4 ms rounds down to nothing, while the half millisecond on the next line rounds up to 1.
    EXPECT_EQ(Extensions::sec(0.0004), milliseconds(0));
    EXPECT_EQ(Extensions::sec(0.0005), milliseconds(1));
    EXPECT_EQ(Extensions::sec(-1.25f), milliseconds(-1250));
}

namespace helpers_test {
struct Tracker {
    // A default argument is evaluated where the function is called, so the location describes the
    // caller and not Report itself. Moving current() into the body would name Tracker every time.
    std::string Report(std::source_location from = std::source_location::current()) {
        return Extensions::NameOfCallingClass(from);
    }
};
struct Caller {
    std::string FromMethod() { return Tracker().Report(); }
    std::string FromLambda() {
        // The location inside a lambda names the lambda's own function, and the enclosing class
        // has to be recovered from that text.
        auto f = [] { return Tracker().Report(); };
        return f();
    }
};
template <class T>
struct Generic {
    // The compiler's text names the template parameter, so the expected result is Generic<T> and
    // not Generic<int>.
    std::string FromTemplate() { return Tracker().Report(); }
};
std::string FromFree() {
    return Tracker().Report();
}
}  // namespace helpers_test

// Stands outside any namespace, to cover a caller that has no scope to report.
std::string FromGlobal() {
    return helpers_test::Tracker().Report();
}

TEST(Extensions, NameOfCallingClassNamesTheCallersScope) {
    EXPECT_EQ(helpers_test::Caller().FromMethod(), "helpers_test::Caller");
    EXPECT_EQ(helpers_test::Caller().FromLambda(), "helpers_test::Caller");
    EXPECT_EQ(helpers_test::Generic<int>().FromTemplate(), "helpers_test::Generic<T>");
    EXPECT_EQ(helpers_test::FromFree(), "helpers_test")
        << "a namespace: C++ cannot tell it from a class by name";
    EXPECT_EQ(FromGlobal(), "FromGlobal") << "no declaring scope: the function's own name";
}

TEST(Extensions, ScopeOfFunctionSignature) {
    // Pairs of a compiler-style signature and the scope expected from it. They cover spaces and
    // commas inside template arguments, operators whose names contain symbols, spaces or
    // parentheses, constructors without a return type, lambda suffixes, and a parameter that has
    // parentheses of its own. An empty text gives an empty result.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"void game::Menus::GUIManager::Open(bool)", "game::Menus::GUIManager"},
        {"static void game::X::S()", "game::X"},
        {"std::map<int, int> game::X::M()", "game::X"},
        {"bool game::X::operator<(const game::X&) const", "game::X"},
        {"void game::X::operator()()", "game::X"},
        {"game::X::operator bool() const", "game::X"},
        {"game::X::X()", "game::X"},
        {"game::X::~X()", "game::X"},
        {"void game::H<T>::X() [with T = int]", "game::H<T>"},
        {"void game::H<std::pair<int, int> >::X()", "game::H<std::pair<int, int> >"},
        {"game::X::Call()::<lambda()>", "game::X"},
        {"void {anonymous}::A::B()", "{anonymous}::A"},
        {"int main()", "main"},
        {"void Free(int (*)(int))", "Free"},
        {"", ""},
    };
    for (auto& [in, out] : rows) EXPECT_EQ(Extensions::ScopeOfFunctionSignature(in), out) << in;
}

// ---- CMath

TEST(CMath, DigitsHoldTheTextsZeroToHundred) {
    EXPECT_EQ(CMath::Digits[0], "0");
    EXPECT_EQ(CMath::Digits[7], "7");
    EXPECT_EQ(CMath::Digits[42], "42");
    EXPECT_EQ(CMath::Digits[100], "100");
    // Both ends count, so there are 101 texts and 100 is the last valid index.
    EXPECT_EQ(CMath::Digits.size(), 101);
    EXPECT_THROW(CMath::Digits[101], std::out_of_range) << "there is no element 101";
    // A negative index is refused as well, not turned into a huge unsigned one or read from before
    // the start.
    EXPECT_THROW(CMath::Digits[-1], std::out_of_range);
    int i = 0;
    // The counter moves once per element, so the check after the loop also proves that iteration
    // covers all 101 texts.
    for (const std::string& text : CMath::Digits) EXPECT_EQ(text, std::to_string(i++));
    EXPECT_EQ(i, 101);
}

TEST(CMath, NamedVectors) {
    EXPECT_EQ(CMath::Up2, Vector2(0, 1));
    EXPECT_EQ(CMath::Down2, Vector2(0, -1));
    EXPECT_EQ(CMath::Left2, Vector2(-1, 0));
    EXPECT_EQ(CMath::Right2, Vector2(1, 0));
    EXPECT_EQ(CMath::Zero2, Vector2(0, 0));
    EXPECT_EQ(CMath::One2, Vector2(1, 1));
    EXPECT_EQ(CMath::Up, Vector3(0, 1, 0));
    EXPECT_EQ(CMath::Down, Vector3(0, -1, 0));
    EXPECT_EQ(CMath::Left, Vector3(-1, 0, 0));
    EXPECT_EQ(CMath::Right, Vector3(1, 0, 0));
    // Forward is +z with y as up, so the ground plane is x and z.
    EXPECT_EQ(CMath::Forward, Vector3(0, 0, 1));
    EXPECT_EQ(CMath::Back, Vector3(0, 0, -1));
    EXPECT_EQ(CMath::Zero, Vector3(0, 0, 0));
    EXPECT_EQ(CMath::One, Vector3(1, 1, 1));
}

// ---- ReadOnlyDictionary

TEST(ReadOnlyDictionary, ReadsPassThroughToTheWrappedDictionary) {
    std::map<std::string, int> backing{{"a", 1}, {"b", 2}};
    // The view refers to the map and does not copy it, so the map must outlive the view.
    ReadOnlyDictionary<std::string, int> view(backing);
    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_EQ(view.Count(), 2);
    EXPECT_TRUE(view.ContainsKey("a"));
    EXPECT_FALSE(view.ContainsKey("z"));
    EXPECT_EQ(view["b"], 2);
    // Unlike std::map, indexing a missing key throws and does not insert it.
    EXPECT_THROW(view["z"], std::out_of_range);
    int out = 0;
    EXPECT_TRUE(view.TryGetValue("a", out));
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(view.TryGetValue("z", out));
    EXPECT_TRUE(view.Contains({"a", 1}));
    // The key exists but with another value: Contains compares the whole pair, ContainsKey only
    // the key.
    EXPECT_FALSE(view.Contains({"a", 2}));
    // Keys and values follow the order of the wrapped map, here sorted by key, so the two lists
    // match position by position.
    EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(view.Values(), (std::vector<int>{1, 2}));
    std::vector<std::pair<std::string, int>> array(4);
    // The second argument is the first slot to write. Two pairs starting at 1 fill slots 1 and 2
    // of the four.
    view.CopyTo(array, 1);
    EXPECT_EQ(array[1], (std::pair<std::string, int>{"a", 1}));
    EXPECT_EQ(array[2], (std::pair<std::string, int>{"b", 2}));
    // Starting at 3 would need slots 3 and 4, but 3 is the last one.
    EXPECT_THROW(view.CopyTo(array, 3), std::out_of_range);
    EXPECT_THROW(view.CopyTo(array, -1), std::out_of_range);
    int sum = 0;
    for (const auto& [k, v] : view) sum += v;
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(Extensions::Get(view, std::string("b")), 2);
    backing["c"] = 3;  // changes through the original show through
    EXPECT_EQ(view.Count(), 3);
    EXPECT_EQ(view["c"], 3);
}

TEST(ReadOnlyDictionary, EveryChangeFailsAndChangesNothing) {
    std::map<std::string, int> backing{{"a", 1}};
    ReadOnlyDictionary<std::string, int> view(backing);
    // Each row wraps one changing call, so a single loop can apply the same checks to all of them.
    // The name is only for failure messages.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"Add(key, value)", [&] { view.Add("b", 2); }},
        {"Add(pair)",
         [&] {
             // The spelled-out pair type selects the overload with one argument, which is separate
             // from the one taking key and value.
             view.Add(std::pair<std::string, int>{"b", 2});
         }},
        {"indexer set", [&] { view.Set("a", 5); }},
        {"Remove(key)", [&] { view.Remove("a"); }},
        {"Remove(pair)",
         [&] {
             view.Remove(std::pair<std::string, int>{"a", 1});
         }},
        {"Clear", [&] { view.Clear(); }},
    };
    for (auto& [name, change] : changes) {
        try {
            change();
            // Reached only if the call returned normally. It records the failure without leaving
            // the loop, so the remaining calls are still tried.
            ADD_FAILURE() << name << " did not fail";
        } catch (const NotSupportedException& e) {
            // An exception of another type is not caught here and fails the test on its own.
            EXPECT_STREQ(e.what(), "This dictionary is read-only") << name;
        }
        // Compared with the starting content after every call, since a method could alter the map
        // first and throw afterwards.
        EXPECT_EQ(backing, (std::map<std::string, int>{{"a", 1}})) << name;
    }
}
