// One fixed physics step of a race: 2 000 static triggers (bills and gates) along a track and
// 20 capsule racers running through them; the time of the contact delivery is reported apart.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kTriggers = 2000;
constexpr int kRacers = 20;
constexpr float kTrackLength = 2000.0f;
constexpr int kRacerLayer = 8, kPickupLayer = 9;

struct Counter : Component {
    long* hits = nullptr;
    void OnTriggerEnter(Collider&) override { ++*hits; }
};

void BM_PhysicsStepRace(benchmark::State& state) {
    testing_support::TestWorld w;
    long hits = 0;
    std::vector<Transform*> racers;
    w.LoadScene([&] {
        Physics::IgnoreLayerCollision(kPickupLayer, kPickupLayer);
        Physics::IgnoreLayerCollision(kRacerLayer, kRacerLayer);
        for (int i = 0; i < kTriggers; ++i) {
            bool gate = i % 40 == 0;
            auto* go = GameObject::Create(gate ? "gate" : "bill");
            go->layer = kPickupLayer;
            float z = kTrackLength * i / kTriggers;
            go->transform()->SetPosition(Vector3(gate ? 0.0f : float(i % 7) - 3.0f, 0.5f, z));
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize(gate ? Vector3(10, 4, 1) : Vector3(0.6f, 0.1f, 1.0f));
            box->SetIsTrigger(true);
            go->AddComponent<Counter>()->hits = &hits;
        }
        for (int i = 0; i < kRacers; ++i) {
            auto* go = GameObject::Create("racer");
            go->layer = kRacerLayer;
            go->transform()->SetPosition(Vector3(float(i % 5) - 2.0f, 1.0f, 3.0f * i));
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.4f);
            capsule->SetHeight(1.8f);
            go->AddComponent<Counter>()->hits = &hits;
            racers.push_back(go->transform());
        }
    });
    w.Step();
    PhysicsWorld& physics = w.engine().Module<PhysicsWorld>();
    const float dt = Time::fixedDeltaTime();
    double deliverSeconds = 0.0;
    long steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRacers; ++i) {  // what the spline followers do between steps
            Vector3 p = racers[i]->position();
            p.z += (40.0f + i) * dt;
            p.x = 3.0f * std::sin(p.z * 0.05f + i);
            if (p.z > kTrackLength) p.z = 0.0f;
            racers[i]->SetPosition(p);
        }
        physics.Simulate();
        auto begin = std::chrono::steady_clock::now();
        physics.DeliverContacts();
        deliverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++steps;
    }
    state.counters["colliders"] = double(physics.colliderCount());
    state.counters["contacts_per_step"] = double(hits) / double(steps);
    state.counters["delivery_us"] = deliverSeconds * 1e6 / double(steps);
}
BENCHMARK(BM_PhysicsStepRace)->Unit(benchmark::kMicrosecond);

}  // namespace
