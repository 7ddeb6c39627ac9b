/*
 * Registers three kinds of level item and builds them under the level root: rows of bills, stacks
 * of bills with a trigger ahead, and gates. Each registration gives the field rules, a builder
 * and, for bills and gates, a check that yields a LevelError for combinations the single-field
 * rules do not cover. Builders read their item from the context, take positions as fractions of
 * the track, and turn distances in units into such positions through AlongTrack. Gates share
 * materials and meshes through one GateLook.
 */
#include "game/cash/CashItems.h"

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "game/art/LevelArt.h"
#include "game/art/WorldCaption.h"
#include "game/cash/CashArt.h"
#include "game/cash/CashGate.h"
#include "game/cash/StackCash.h"
#include "game/content/LevelItemRegistry.h"
#include "game/content/TrackGeometry.h"
#include "game/visuals/RotateObject.h"
#include "game/visuals/TransparentMaterial.h"

namespace game {
namespace {

constexpr float kBillSpacing = 1.2f;  // units between two bills of a row
constexpr float kBillLift = 0.05f;    // a bill lies just above the road
constexpr float kBunchStep = 0.08f;   // bills of a holder lie on one another
constexpr int kBunchCount = 6;
constexpr float kHolderLead = 8.0f;  // the holder's trigger stands this far before its bills
constexpr float kGateWidth = 2.4f;   // two gates side by side at ±1.8 leave a gap a racer fits through
constexpr float kGateHeight = 3.0f;
constexpr float kGateDepth = 0.6f;
constexpr float kCaptionLift = 0.9f;    // above the gate's bar
constexpr float kCaptionSize = 120.0f;  // canvas pixels, 10 units from the camera
const char* const kBunchHolderTag = "BunchHolder";
constexpr float kBillSpinSpeed = 90.0f;  // degrees per second

// Takes `at` as a fraction of the track and a distance in units, negative for backward, and gives
// the place in the form PointAt and RotationAt take.
float AlongTrack(const LevelItemContext& c, float at, float distance) {
    return static_cast<float>(c.track.Travel(at, distance));
}

GameObject* PlaceBill(const LevelItemContext& c, float at, float offset, float lift) {
    GameObject* bill = Object::Instantiate(CashArt::BillPrefab(), c.levelRoot);
    bill->transform()->SetPositionAndRotation(c.PointAt(at, offset) + Vec3::up * lift, c.RotationAt(at));
    return bill;
}

void BuildBills(const LevelItemContext& c) {
    const LevelItem& item = c.item;
    float spacing = item.Number("spacing", kBillSpacing);
    float at = item.Number("at");
    for (int i = 0; i < item.Integer("count"); ++i) {
        // Each bill is measured from the start of the row, not from the one before, so rounding
        // does not build up: with a spacing of 1.2, the bill at index 3 lies 3.6 units on.
        GameObject* bill = PlaceBill(c, AlongTrack(c, at, spacing * static_cast<float>(i)),
                                     item.Number("offset"), kBillLift);
        // Bills lying on the road turn slowly, each a little behind the one before, to catch the eye.
        Transform* look = bill->transform()->Find("Look");
        if (!look) continue;
        look->SetLocalEulerAngles({0.0f, 25.0f * static_cast<float>(i), 0.0f});
        auto* spin = look->gameObject()->AddComponent<RotateObject>();
        spin->rotateSpeed = kBillSpinSpeed;
        spin->rotateVector = {0.0f, 1.0f, 0.0f};
    }
}

std::optional<LevelError> CheckBills(const LevelData& level, const LevelItem& item) {
    // A row has one gap fewer than it has bills. At 0.95 of a 100-unit track, 5 bills spaced 1.2
    // end at 95 + 4.8 = 99.8 and fit; 6 end at 101 and are refused.
    float row = item.Number("spacing", kBillSpacing) * static_cast<float>(item.Integer("count") - 1);
    float length = TrackGeometry(level).length();
    // The small tolerance lets a row end exactly at the finish in spite of float rounding.
    if (item.Number("at") * length + row > length + 1e-3f)
        return LevelError{{}, item.path + ".count", "the row of bills runs past the end of the track"};
    return std::nullopt;
}

void BuildCashHolder(const LevelItemContext& c) {
    const LevelItem& item = c.item;
    float at = item.Number("at");
    for (int i = 0; i < item.Integer("count", kBunchCount); ++i)
        PlaceBill(c, at, item.Number("offset"), kBillLift + kBunchStep * static_cast<float>(i));
    // Across the whole road, so every racer on the way meets it before the bills.
    float before = AlongTrack(c, at, -item.Number("lead", kHolderLead));
    auto* holder = GameObject::Create(kBunchHolderTag, c.levelRoot);
    holder->tag = kBunchHolderTag;
    holder->transform()->SetPositionAndRotation(c.PointAt(before, 0.0f), c.RotationAt(before));
    auto* trigger = holder->AddComponent<BoxCollider>();
    // Reaches one unit past each edge of the road: a 6-unit road gets a trigger 8 wide.
    trigger->SetSize({c.level.track.width + 2.0f, kGateHeight, 1.0f});
    trigger->SetCenter({0.0f, kGateHeight * 0.5f, 0.0f});
    trigger->SetIsTrigger(true);
}

struct GateLook {
    std::shared_ptr<Material> plus = Transparent("GatePlus", Color(0.3f, 0.7f, 1.0f, 0.55f));
    std::shared_ptr<Material> minus = Transparent("GateMinus", Color(1.0f, 0.35f, 0.35f, 0.55f));
    std::shared_ptr<Material> multiply = Transparent("GateMultiply", Color(0.35f, 0.9f, 0.45f, 0.55f));
    // A gate the player has gone through, faded so it does not hide the racer from the camera.
    std::shared_ptr<Material> spent = Transparent("GateSpent", Color(1.0f, 1.0f, 1.0f, 0.12f));
    std::map<float, std::shared_ptr<Mesh>> meshes;

    static std::shared_ptr<Material> Transparent(const char* name, Color color) {
        auto m = LevelArt::Lit(name, color);
        m->transparent = true;
        return m;
    }
    const std::shared_ptr<Material>& For(GateEffect e) const {
        return e == GateEffect::Minus ? minus : e == GateEffect::Plus ? plus : multiply;
    }
    const std::shared_ptr<Mesh>& MeshOf(float width) {
        // The lookup adds an empty entry for a new width, which is then filled. Map nodes stay
        // put, so the returned reference survives later insertions.
        auto& mesh = meshes[width];
        if (!mesh) mesh = LevelArt::GateMesh(width);
        return mesh;
    }
};

GateLook& Look() {
    // Created with the first gate, not at program start, and kept from then on, so gates built
    // later reuse the same materials.
    static GateLook look;
    return look;
}

void BuildCashGate(const LevelItemContext& c) {
    const LevelItem& item = c.item;
    // The registered rule lists just the three names GateEffectFromName knows, so Plus is a
    // fallback for an item built without that check.
    GateEffect effect = GateEffectFromName(item.Text("effect")).value_or(GateEffect::Plus);
    float width = item.Number("width", kGateWidth);
    float at = item.Number("at");
    auto* gate = GameObject::Create("CashGate", c.levelRoot);
    gate->tag = StackCash::cashGateTag;
    gate->transform()->SetPositionAndRotation(c.PointAt(at, item.Number("offset")), c.RotationAt(at));
    auto* renderer = gate->AddComponent<MeshRenderer>();
    renderer->mesh = Look().MeshOf(width);
    renderer->SetSharedMaterial(Look().For(effect));
    gate->AddComponent<TransparentMaterial>()->transparentMaterial = Look().spent;
    auto* trigger = gate->AddComponent<BoxCollider>();
    trigger->SetSize({width, kGateHeight, kGateDepth});
    trigger->SetCenter({0.0f, kGateHeight * 0.5f, 0.0f});
    trigger->SetIsTrigger(true);
    auto* cashGate = gate->AddComponent<CashGate>();
    cashGate->gateEffect = effect;
    cashGate->value = item.Integer("value");
    // The caption hangs at 3.0 + 0.9 = 3.9 above the gate's origin. CashGate keeps the label, and
    // its Start writes the same text again from effect and value.
    cashGate->gateText = Ref<TextLabel>(
        WorldCaption::Create(Ref<Transform>(gate->transform()), {0.0f, kGateHeight + kCaptionLift, 0.0f},
                             GateCaption(effect, cashGate->value), kCaptionSize));
}

std::optional<LevelError> CheckCashGate(const LevelData&, const LevelItem& item) {
    // CashGate::Change adds nothing for a multiplier of 1 or less, so such a gate would have no
    // effect.
    if (item.Text("effect") == "Multiply" && item.Integer("value") <= 1)
        return LevelError{{}, item.path + ".value", "a Multiply gate needs a value above 1"};
    return std::nullopt;
}

}  // namespace

void RegisterCashItems() {
    using K = FieldRule::Kind;
    // The field names must match the strings the builder and the check read. Each rule gives the
    // kind, whether the field is required, and the allowed texts where they are restricted.
    LevelItemRegistry::Register({"bills",
                                 {{"at", {K::Fraction, true, {}}},
                                  {"offset", {K::Number, false, {}}},
                                  {"count", {K::Count, true, {}}},
                                  {"spacing", {K::PositiveNumber, false, {}}}},
                                 BuildBills,
                                 CheckBills});
    LevelItemRegistry::Register({"cashGate",
                                 {{"at", {K::Fraction, true, {}}},
                                  {"offset", {K::Number, false, {}}},
                                  {"effect", {K::Text, true, {"Plus", "Minus", "Multiply"}}},
                                  {"value", {K::Count, true, {}}},
                                  {"width", {K::PositiveNumber, false, {}}}},
                                 BuildCashGate,
                                 CheckCashGate});
    // The count may be left out here, unlike in a row of bills, since the builder falls back to
    // kBunchCount.
    LevelItemRegistry::Register({"cashHolder",
                                 {{"at", {K::Fraction, true, {}}},
                                  {"offset", {K::Number, false, {}}},
                                  {"count", {K::Count, false, {}}},
                                  {"lead", {K::PositiveNumber, false, {}}}},
                                 BuildCashHolder,
                                 {}});
}

}  // namespace game
