#include <gtest/gtest.h>

#include <set>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/platform/InputScript.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(Random, RangesAndSeeding) {
    Random::InitState(42);
    std::set<int> seen;
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::value();
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(Input, TouchPhasesAcrossFramesAndBrokenSequences) {
    TestWorld w;
    w.LoadScene([] {});
    w.TouchDown(0, Vector2(10, 20));
    w.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    w.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    w.TouchDown(0, Vector2(15, 20));  // a duplicate down is a move
    w.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    w.TouchUp(3, Vector2(0, 0));  // unknown finger: ignored
    w.TouchUp(0, Vector2(15, 20));
    w.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    w.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputScript, ParsesAndReportsBadLines) {
    TestWorld w;
    auto s = InputScript::Parse(
        "# comment\n0.5 down 0 1 2\nzz down\n0.7 key Space down\n0.6 fly 1\n"
        "0.8 mouse up 3 4\n0.9 mouse fly 3 4\n",
        "demo.txt");
    ASSERT_EQ(s.events().size(), 3u);
    EXPECT_EQ(s.events()[1].key, KeyCode::Space);
    EXPECT_EQ(s.events()[2].kind, InputScript::Event::Kind::MouseUp);
    EXPECT_EQ(s.events()[2].position, Vector2(3, 4));
    EXPECT_TRUE(w.Logged("demo.txt:3"));
    EXPECT_TRUE(w.Logged("demo.txt:5"));
    EXPECT_TRUE(w.Logged("demo.txt:7"));
}

TEST(Debug, ListenersSeeEveryLevelWithContext) {
    TestWorld w;
    w.LoadScene([] {});
    w.Step();
    auto* go = GameObject::Create("ctx");
    std::vector<std::string> got;
    Connection listener = Debug::AddListener([&](LogType t, const std::string& m, const std::string& c) {
        got.push_back(std::to_string(static_cast<int>(t)) + m + c);
    });
    Debug::Log("a", go);
    Debug::LogError("b");
    listener.Disconnect();
    Debug::LogWarning("c");
    EXPECT_EQ(got, (std::vector<std::string>{"0actx", "2b"}));
}
