#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::CallLog;
using testing_support::CallRecorder;

namespace {

// A scene whose objects spawn, destroy and reparent each other at random: the hook order it
// produces is the trace of a run.
// GCC 12 at -O3 sees an overlapping copy in the inlined std::string insert of "text" + std::string;
// there is none (a false positive of that compiler).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::vector<std::string> Trace(std::uint32_t seed) {
    testing_support::TestWorld w;
    Random::InitState(seed);
    int made = 0;
    Prefab child{"child", [&](Transform* parent) {
                     auto* go = GameObject::Create("c" + std::to_string(made++), parent);
                     go->AddComponent<CallRecorder>();
                     return go;
                 }};
    w.LoadScene([&] {
        for (int i = 0; i < 4; ++i) {
            auto* spawner = GameObject::Create("s" + std::to_string(i))->AddComponent<CallRecorder>();
            spawner->onUpdate = [&, spawner] {
                if (Random::Range(0, 3) == 0) Object::Instantiate(child, spawner->transform());
                if (spawner->transform()->childCount() > 0 && Random::value() < 0.3f)
                    Object::Destroy(spawner->transform()
                                        ->GetChild(Random::Range(0, spawner->transform()->childCount()))
                                        ->gameObject());
            };
        }
    });
    w.Step(60);
    return CallLog::calls();
}
#pragma GCC diagnostic pop

}  // namespace

TEST(Determinism, SameSeedSameCallsInTheSameOrder) {
    auto a = Trace(7);
    auto b = Trace(7);
    EXPECT_GT(a.size(), 500u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Trace(8));
}
