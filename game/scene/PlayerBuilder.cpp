/*
 * Assembles the player at the start of the track: a root with the follower, the controller and the
 * racer's trigger, and under it the character and four vehicle forms. The cash stack, the vehicle
 * spawner and the reviver are then wired to those pieces, so the vehicles have to exist before
 * them. A separate cart gets its own follower and carries the camera's second anchor. The camera
 * is placed last, once both anchors stand.
 */
#include "game/scene/PlayerBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "game/art/LevelArt.h"
#include "game/cash/CashArt.h"
#include "game/cash/PointSpawnCash.h"
#include "game/cash/StackCash.h"
#include "game/config/RunnerConfig.h"
#include "game/flow/Level.h"
#include "game/menus/ReviveMenu.h"
#include "game/race/FinishPlayer.h"
#include "game/runner/BoatScript.h"
#include "game/runner/CamToTelega.h"
#include "game/runner/CameraController.h"
#include "game/runner/FlyerScript.h"
#include "game/runner/FollowObject.h"
#include "game/runner/PlayerController.h"
#include "game/runner/Reviver.h"
#include "game/runner/SplineVehicle.h"
#include "game/runner/VehicleArt.h"
#include "game/runner/VehicleSpawner.h"

namespace game {
namespace {

const char* const kPlayerTag = "Player";
const char* const kTransportTag = "PlayerTransport";

// The position and tilt are local, so an anchor moves and turns with its parent; the result serves
// only as a point to read a pose from.
Transform* Anchor(const std::string& name, Transform* parent, Vector3 at, Vector3 tilt = Vector3(0.0f)) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(tilt);
    return go->transform();
}

// A vehicle object: its look, its cash point (where the pile sits) and its "PlayerTransport"
// trigger, two levels under the root.
template <class V>
V* MakeVehicle(const char* name, Transform* root, TransportType type, Vector3 cashPoint, Vector3 bodySize) {
    auto* go = GameObject::Create(name, root);
    // A type without a mesh gets no renderer, but its cash point, trigger and vehicle component
    // are still made.
    if (auto mesh = VehicleArt::MeshFor(static_cast<int>(type))) {
        auto* look = go->AddComponent<MeshRenderer>();
        look->mesh = mesh;
        look->SetSharedMaterial(VehicleArt::VertexColour());
    }
    // On the root, not the vehicle, so the pile stays in sight while the vehicle is switched off
    // (the jump to the water).
    auto* points = go->AddComponent<PointSpawnCash>();
    points->spawnPoints.push_back(Anchor(std::string(name) + "CashPoint", root, cashPoint));
    auto* body = GameObject::Create("Body", go->transform());
    body->tag = kTransportTag;
    auto* trigger = body->AddComponent<BoxCollider>();
    trigger->SetSize(bodySize);
    // Half the height lifts the box so that its bottom rests on the vehicle's origin: a height of
    // 1.8 gives a centre at 0.9 and a span from 0 to 1.8.
    trigger->SetCenter({0.0f, bodySize.y * 0.5f, 0.0f});
    trigger->SetIsTrigger(true);
    auto* vehicle = go->AddComponent<V>();
    // Only the Track form starts switched on; the others are fully built but inactive, together
    // with their trigger, which sits below them.
    go->SetActive(type == TransportType::Track);
    return vehicle;
}

// Hands back the pointer it was given so that it can wrap MakeVehicle. The runner and the car
// share these settings; the boat and the flyer get their own sensitivity in Build instead.
SplineVehicle* OnTrack(SplineVehicle* v, const RunnerSettings& s) {
    v->sensitivity = s.sensitivity;
    v->borderX = s.borderX;
    v->speedOutSpline = s.speedOutSpline;
    v->intervalForCameraReturn = s.intervalForCameraReturn;
    return v;
}

}  // namespace

// The list's order is the one HumanoidRig::Create receives, so entries can't be swapped freely.
// The second and fourth entries are the same material object, and a change to one shows in both.
// The captured pictures of the character use this list too.
std::vector<std::shared_ptr<Material>> PlayerBuilder::Colours() {
    auto c = [](int r, int g, int b) { return LevelArt::Lit("Player", Color::FromBytes(r, g, b)); };
    Color skin = Color::FromBytes(255, 212, 170);
    auto face = LevelArt::Lit("PlayerSkin", skin);
    return {c(40, 64, 150), face, c(40, 160, 255), face, c(52, 54, 66), c(255, 255, 255)};
}

// The level must have a spline, which is dereferenced without a check; the scene calls this only
// after testing for one. The camera must exist too, while the revive menu is just passed on to the
// reviver.
PlayerParts PlayerBuilder::Build(const RunnerConfig& config, const Level& level, Transform* camera,
                                 ReviveMenu* reviveMenu) {
    const RunnerSettings& s = config.settings;
    engine::SplineSample start = level.Spline()->Evaluate(0.0);

    auto* root = GameObject::Create("Player");
    root->tag = kPlayerTag;
    root->transform()->SetPositionAndRotation(start.position, start.rotation());
    auto* follower = root->AddComponent<engine::SplineFollower>();
    // Neither this follower nor the cart's starts out following, so both stay at the start pose
    // after the build.
    follower->follow = false;
    auto* player = root->AddComponent<PlayerController>();
    player->_follower = follower;
    auto* trigger = root->AddComponent<CapsuleCollider>();
    trigger->SetRadius(s.racerRadius);
    trigger->SetHeight(1.8f);
    trigger->SetCenter({0.0f, 0.9f, 0.0f});
    trigger->SetIsTrigger(true);

    // The character hangs under the root rather than under the runner, so switching the runner's
    // object off does not hide it.
    GameObject* character = HumanoidRig::Create(root->transform(), Colours());
    auto* rig = character->GetComponent<HumanoidRig>();
    GameObject* crown = VehicleArt::AddCrown(*rig);
    player->_crown = crown;

    auto* runner = OnTrack(MakeVehicle<SplineVehicle>("Runner", root->transform(), TransportType::Track,
                                                      {0.0f, 1.0f, -0.32f}, {0.9f, 1.8f, 0.9f}),
                           s);
    auto* car = OnTrack(MakeVehicle<SplineVehicle>("Car", root->transform(), TransportType::Ground,
                                                   {0.0f, 0.85f, -1.05f}, {1.8f, 1.4f, 3.4f}),
                        s);
    auto* boat = MakeVehicle<BoatScript>("Boat", root->transform(), TransportType::Water, {0.0f, 0.3f, -1.0f},
                                         {1.8f, 1.6f, 3.6f});
    boat->sensetive = s.boatSensetive;
    VehicleArt::CreateWake(boat->transform());
    // The boat and the flyer both refer to the runner's component, so the runner must be made
    // before them.
    boat->splineVehicle = runner;
    auto* flyer = MakeVehicle<FlyerScript>("Flyer", root->transform(), TransportType::Fly,
                                           {0.0f, 0.9f, -0.75f}, {2.4f, 1.6f, 3.8f});
    flyer->sensetive = s.flyerSensetive;
    flyer->flyHight = s.flyHight;
    flyer->splineVehicle = runner;
    // Parented to the flyer, so this view moves with it. The distance is negated because forward
    // is positive z, which puts the anchor behind.
    flyer->cameraTarget =
        Anchor("CameraTarget", flyer->transform(), {0.0f, s.flyerCameraHeight, -s.flyerCameraDistance},
               {s.flyerCameraTilt, 0.0f, 0.0f});

    auto* stack = root->AddComponent<StackCash>();
    // The pile starts on the runner's cash point, matching the form that is active first. The
    // component is certain to be there, as MakeVehicle adds it to each vehicle.
    stack->pointsSpawn = runner->gameObject()->GetComponent<PointSpawnCash>()->SpawnPoints();
    stack->oneCash = CashArt::BillPrefab();
    stack->fallingVFX = CashArt::CreateTrail(root->transform());

    auto* follow = root->AddComponent<FollowObject>();
    follow->_animator = character->GetComponent<engine::Animator>();
    auto* spawner = root->AddComponent<VehicleSpawner>();
    spawner->track = config.transports.Get(TransportType::Track);
    spawner->vehicles = {runner, car, boat, flyer};
    spawner->truckPoofEffect = VehicleArt::CreatePoof(root->transform());
    root->AddComponent<FinishPlayer>();
    auto* reviver = root->AddComponent<Reviver>();
    reviver->menu = reviveMenu;
    reviver->vehicleSpawner = spawner;

    // The cart rides the centre line level with the player; the camera follows its anchor.
    auto* cart = GameObject::Create("CamTelega");
    // The cart has no parent, so the player's sideways moves don't carry it along; it begins in
    // the same pose as the root.
    cart->transform()->SetPositionAndRotation(start.position, start.rotation());
    auto* cartFollower = cart->AddComponent<engine::SplineFollower>();
    cartFollower->follow = false;
    auto* telega = cart->AddComponent<CamToTelega>();
    telega->targetFollower = follower;
    telega->follower = cartFollower;
    // Both anchors use this offset and tilt. A height of 5 and a distance of 8, for example, would
    // put them at (0, 5, -8) from their parents. As the root and the cart start in one pose, the
    // two anchors coincide at first.
    const Vector3 behind(0.0f, s.cameraHeight, -s.cameraDistance), tilt(s.cameraTilt, 0.0f, 0.0f);
    Transform* onCart = Anchor("CameraAnchor", cart->transform(), behind, tilt);

    auto* controller = camera->gameObject()->AddComponent<CameraController>();
    controller->target = Anchor("CameraTarget", root->transform(), behind, tilt);
    controller->freezeTarget = onCart;
    controller->camTelega = telega;
    controller->speed = s.cameraSpeed;
    controller->boostSpeedCamera = s.boostSpeedCamera;
    // Puts the camera at its anchor at once, so the first frame doesn't show it travelling from
    // where it was created.
    camera->SetPositionAndRotation(onCart->position(), onCart->rotation());
    return {root, follower, stack};
}

}  // namespace game
