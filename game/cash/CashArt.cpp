/*
 * Builds the objects that show cash: the bill to pick up, the knocked-off bill flying to the
 * player, the burst at its arrival and the falling trail. The first three are prefabs, whose
 * lambdas build the object under the given parent, while the trail is created at once. All of them
 * share one material, and both kinds of bill share one mesh, so a change to either shows on every
 * user of it.
 */
#include "game/cash/CashArt.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/cash/ObjectMovement.h"
#include "game/cash/ScatteredAndTakeMoney.h"
#include "game/cash/StackCash.h"
#include "game/cash/TimerForEffectTakeMoney.h"

namespace game::CashArt {

namespace {
const Vector3 kBillSize{0.6f, 0.05f, 0.32f};
// Taller and wider than the bill, so a runner passing over it takes it.
const Vector3 kPickupSize{0.9f, 1.6f, 0.9f};
}  // namespace

std::shared_ptr<Mesh> BillMesh() {
    static auto mesh = [] {
        auto paper = MeshBuilder::Box(kBillSize, Color::FromBytes(96, 200, 88));
        auto band = MeshBuilder::Box({0.2f, 0.01f, 0.26f}, Color::FromBytes(214, 246, 190));
        // Raises the band by half the paper's thickness, 0.05 × 0.5 = 0.025, to bring it to the
        // upper face; deriving it from kBillSize keeps it there if the thickness changes.
        Matrix4x4 top = glm::translate(Matrix4x4(1.0f), Vector3(0.0f, kBillSize.y * 0.5f, 0.0f));
        return MeshBuilder::Merge({{paper.get(), Matrix4x4(1.0f)}, {band.get(), top}});
    }();
    return mesh;
}

std::shared_ptr<Material> BillMaterial() {
    static auto material = std::make_shared<Material>("Bill", Color::white, true);
    return material;
}

Prefab BillPrefab() {
    return Prefab{"Bill", [](Transform* parent) {
                      auto* bill = GameObject::Create("Bill", parent);
                      bill->tag = StackCash::cashTag;
                      // The look is a child, so it can spin on the track without moving the trigger.
                      auto* look = GameObject::Create("Look", bill->transform());
                      auto* renderer = look->AddComponent<MeshRenderer>();
                      renderer->mesh = BillMesh();
                      renderer->SetSharedMaterial(BillMaterial());
                      auto* trigger = bill->AddComponent<BoxCollider>();
                      trigger->SetSize(kPickupSize);
                      // Half of 1.6 puts the centre at 0.8, so the box reaches from the bill's own
                      // height up to 1.6 instead of lying half below the road.
                      trigger->SetCenter({0.0f, kPickupSize.y * 0.5f, 0.0f});
                      trigger->SetIsTrigger(true);
                      bill->AddComponent<ObjectMovement>();
                      return bill;
                  }};
}

namespace {

// Launch forces for one physics step of a bill of mass 1: about 6 m/s up and up to 2.4 m/s aside.
constexpr float kFlingPower = 40.0f;
// Used once as it stands, whereas kFlingPower is first multiplied by a random whole number for
// each horizontal axis: a draw of -3 gives 3 × 40 = 120 sideways against 300 up.
constexpr float kFlingUp = 300.0f;
constexpr float kScatterTime = 0.6f;  // seconds under physics before homing
// Starting homing speed, faster than any racer, so the bill always catches the player.
constexpr float kHomingSpeed = 14.0f;

Prefab BoomPrefab() {
    return Prefab{"TakeMoneyBoom", [](Transform* parent) {
                      auto* boom = GameObject::Create("TakeMoneyBoom", parent);
                      auto* particles = boom->AddComponent<ParticleSystem>();
                      particles->mesh = MeshBuilder::Box({0.16f, 0.02f, 0.1f}, Color::FromBytes(96, 200, 88));
                      particles->SetSharedMaterial(BillMaterial());
                      particles->loop = false;
                      particles->duration = 0.5f;
                      // With no steady rate and no loop, the burst of 12 at time zero is the whole
                      // effect; a particle's 0.45 seconds end within the duration of 0.5.
                      particles->rateOverTime = 0.0f;
                      particles->bursts = {{0.0f, 12}};
                      particles->startLifetime = 0.45f;
                      particles->startSpeed = 3.0f;
                      particles->coneAngle = 80.0f;
                      boom->AddComponent<TimerForEffectTakeMoney>()->Effect = Ref(particles);
                      return boom;
                  }};
}

}  // namespace

Prefab FlyingBillPrefab() {
    return Prefab{"FlyingBill", [](Transform* parent) {
                      auto* bill = GameObject::Create("FlyingBill", parent);
                      auto* renderer = bill->AddComponent<MeshRenderer>();
                      renderer->mesh = BillMesh();
                      renderer->SetSharedMaterial(BillMaterial());
                      // Left solid, unlike the pick-up's trigger; ScatteredAndTakeMoney switches
                      // it off when homing starts, so it cannot hold the bill back on its way.
                      bill->AddComponent<BoxCollider>()->SetSize(kPickupSize);
                      auto* body = bill->AddComponent<Rigidbody>();
                      // Target, PlayerStack and Money stay unset here and have to be filled in by
                      // the code that spawns the bill: without a Target it never starts homing.
                      auto* flying = bill->AddComponent<ScatteredAndTakeMoney>();
                      flying->body = Ref(body);
                      flying->Boom = BoomPrefab();
                      flying->Power = kFlingPower;
                      flying->PowerUp = kFlingUp;
                      flying->Speed = kHomingSpeed;
                      flying->TimerTake = kScatterTime;
                      return bill;
                  }};
}

GameObject* CreateTrail(Transform* parent) {
    auto* trail = GameObject::Create("FallingMoney", parent);
    auto* effect = GameObject::Create("Particles", trail->transform());
    // Pointing back and down, so the bills tumble off behind the racer.
    effect->transform()->SetLocalEulerAngles({-120.0f, 0.0f, 0.0f});
    auto* particles = effect->AddComponent<ParticleSystem>();
    particles->mesh = MeshBuilder::Box({0.3f, 0.02f, 0.16f}, Color::FromBytes(96, 200, 88));
    particles->SetSharedMaterial(BillMaterial());
    // At this rate an active trail still drops nothing by itself; the code that shows it has to
    // raise the rate.
    particles->rateOverTime = 0.0f;
    particles->startLifetime = 0.9f;
    particles->startSpeed = 1.6f;
    particles->startSize = 1.0f;
    particles->gravity = 6.0f;
    particles->coneAngle = 35.0f;
    particles->maxSpin = 360.0f;
    particles->endSizeFactor = 0.6f;
    // With a life of 0.9 seconds the cap is reached at about 200 / 0.9 = 222 bills a second; a
    // higher rate puts no more on screen.
    particles->maxParticles = 200;
    trail->SetActive(false);
    return trail;
}

}  // namespace game::CashArt
