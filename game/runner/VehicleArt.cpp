/*
 * Builds the vehicle and crown models from simple solids and sets up the two particle effects.
 * Each mesh function colours its parts, places them with At and merges them into one mesh, which a
 * static local keeps for later calls. These meshes carry their colours in the vertices and are
 * meant to be drawn with the VertexColour material. The effects work differently: each call
 * creates its own object, mesh and material.
 */
#include "game/runner/VehicleArt.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/config/TransportType.h"

namespace game::VehicleArt {
namespace {

using MeshBuilder::MergePart;

// Builds translate * rotate * scale, so a point is scaled first, then turned about the part's own
// origin, then moved to p. Angles are in degrees. Sizes in scale therefore refer to the part's
// axes before it is turned.
Matrix4x4 At(Vector3 p, Vector3 euler = Vector3(0.0f), Vector3 scale = Vector3(1.0f)) {
    return glm::translate(Matrix4x4(1.0f), p) * glm::mat4_cast(Quat::Euler(euler)) *
           glm::scale(Matrix4x4(1.0f), scale);
}

const Color kTyre = Color::FromBytes(44, 46, 56);
const Color kRim = Color::FromBytes(210, 214, 224);
const Color kGlass = Color::FromBytes(150, 222, 255);
const Color kWhite = Color::FromBytes(248, 248, 250);
const Color kDark = Color::FromBytes(60, 64, 80);
const Color kLamp = Color::FromBytes(255, 240, 170);

}  // namespace

// One instance is shared by all callers, so changing its colour or settings changes everything
// drawn with it.
std::shared_ptr<Material> VertexColour() {
    static auto material = std::make_shared<Material>("VehicleColours", Color::white, true);
    return material;
}

// The lambda runs on the first call and later calls return the same mesh, so a change made to it
// shows on each car. The MergePart entries hold raw pointers; the locals that own the parts have
// to stay alive until Merge returns.
std::shared_ptr<Mesh> CarMesh() {
    static auto mesh = [] {
        const Color paint = Color::FromBytes(240, 72, 72);
        auto body = MeshBuilder::Box({1.7f, 0.5f, 3.0f}, paint);
        auto hood = MeshBuilder::Box({1.6f, 0.18f, 1.1f}, Color::FromBytes(255, 104, 96));
        // The body's top is at 0.5 + 0.25 = 0.75, and this strip spans 0.75 to 0.77, so it lies on
        // the paint. Its extra 0.02 of length shows 0.01 at each end.
        auto stripe = MeshBuilder::Box({0.34f, 0.02f, 3.02f}, kWhite);
        auto rim = MeshBuilder::Box({1.78f, 0.16f, 0.22f}, kDark);
        auto glass = MeshBuilder::Box({1.5f, 0.42f, 0.06f}, kGlass);
        auto seat = MeshBuilder::Box({1.2f, 0.5f, 0.22f}, kDark);
        auto wheel = MeshBuilder::Cylinder(0.38f, 0.32f, 10, kTyre);
        // 0.02 longer than the tyre, so it stands out 0.01 on both faces; at equal length the two
        // discs would coincide and flicker.
        auto hub = MeshBuilder::Cylinder(0.17f, 0.34f, 8, kRim);
        auto lamp = MeshBuilder::Box({0.3f, 0.14f, 0.05f}, kLamp);
        std::vector<MergePart> parts = {
            {body.get(), At({0.0f, 0.5f, 0.3f})},
            {hood.get(), At({0.0f, 0.82f, 1.15f})},
            {stripe.get(), At({0.0f, 0.76f, 0.3f})},
            {rim.get(), At({0.0f, 0.35f, 1.82f})},
            {rim.get(), At({0.0f, 0.35f, -1.22f})},
            {glass.get(), At({0.0f, 1.1f, 0.52f}, {-25.0f, 0.0f, 0.0f})},
            {seat.get(), At({0.0f, 0.95f, -0.3f})},
            {lamp.get(), At({-0.55f, 0.6f, 1.81f})},
            {lamp.get(), At({0.55f, 0.6f, 1.81f})},
        };
        // Four wheels from one tyre and one hub mesh. The 90 degree turn about z lays the
        // cylinder's axis across the car, and a centre height of 0.38, equal to the tyre's radius,
        // puts the bottom of the wheels at y = 0.
        for (float x : {-0.86f, 0.86f})
            for (float z : {-0.75f, 1.25f}) {
                parts.push_back({wheel.get(), At({x, 0.38f, z}, {0.0f, 0.0f, 90.0f})});
                parts.push_back({hub.get(), At({x, 0.38f, z}, {0.0f, 0.0f, 90.0f})});
            }
        return MeshBuilder::Merge(parts);
    }();
    return mesh;
}

std::shared_ptr<Mesh> BoatMesh() {
    static auto mesh = [] {
        const Color hull = Color::FromBytes(250, 250, 252);
        const Color trim = Color::FromBytes(36, 140, 230);
        auto deck = MeshBuilder::Box({1.7f, 0.55f, 2.8f}, hull);
        // The 45 degree turn is the rightmost factor of its matrix, so it acts before the scale;
        // the other way round the base would come out skewed. The base square has sides of 0.85 *
        // 1.414 = 1.2, which the scale makes 1.44 wide and 0.54 high, close to the deck's 0.55.
        auto bow = MeshBuilder::Cone(0.85f, 1.5f, 4, hull);
        auto band = MeshBuilder::Box({1.74f, 0.14f, 2.82f}, trim);
        // Its top, at -0.38 + 0.15 = -0.23, lies above the deck's underside at -0.325, so no gap
        // shows between them.
        auto keel = MeshBuilder::Box({0.9f, 0.3f, 3.0f}, trim);
        auto glass = MeshBuilder::Box({1.4f, 0.45f, 0.06f}, kGlass);
        auto motor = MeshBuilder::Box({0.45f, 0.7f, 0.45f}, kDark);
        auto cap = MeshBuilder::Box({0.5f, 0.2f, 0.55f}, Color::FromBytes(255, 196, 64));
        return MeshBuilder::Merge({
            {deck.get(), At({0.0f, -0.05f, -0.2f})},
            // A four-sided cone squared to the axes, flattened and laid forward: the pointed bow.
            {bow.get(), At({0.0f, -0.05f, 1.2f}, {90.0f, 0.0f, 0.0f}, {1.2f, 1.0f, 0.45f}) *
                            glm::mat4_cast(Quat::Euler(0.0f, 45.0f, 0.0f))},
            {band.get(), At({0.0f, 0.02f, -0.2f})},
            {keel.get(), At({0.0f, -0.38f, 0.0f})},
            {glass.get(), At({0.0f, 0.45f, 0.75f}, {-30.0f, 0.0f, 0.0f})},
            {motor.get(), At({0.0f, 0.15f, -1.75f})},
            {cap.get(), At({0.0f, 0.55f, -1.75f})},
        });
    }();
    return mesh;
}

std::shared_ptr<Mesh> FlyerMesh() {
    static auto mesh = [] {
        const Color body = Color::FromBytes(255, 206, 60);
        const Color wing = Color::FromBytes(236, 84, 64);
        auto fuselage = MeshBuilder::Capsule(0.48f, 3.6f, 10, body);
        auto wings = MeshBuilder::Box({5.2f, 0.12f, 1.0f}, wing);
        auto tail = MeshBuilder::Box({2.0f, 0.1f, 0.6f}, wing);
        auto fin = MeshBuilder::Box({0.1f, 0.8f, 0.7f}, wing);
        auto nose = MeshBuilder::Cone(0.3f, 0.35f, 8, kDark);
        // Merged into the same mesh as the fuselage, so it cannot spin by itself; the 20 degree
        // tilt is fixed.
        auto blade = MeshBuilder::Box({1.6f, 0.16f, 0.05f}, kDark);
        auto glass = MeshBuilder::Box({0.8f, 0.4f, 0.06f}, kGlass);
        auto wheel = MeshBuilder::Cylinder(0.16f, 0.12f, 8, kTyre);
        return MeshBuilder::Merge({
            {fuselage.get(), At({0.0f, 0.35f, 0.1f}, {90.0f, 0.0f, 0.0f})},
            {wings.get(), At({0.0f, 0.3f, 0.45f})},
            {tail.get(), At({0.0f, 0.5f, -1.5f})},
            {fin.get(), At({0.0f, 0.95f, -1.55f})},
            {nose.get(), At({0.0f, 0.35f, 1.9f}, {90.0f, 0.0f, 0.0f})},
            {blade.get(), At({0.0f, 0.35f, 2.05f}, {0.0f, 0.0f, 20.0f})},
            {glass.get(), At({0.0f, 1.05f, 0.75f}, {-35.0f, 0.0f, 0.0f})},
            {wheel.get(), At({-0.5f, -0.2f, 0.7f}, {0.0f, 0.0f, 90.0f})},
            {wheel.get(), At({0.5f, -0.2f, 0.7f}, {0.0f, 0.0f, 90.0f})},
        });
    }();
    return mesh;
}

std::shared_ptr<Mesh> CrownMesh() {
    static auto mesh = [] {
        const Color gold = Color::FromBytes(255, 200, 40);
        // 0.14 high and centred at 0.07, so the crown's underside is at y = 0, the point that sits
        // on the anchor.
        auto band = MeshBuilder::Cylinder(0.2f, 0.14f, 10, gold);
        auto point = MeshBuilder::Cone(0.07f, 0.16f, 5, gold);
        auto gem = MeshBuilder::Sphere(0.045f, 6, 4, Color::FromBytes(230, 40, 80));
        std::vector<MergePart> parts = {{band.get(), At({0.0f, 0.07f, 0.0f})}};
        for (int i = 0; i < 5; ++i) {
            // Five points 72 degrees apart on a circle of 0.17, just inside the band's 0.2. Point
            // 0 is straight ahead at (0, 0.17) in x and z, above the gem; point 1 is at about
            // (0.162, 0.053).
            float a = static_cast<float>(i) * 72.0f * Mathf::Deg2Rad;
            parts.push_back({point.get(), At({std::sin(a) * 0.17f, 0.13f, std::cos(a) * 0.17f})});
        }
        parts.push_back({gem.get(), At({0.0f, 0.08f, 0.2f})});
        return MeshBuilder::Merge(parts);
    }();
    return mesh;
}

GameObject* AddCrown(HumanoidRig& rig) {
    auto* crown = GameObject::Create("Crown", rig.crownAnchor());
    auto* look = crown->AddComponent<MeshRenderer>();
    look->mesh = CrownMesh();
    look->SetSharedMaterial(VertexColour());
    crown->SetActive(false);
    return crown;
}

// Track and numbers outside the enum both end in nullptr, so callers must allow for having no
// mesh.
std::shared_ptr<Mesh> MeshFor(int transportType) {
    switch (static_cast<TransportType>(transportType)) {
        case TransportType::Ground:
            return CarMesh();
        case TransportType::Water:
            return BoatMesh();
        case TransportType::Fly:
            return FlyerMesh();
        case TransportType::Track:
            break;
    }
    return nullptr;
}

GameObject* CreateWake(Transform* parent) {
    auto* wake = GameObject::Create("Wake", parent);
    wake->transform()->SetLocalPosition({0.0f, -0.3f, -1.9f});
    auto* foam = wake->AddComponent<ParticleSystem>();
    foam->mesh = MeshBuilder::Box({0.5f, 0.05f, 0.5f});
    foam->SetSharedMaterial(std::make_shared<Material>("Foam", Color(1.0f, 1.0f, 1.0f, 0.85f), false));
    // Foam comes from distance alone: 4 per unit is one piece each 0.25 units, and a boat at rest
    // leaves none.
    foam->rateOverTime = 0.0f;
    foam->rateOverDistance = 4.0f;
    foam->startLifetime = 1.1f;
    foam->startSpeed = 1.2f;
    foam->coneAngle = 85.0f;
    foam->shapeRadius = 0.5f;
    foam->startSize = 0.9f;
    foam->endSizeFactor = 2.2f;
    foam->maxSpin = 40.0f;
    foam->drag = 1.5f;
    return wake;
}

GameObject* CreatePoof(Transform* parent) {
    auto* poof = GameObject::Create("Poof", parent);
    poof->transform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
    auto* particles = poof->AddComponent<ParticleSystem>();
    particles->mesh = MeshBuilder::Sphere(0.5f, 6, 4);
    particles->SetSharedMaterial(std::make_shared<Material>("Poof", Color::white, false));
    // A single burst of 18 at time 0 is the whole effect. The duration of 0.6 outlasts the
    // particles' 0.45 seconds.
    particles->loop = false;
    particles->duration = 0.6f;
    particles->rateOverTime = 0.0f;
    particles->bursts = {{0.0f, 18}};
    particles->startLifetime = 0.45f;
    particles->startSpeed = 4.0f;
    particles->startSize = 0.9f;
    particles->endSizeFactor = 0.2f;
    particles->coneAngle = 80.0f;
    particles->shapeRadius = 0.6f;
    particles->drag = 3.0f;
    particles->randomColors = {Color::white, Color::FromBytes(255, 236, 170),
                               Color::FromBytes(200, 236, 255)};
    // Whoever shows the puff has to activate the object and then call Play, as
    // VehicleSpawner::PlayPoof does.
    poof->SetActive(false);
    return poof;
}

}  // namespace game::VehicleArt
