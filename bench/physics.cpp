// One fixed physics step of a race: 2 000 static triggers (bills and gates) along a track and
// 20 capsule racers running through them; the time of the contact delivery is reported apart.
// The same on one layer with no layer matrix, as the game has it, at 1, 4 and 10 times the colliders
// on the same track; registering 20 000 colliders; a layer-matrix change among them; and a step
// among still triggers alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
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

struct Race {
    testing_support::TestWorld w;
    long hits = 0;
    std::vector<Transform*> racers;

    // `scale` times today's triggers and racers on the same track; `layers` puts pickups and racers
    // on their own layers that ignore themselves.
    Race(int scale, bool layers) {
        w.LoadScene([&] {
            if (layers) {
                Physics::IgnoreLayerCollision(kPickupLayer, kPickupLayer);
                Physics::IgnoreLayerCollision(kRacerLayer, kRacerLayer);
            }
            const int triggers = kTriggers * scale;
            for (int i = 0; i < triggers; ++i) {
                bool gate = i % 40 == 0;
                auto* go = GameObject::Create(gate ? "gate" : "bill");
                if (layers) go->SetLayer(kPickupLayer);
                float z = kTrackLength * static_cast<float>(i) / static_cast<float>(triggers);
                go->transform()->SetPosition(Vector3(gate ? 0.0f : float(i % 7) - 3.0f, 0.5f, z));
                auto* box = go->AddComponent<BoxCollider>();
                box->SetSize(gate ? Vector3(10, 4, 1) : Vector3(0.6f, 0.1f, 1.0f));
                box->SetIsTrigger(true);
                go->AddComponent<Counter>()->hits = &hits;
            }
            for (int i = 0; i < kRacers * scale; ++i) {
                auto* go = GameObject::Create("racer");
                if (layers) go->SetLayer(kRacerLayer);
                go->transform()->SetPosition(Vector3(float(i % 5) - 2.0f, 1.0f, 3.0f * float(i % 600)));
                auto* capsule = go->AddComponent<CapsuleCollider>();
                capsule->SetRadius(0.4f);
                capsule->SetHeight(1.8f);
                go->AddComponent<Counter>()->hits = &hits;
                racers.push_back(go->transform());
            }
        });
        w.Step();
    }

    void Move() {  // what the spline followers do between steps
        const float dt = Time::fixedDeltaTime();
        for (size_t i = 0; i < racers.size(); ++i) {
            Vector3 p = racers[i]->position();
            p.z += (40.0f + static_cast<float>(i % 20)) * dt;
            p.x = 3.0f * std::sin(p.z * 0.05f + static_cast<float>(i));
            if (p.z > kTrackLength) p.z = 0.0f;
            racers[i]->SetPosition(p);
        }
    }
};

void RunRace(benchmark::State& state, bool layers) {
    Race race(static_cast<int>(state.range(0)), layers);
    PhysicsWorld& physics = race.w.engine().Module<PhysicsWorld>();
    for (int i = 0; i < 5; ++i) {  // past the load: still colliders settle in the broadphase
        race.Move();
        physics.FixedStep();
    }
    race.hits = 0;
    double deliverSeconds = 0.0;
    long steps = 0;
    for (auto _ : state) {
        race.Move();
        physics.Simulate();
        auto begin = std::chrono::steady_clock::now();
        physics.DeliverContacts();
        deliverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++steps;
    }
    state.counters["colliders"] = double(physics.colliderCount());
    state.counters["contacts_per_step"] = double(race.hits) / double(steps);
    state.counters["delivery_us"] = deliverSeconds * 1e6 / double(steps);
}

void BM_PhysicsStepRace(benchmark::State& state) {
    RunRace(state, true);
}
void BM_PhysicsStepOneLayer(benchmark::State& state) {
    RunRace(state, false);
}

// Making 20 000 bills (what a level load registers), then unloading them.
void BM_RegisterColliders(benchmark::State& state) {
    testing_support::TestWorld w;
    w.LoadScene([] {});
    w.Step();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            auto* go = GameObject::Create("bill");
            go->transform()->SetPosition(
                Vector3(float(i % 7) - 3.0f, 0.5f, kTrackLength * float(i) / float(n)));
            go->AddComponent<BoxCollider>()->SetIsTrigger(true);
        }
        w.engine().Module<PhysicsWorld>().Simulate();
        w.world().DestroyScene();
    }
    state.counters["colliders"] = n;
}
BENCHMARK(BM_RegisterColliders)->Arg(20000)->Unit(benchmark::kMillisecond);

// A layer pair switched on and off, each followed by a step, among 10 times today's colliders.
void BM_LayerMatrixChange(benchmark::State& state) {
    Race race(10, true);
    PhysicsWorld& physics = race.w.engine().Module<PhysicsWorld>();
    for (int i = 0; i < 5; ++i) physics.FixedStep();
    bool ignore = false;
    for (auto _ : state) {
        ignore = !ignore;
        Physics::IgnoreLayerCollision(3, 4, ignore);
        race.Move();
        physics.Simulate();
        physics.DeliverContacts();
    }
    state.counters["colliders"] = double(physics.colliderCount());
}
BENCHMARK(BM_LayerMatrixChange)->Unit(benchmark::kMillisecond);

// A step with N still bills and gates and one racer at the start: what lying there costs.
void BM_PhysicsStepStillTriggers(benchmark::State& state) {
    testing_support::TestWorld w;
    const int n = static_cast<int>(state.range(0));
    Transform* racer = nullptr;
    w.LoadScene([&] {
        for (int i = 0; i < n; ++i) {
            auto* go = GameObject::Create("bill");
            go->transform()->SetPosition(
                Vector3(float(i % 7) - 3.0f, 0.5f, 10.0f + kTrackLength * float(i) / float(n)));
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize(Vector3(0.6f, 0.1f, 1.0f));
            box->SetIsTrigger(true);
        }
        auto* go = GameObject::Create("racer");
        go->AddComponent<CapsuleCollider>();
        racer = go->transform();
    });
    w.Step();
    PhysicsWorld& physics = w.engine().Module<PhysicsWorld>();
    for (int i = 0; i < 5; ++i) physics.FixedStep();
    float x = 0.0f;
    for (auto _ : state) {
        racer->SetPosition(Vector3(x = -x + 0.01f, 1.0f, 0.0f));
        physics.FixedStep();
    }
    state.counters["colliders"] = double(physics.colliderCount());
}
BENCHMARK(BM_PhysicsStepStillTriggers)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PhysicsStepRace)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepOneLayer)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
