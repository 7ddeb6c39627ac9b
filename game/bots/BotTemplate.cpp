/*
 * Assembles a complete bot in code each time the prefab is built. The root gets its follower and
 * trigger first, then the character, then the vehicles, and last the components that are handed
 * references to those parts. Transport speeds come from the catalogue, scaled by one random pace
 * per bot. The flag sheet and the grey material are shared by all bots, while objects and
 * components are made anew for each.
 */
#include "game/bots/BotTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/WorldLabel.h"
#include "game/bots/AvoidCashOnChance.h"
#include "game/bots/FinishBot.h"
#include "game/bots/InteractionController.h"
#include "game/bots/SplineSidesMoving.h"
#include "game/bots/TransportStateChanger.h"
#include "game/bots/VehicleSetter.h"
#include "game/cash/CashArt.h"
#include "game/cash/PointSpawnCash.h"
#include "game/cash/SpawnMoneyFX.h"
#include "game/cash/StackCash.h"
#include "game/config/BotsConfig.h"
#include "game/config/TransportCatalogue.h"
#include "game/content/ConfigReader.h"
#include "game/race/NickSetter.h"
#include "game/runner/FollowObject.h"
#include "game/runner/VehicleArt.h"

namespace game {
namespace {

constexpr float kRadius = 0.45f;
constexpr float kHeight = 1.8f;
constexpr float kLabelFont = 30.0f;
constexpr float kLabelDistance = 22.0f;

// One row of the vehicle table; cashPoint is a local position under the bot's root, not under the
// vehicle.
struct VehicleSpec {
    const char* name;
    TransportType type;
    Vector3 cashPoint;
};

// In the bot's own order: on foot, boat, flyer, car.
constexpr VehicleSpec kVehicles[] = {
    {"Runner", TransportType::Track, {0.0f, 1.0f, -0.32f}},
    {"Boat", TransportType::Water, {0.0f, 0.3f, -1.0f}},
    {"Flyer", TransportType::Fly, {0.0f, 0.9f, -0.75f}},
    {"Car", TransportType::Ground, {0.0f, 0.85f, -1.05f}},
};

// Loaded at the first call and then shared, so later bots do not read the image again.
std::shared_ptr<engine::SpriteSheet> Flags() {
    static auto sheet = engine::SpriteSheet::Load(ContentPath("sprites/flags.png"), 5, 4);
    return sheet;
}

// Creates one vehicle with its cash point and stats, switched off. It takes the transport by value
// because each bot carries its own scaled speed.
GameObject* Vehicle(const VehicleSpec& spec, Transform* root, Transport transport) {
    auto* go = GameObject::Create(spec.name, root);
    // A type without a mesh still gets its object, cash point and stats, but no renderer.
    if (auto mesh = VehicleArt::MeshFor(static_cast<int>(spec.type))) {
        auto* look = go->AddComponent<MeshRenderer>();
        look->mesh = mesh;
        look->SetSharedMaterial(VehicleArt::VertexColour());
    }
    // The point is a sibling of the vehicle, so switching the vehicle off does not switch the
    // point off with it.
    auto* point = GameObject::Create(std::string(spec.name) + "CashPoint", root);
    point->transform()->SetLocalPosition(spec.cashPoint);
    go->AddComponent<PointSpawnCash>()->spawnPoints.emplace_back(point->transform());
    auto* stats = GameObject::Create("Stats", go->transform())->AddComponent<TransportStatsView>();
    stats->transport = std::move(transport);
    if (spec.type == TransportType::Water) VehicleArt::CreateWake(go->transform());
    go->SetActive(false);
    return go;
}

TextLabel* NameLabel(Transform* anchor) {
    GameObject* root = engine::WorldLabel::Create(Ref<Transform>(anchor), Vector3{0.0f});
    root->name = "BotName";
    // Readable over a rival a few bodies ahead, as the camera sees the pack.
    root->GetComponent<engine::WorldLabel>()->referenceDistance = kLabelDistance;
    // At font size 30 this is a box of 270 by 45.
    root->GetComponent<RectTransform>()->SetSizeDelta({kLabelFont * 9.0f, kLabelFont * 1.5f});
    auto* label = root->AddComponent<TextLabel>();
    label->fontSize = kLabelFont;
    label->alignment = TextAlignment::Center;
    label->verticalAlignment = VerticalAlignment::Middle;
    label->wrap = false;
    label->raycastTarget = false;
    label->color = Color::FromBytes(24, 30, 52);
    label->spriteSheet = Flags();
    return label;
}

// Grey until the spawner hands the bot its colour set.
std::vector<std::shared_ptr<Material>> Unpainted() {
    // All six slots of every new bot point at this one material, so a bot must be recoloured by
    // replacing its materials; changing this one's colour would tint every unpainted bot.
    static auto grey = std::make_shared<Material>("BotUnpainted", Color::FromBytes(150, 150, 150));
    return std::vector<std::shared_ptr<Material>>(6, grey);
}

GameObject* Build(Transform* parent, const TransportCatalogue& transports, const BotsConfig& config) {
    auto* root = GameObject::Create("Bot", parent);
    root->tag = BotTemplate::botTag;
    auto* follower = root->AddComponent<engine::SplineFollower>();
    // The follower starts switched off and at speed 0, so a bot under construction does not move
    // along the track.
    follower->follow = false;
    follower->followSpeed = 0.0f;
    auto* trigger = root->AddComponent<CapsuleCollider>();
    trigger->SetRadius(kRadius);
    trigger->SetHeight(kHeight);
    // Raised by half its height, the capsule spans 0 to 1.8 above the root, which puts the root at
    // the feet.
    trigger->SetCenter({0.0f, kHeight * 0.5f, 0.0f});
    trigger->SetIsTrigger(true);

    GameObject* character = HumanoidRig::Create(root->transform(), Unpainted());
    auto* rig = character->GetComponent<HumanoidRig>();
    GameObject* crown = VehicleArt::AddCrown(*rig);

    // One draw serves all four vehicles, so a bot's pace changes its speeds but not their ratio:
    // at 0.9, speeds of 10 and 20 become 9 and 18. The draw comes from the shared Random, so
    // adding or moving one shifts the later values of a seeded run.
    const float pace = Random::Range(config.speedScaleMin, config.speedScaleMax);
    std::vector<Ref<GameObject>> vehicles;
    for (const VehicleSpec& spec : kVehicles) {
        // A local copy is scaled, which leaves the catalogue's speeds as they were for the next
        // bot.
        Transport t = transports.Get(spec.type);
        t.transportSpeed *= pace;
        vehicles.emplace_back(Vehicle(spec, root->transform(), std::move(t)));
    }

    auto* stack = root->AddComponent<StackCash>();
    // The stack starts on the foot vehicle's cash point. The kFoot index relies on the order of
    // kVehicles, and this read must come before the vector is moved into the setter below.
    stack->pointsSpawn = vehicles[VehicleSetter::kFoot]->GetComponent<PointSpawnCash>()->SpawnPoints();
    stack->oneCash = CashArt::BillPrefab();
    auto* knockedOff = root->AddComponent<SpawnMoneyFX>();
    knockedOff->Money = CashArt::FlyingBillPrefab();
    stack->hitMoneyVFX = knockedOff;
    auto* follow = root->AddComponent<FollowObject>();
    follow->_animator = character->GetComponent<engine::Animator>();

    auto* setter = root->AddComponent<VehicleSetter>();
    setter->follow = follow;
    setter->splineFollower = follower;
    setter->botHuman = character;
    setter->_crown = crown;
    setter->transport = std::move(vehicles);
    auto* machine = root->AddComponent<TransportStateChanger>();
    GameObject* poof = VehicleArt::CreatePoof(root->transform());
    poof->SetActive(true);
    auto* poofParticles = poof->GetComponent<ParticleSystem>();
    // Keeps the puff from starting by itself; the state machine receives it as its effect.
    poofParticles->playOnAwake = false;
    machine->_poof = poofParticles;
    root->AddComponent<SplineSidesMoving>()->movingSideSpeed = config.movingSideSpeed;
    root->AddComponent<AvoidCashOnChance>();
    // The label hangs on the rig's anchor, so the character has to exist before this.
    root->AddComponent<NickSetter>()->nickText = NameLabel(rig->labelAnchor());
    root->AddComponent<InteractionController>();
    root->AddComponent<FinishBot>();
    return root;
}

}  // namespace

Prefab BotTemplate::Make(const TransportCatalogue& transports, const BotsConfig& config) {
    // The lambda owns copies of both configurations, so the prefab stays usable after the caller's
    // objects are gone. Build runs anew for each copy, including its random pace.
    return {"Bot", [transports, config](Transform* parent) { return Build(parent, transports, config); }};
}

}  // namespace game
