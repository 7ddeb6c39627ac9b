/*
 * Builds a sample scene in code: light and fog, water, a track along a spline, bills and gates
 * placed on it, islands, and a runner with a camera behind. The spline has to come before the
 * track mesh, bills, gates and runner, as they all take their places from it. The mesh helpers
 * merge coloured parts so that a track, gate or island is a single mesh. Once built, the scene
 * runs by its components: a follower carries the player along the spline and SoftFollowCamera
 * eases after it.
 */
#include "app/DemoScene.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GradientSkyBackground.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"

namespace app {
namespace {

using namespace engine;

// Follows the runner from behind and above, blending a fixed share of the way every frame.
class SoftFollowCamera : public Component {
public:
    // While this is empty, Snap does nothing and the camera stays where it is.
    Ref<Transform> target;
    // Measured along the target's heading, not the world axes: 6.5 up and 8.5 behind, whichever
    // way the target faces.
    Vector3 offset{0.0f, 6.5f, -8.5f};
    float lookAhead = 4.0f;
    // The share of the remaining way covered in one frame. At 0.08 a gap of 10 to a standing
    // target shrinks to 9.2 after one frame and to about 4.3 after ten.
    float positionBlend = 0.08f;
    float rotationBlend = 0.1f;

    // A share of 1 goes the whole way at once, so the first view is in place instead of drifting
    // in from where the camera was created.
    void Start() override { Snap(1.0f, 1.0f); }
    void LateUpdate() override { Snap(positionBlend, rotationBlend); }

private:
    void Snap(float p, float r) {
        Transform* t = target.get();
        if (!t) return;
        // Only the heading is taken over, so the camera does not tip or roll with the target on a
        // slope.
        Quaternion yaw = Quat::Euler(0.0f, t->eulerAngles().y, 0.0f);
        Vector3 wanted = t->position() + yaw * offset;
        transform()->SetPosition(Vec3::Lerp(transform()->position(), wanted, p));
        // The aim is worked out from the position just set, so the move has to come first. The
        // focus lies 1 above the target's position and lookAhead in front of it.
        Vector3 focus = t->position() + yaw * Vector3(0.0f, 1.0f, lookAhead);
        Quaternion look = Quat::LookRotation(focus - transform()->position());
        transform()->SetRotation(Quat::Slerp(transform()->rotation(), look, r));
    }
};

// Makes a new material on each call; objects meant to share one must keep the pointer, as the
// bills do with billMaterial.
std::shared_ptr<Material> Lit(const char* name, Color c) { return std::make_shared<Material>(name, c, true); }

// The position is local to the parent, so for the bills on the runner's back it is in the space of
// the torso bone. Returns the renderer so that callers can go on to set the tag, rotation or scale
// of its object.
MeshRenderer* Place(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, Vector3 at,
                    Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetLocalPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(m));
    return r;
}

// Shifts each sample along its own right and up axes, so a strip keeps its distance from the
// centre line through the curves. A negative side lies to the left.
std::vector<MeshBuilder::StripRail> Rails(const std::vector<SplineSample>& samples, float side, float lift) {
    std::vector<MeshBuilder::StripRail> rails;
    for (const SplineSample& s : samples) rails.push_back({s.position + s.right * side + s.up * lift, s.right, s.up});
    return rails;
}

// Top, kerbs and the side skirts of the track as one mesh of vertex colours: one draw call.
std::shared_ptr<Mesh> TrackMesh(const std::vector<SplineSample>& samples, float width) {
    const float half = width * 0.5f;
    // The top is 0.6 narrower than the track to leave 0.3 on each side for the kerbs. At a width
    // of 7 it ends at 3.2, and the kerb centred at 3.35 covers 3.2 to 3.5.
    auto top = MeshBuilder::Strip(Rails(samples, 0.0f, 0.0f), width - 0.6f, Color::FromBytes(255, 196, 120));
    // Raised by 0.01, as two surfaces in the same plane would flicker against each other.
    auto lane = MeshBuilder::Strip(Rails(samples, 0.0f, 0.01f), 0.18f, Color::FromBytes(255, 236, 196));
    auto kerbL = MeshBuilder::Strip(Rails(samples, -half + 0.15f, 0.05f), 0.3f, Color::white);
    auto kerbR = MeshBuilder::Strip(Rails(samples, half - 0.15f, 0.05f), 0.3f, Color::white);
    // Skirts: strips stood on edge, facing out, reaching down to the water.
    std::vector<MeshBuilder::StripRail> left, right;
    for (const SplineSample& s : samples) {
        left.push_back({s.position - s.right * half - s.up * 0.7f, s.up, -s.right});
        right.push_back({s.position + s.right * half - s.up * 0.7f, -s.up, s.right});
    }
    Color skirt = Color::FromBytes(232, 140, 92);
    auto skirtL = MeshBuilder::Strip(left, 1.5f, skirt);
    auto skirtR = MeshBuilder::Strip(right, 1.5f, skirt);
    // The parts are lent as plain pointers and are released by the locals here once the merged
    // mesh exists.
    return MeshBuilder::Merge({{top.get()}, {lane.get()}, {kerbL.get()}, {kerbR.get()}, {skirtL.get()}, {skirtR.get()}});
}

std::shared_ptr<Mesh> IslandMesh() {
    auto rock = MeshBuilder::Cylinder(1.0f, 1.0f, 7, Color::FromBytes(250, 222, 160));
    auto grass = MeshBuilder::Cone(1.0f, 0.6f, 7, Color::FromBytes(120, 210, 110));
    auto trunk = MeshBuilder::Cylinder(0.12f, 1.8f, 5, Color::FromBytes(170, 110, 70));
    auto crown = MeshBuilder::Cone(0.9f, 1.2f, 6, Color::FromBytes(60, 170, 90));
    // The right-hand matrix acts first: the grass is widened by 2.8 and then raised by 0.5.
    return MeshBuilder::Merge({
        {rock.get(), glm::scale(Matrix4x4(1.0f), Vector3(3.0f, 1.0f, 3.0f))},
        {grass.get(), glm::translate(Matrix4x4(1.0f), Vector3(0, 0.5f, 0)) * glm::scale(Matrix4x4(1.0f), Vector3(2.8f, 1.0f, 2.8f))},
        {trunk.get(), glm::translate(Matrix4x4(1.0f), Vector3(0.4f, 1.6f, 0.2f))},
        {crown.get(), glm::translate(Matrix4x4(1.0f), Vector3(0.4f, 2.3f, 0.2f))},
    });
}

std::shared_ptr<Mesh> GateMesh(float width, Color panel) {
    auto post = MeshBuilder::Box({0.35f, 3.0f, 0.35f}, Color::white);
    auto bar = MeshBuilder::Box({width, 0.35f, 0.35f}, Color::white);
    // With posts 0.35 thick the opening of a 3.2 wide gate is 2.85, so a face of 2.8 fits between
    // them without touching.
    auto face = MeshBuilder::Box({width - 0.4f, 2.2f, 0.08f}, panel);
    float h = width * 0.5f;
    // The posts are raised by half their height of 3, which puts the gate's origin at ground level
    // in its middle. A gate can so be placed straight on a point of the track.
    return MeshBuilder::Merge({
        {post.get(), glm::translate(Matrix4x4(1.0f), Vector3(-h, 1.5f, 0))},
        {post.get(), glm::translate(Matrix4x4(1.0f), Vector3(h, 1.5f, 0))},
        {bar.get(), glm::translate(Matrix4x4(1.0f), Vector3(0, 3.0f, 0))},
        {face.get(), glm::translate(Matrix4x4(1.0f), Vector3(0, 1.6f, 0))},
    });
}

}  // namespace

void BuildDemoScene() {
    auto& scene = Engine::Current().Module<SceneRenderer>();
    // Shared by the fog and the lower sky; with two different colours a seam would show where the
    // water fades out.
    const Color horizon = Color::FromBytes(205, 238, 255);
    scene.ambientLight = Color(0.58f, 0.62f, 0.7f);
    scene.fog = true;
    scene.fogColor = horizon;
    scene.fogStart = 45.0f;
    scene.fogEnd = 160.0f;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(Vector3(55.0f, -35.0f, 0.0f));
    sun->AddComponent<Light>()->intensity = 0.55f;

    // Water, far and wide.
    auto water = Lit("Water", Color::FromBytes(70, 200, 235));
    // The edge ahead has to stay hidden in the fog, which is full at 160. Seen from the track's
    // end at z = 200, the far edge at z = 450 is still 250 away.
    Place("Water", MeshBuilder::Plane(600.0f, 600.0f), water, Vector3(0, -0.8f, 150.0f));

    // The track: an S through the water.
    GameObject* trackObject = GameObject::Create("Track");
    auto* spline = trackObject->AddComponent<Spline>();
    spline->SetPoints({{0, 0, -10}, {0, 0, 20}, {12, 0, 50}, {-6, 0, 85}, {-14, 0, 120}, {8, 0, 160}, {10, 0, 200}},
                      false);
    const auto samples = spline->SampleEvenly(1.5f);
    const float width = 7.0f;
    auto* track = trackObject->AddComponent<MeshRenderer>();
    track->mesh = TrackMesh(samples, width);
    track->SetSharedMaterial(Lit("Track", Color::white));

    // Bills in rows of five across the track.
    auto bill = MeshBuilder::Box({0.55f, 0.08f, 0.3f});
    auto billMaterial = Lit("Bill", Color::FromBytes(110, 215, 95));
    for (float d = 10.0f; d < spline->length() - 10.0f; d += 2.2f) {
        SplineSample s = spline->Evaluate(spline->DistanceToPercent(d));
        int row = static_cast<int>(d / 2.2f);
        // Six rows in succession share a lane, then the next lane follows: rows 6 to 11 lie at 0,
        // rows 12 to 17 at 2 and rows 18 to 23 at -2. The first row, at distance 10, is number 4
        // and lies at -2.
        float lane = static_cast<float>((row / 6) % 3 - 1) * 2.0f;
        for (int k = 0; k < 5; ++k) {
            // The five bills form a stack from 0.1 to 0.46 high. The step of 0.09 is a little more
            // than a bill's thickness of 0.08, so they don't touch, and each is turned 7 degrees
            // further than the one below.
            MeshRenderer* r = Place("Cash", bill, billMaterial, s.Offset({lane + (k - 2) * 0.0f, 0.1f + 0.09f * k}));
            r->gameObject()->tag = "Cash";
            r->transform()->SetRotation(s.rotation() * Quat::Euler(0.0f, 90.0f + 7.0f * k, 0.0f));
        }
    }

    // Gates across the track.
    auto plusPanel = std::make_shared<Material>("GatePlus", Color(0.35f, 0.75f, 1.0f, 0.55f), true);
    plusPanel->transparent = true;
    auto gate = GateMesh(3.2f, Color::white);
    for (float d : {45.0f, 110.0f}) {
        SplineSample s = spline->Evaluate(spline->DistanceToPercent(d));
        // Two gates side by side: their posts stand at 0.1 and 3.3 from the centre line on either
        // side, which keeps the outer ones just within the track's half width of 3.5.
        for (float side : {-1.7f, 1.7f}) {
            MeshRenderer* r = Place("CashGate", gate, plusPanel, s.Offset({side, 0.0f}));
            r->transform()->SetRotation(s.rotation());
        }
    }

    // Islands.
    auto island = IslandMesh();
    auto islandMaterial = Lit("Island", Color::white);
    const Vector3 islands[] = {{-16, -0.8f, 25}, {22, -0.8f, 40}, {-20, -0.8f, 70}, {16, -0.8f, 95},
                               {-32, -0.8f, 140}, {26, -0.8f, 135}, {-8, -0.8f, 175}, {30, -0.8f, 190}};
    for (size_t i = 0; i < std::size(islands); ++i) {
        MeshRenderer* r = Place("Island", island, islandMaterial, islands[i]);
        // Sizes of 0.8, 1.05 and 1.3 in turn, with 40 degrees more rotation for each island, keep
        // the copies of one mesh from looking alike.
        float s = 0.8f + 0.25f * static_cast<float>(i % 3);
        r->transform()->SetLocalScale(Vector3(s));
        r->transform()->SetEulerAngles(Vector3(0, 40.0f * i, 0));
    }

    // The runner on a follower, with a stack of bills and a money trail.
    GameObject* player = GameObject::Create("Player");
    auto* follower = player->AddComponent<SplineFollower>();
    follower->SetSpline(spline);
    follower->followSpeed = 8.0f;
    follower->startPosition = 0.02;
    std::vector<std::shared_ptr<Material>> outfit = {
        Lit("Pants", Color::FromBytes(60, 90, 200)),  Lit("Skin", Color::FromBytes(255, 205, 160)),
        Lit("Shirt", Color::FromBytes(255, 80, 80)),   Lit("Hands", Color::FromBytes(255, 205, 160)),
        Lit("Boots", Color::FromBytes(60, 50, 60)),    Lit("Wrists", Color::white)};
    GameObject* character = HumanoidRig::Create(player->transform(), outfit);
    character->GetComponent<Animator>()->SetBool("Run", true);
    // The bills hang on the torso and not on the player, so they move with the bone as the
    // character runs.
    Transform* torso = character->GetComponent<HumanoidRig>()->bone(HumanoidRig::Torso);
    for (int i = 0; i < 6; ++i)
        Place("StackBill", bill, billMaterial, Vector3(0.0f, 0.02f + i * 0.085f, -0.3f), torso);
    GameObject* trail = GameObject::Create("FallingVFX", player->transform());
    trail->transform()->SetLocalPosition(Vector3(0.0f, 1.3f, -0.4f));
    auto* money = trail->AddComponent<ParticleSystem>();
    money->mesh = MeshBuilder::Box({0.3f, 0.02f, 0.16f});
    money->SetSharedMaterial(billMaterial);
    // Nothing is emitted over time, so the trail depends on movement: 1.5 particles per unit at a
    // speed of 8 make about 12 a second, of which around 11 are alive at once with a lifetime of
    // 0.9.
    money->rateOverTime = 0.0f;
    money->rateOverDistance = 1.5f;
    money->startSpeed = 1.5f;
    money->gravity = 6.0f;
    money->startLifetime = 0.9f;
    money->startSize = 1.0f;
    money->endSizeFactor = 0.4f;
    money->maxSpin = 360.0f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 62.0f;
    // Far beyond the end of the fog at 160, so things have faded out completely before they are
    // cut off.
    camera->farClipPlane = 400.0f;
    auto* sky = cam->AddComponent<GradientSkyBackground>();
    // The horizon colour reaches up to where the fogged water ends, so sea and sky meet softly.
    sky->gradient.SetKeys({{horizon, 0.0f},
                           {horizon, 0.78f},
                           {Color::FromBytes(150, 210, 255), 0.84f},
                           {Color::FromBytes(60, 135, 235), 1.0f}});
    cam->AddComponent<SoftFollowCamera>()->target = player->transform();
}

}  // namespace app
