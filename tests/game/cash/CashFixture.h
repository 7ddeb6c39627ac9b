/*
 * Builds one racer whose pile stands on a single anchor, and feeds it by calling the stack's
 * trigger handler directly. Bills and gates are created on demand and take effect when a test
 * hands over their collider, so most tests need neither movement nor physics. SetUp steps one
 * frame and then starts adding up the amounts the stack reports as removed.
 */
#pragma once
// A racer with a cash stack on an empty headless scene, and bills and gates to give it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/cash/CashArt.h"
#include "game/cash/CashGate.h"
#include "game/cash/ObjectMovement.h"
#include "game/cash/StackCash.h"
#include "tests/support/TestWorld.h"

namespace cash_test {

using namespace game;

// Stands in for the racer's vehicle switcher.
class FakeDriver : public engine::Component, public ICarDriver {
public:
    // Tests flip this between touches to put the racer into a car or back on foot.
    bool car = false;
    bool IsCar() const override { return car; }
};

struct CashFixture : ::testing::Test {
    testing_support::TestWorld world;
    GameObject* racer = nullptr;
    StackCash* stack = nullptr;
    FakeDriver* driver = nullptr;
    Transform* anchor = nullptr;
    // The sum of the amounts reported, not the number of reports. Tests that run several cases set
    // it back to 0 themselves.
    int deleted = 0;

    void SetUp() override {
        world.LoadScene([this] {
            racer = GameObject::Create("Racer");
            driver = racer->AddComponent<FakeDriver>();
            stack = racer->AddComponent<StackCash>();
            anchor = GameObject::Create("Anchor", racer->transform())->transform();
            anchor->SetLocalPosition({0.0f, 1.0f, -0.3f});
            stack->pointsSpawn = {Ref<Transform>(anchor)};
            stack->oneCash = CashArt::BillPrefab();
            stack->fallingVFX = Ref<GameObject>(CashArt::CreateTrail(racer->transform()));
            stack->offset = 0.1f;
        });
        world.Step();
        stack->DeleteMoney.Subscribe(Action<int>::Tied(stack, [this](int n) { deleted += n; }));
    }

    GameObject* Bill(Vector3 at = {0.0f, 0.0f, 0.0f}) {
        GameObject* bill = Object::Instantiate(CashArt::BillPrefab());
        bill->transform()->SetPosition(at);
        return bill;
    }
    // Lays `n` bills picked up from the track.
    void Give(int n) {
        // Bills pass through the normal pick-up, so its rules hold: in a car, or with the pile at
        // its cap, nothing is added.
        for (int i = 0; i < n; ++i) Touch(*Bill()->GetComponent<engine::Collider>());
    }
    // The value is stored as given, negative or zero included, so tests can try values that a
    // level file may refuse.
    GameObject* Gate(GateEffect effect, int value) {
        auto* gate = GameObject::Create("Gate");
        gate->tag = StackCash::cashGateTag;
        gate->AddComponent<BoxCollider>()->SetIsTrigger(true);
        auto* g = gate->AddComponent<CashGate>();
        g->gateEffect = effect;
        g->value = value;
        return gate;
    }
    void Touch(engine::Collider& other) { stack->OnTriggerEnter(other); }
    void Pass(GameObject* gate) { Touch(*gate->GetComponent<engine::Collider>()); }

    // The height of each bill above the anchor, bottom first.
    std::vector<float> Heights() const {
        std::vector<float> h;
        // Heights are measured from the fixture's anchor, so a test that moves the pile has to
        // point anchor at the new place first.
        for (auto& bill : stack->stack()) h.push_back(bill->transform()->position().y - anchor->position().y);
        return h;
    }
    bool TrailShown() const { return stack->fallingVFX->activeSelf(); }
};

}  // namespace cash_test
