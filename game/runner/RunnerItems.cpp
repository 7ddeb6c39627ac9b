/*
 * Turns two kinds of level item, the transport gate and the road band, into scene objects, and
 * refuses settings under which a ride could not end properly or a racer could miss the gate.
 * RegisterRunnerItems gives the registry a field table, a builder and a checker for each kind. The
 * builders count on what the checkers establish: BuildGate uses catalogue entries without testing
 * them, and BuildSigns indexes the transports by band. Checkers and builders share the same
 * helpers and default values, so what is checked matches what is built; a default changed for one
 * must change for the other.
 */
#include "game/runner/RunnerItems.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "game/art/LevelArt.h"
#include "game/art/WorldCaption.h"
#include "game/config/RunnerConfig.h"
#include "game/content/LevelItemRegistry.h"
#include "game/content/TrackGeometry.h"
#include "game/materials/MaterialSetter.h"
#include "game/runner/BuyTransport.h"
#include "game/runner/Gate.h"
#include "game/runner/ShowPrice.h"
#include "game/runner/VehicleArt.h"

namespace game {
namespace {

using nlohmann::json;

constexpr float kGateHeight = 4.0f;
constexpr float kGateDepth = 1.0f;
constexpr float kBankAndShore = 6.0f;  // from the road's edge to open water
constexpr float kBoatAhead = 6.0f;
constexpr float kBoatFloat = 0.35f;  // a boat's deck above the water
constexpr float kRoadReach = 30.0f;
constexpr float kRoadHeight = 14.0f;
constexpr float kRoadDepth = 3.0f;
constexpr float kRoadMinHeight = 3.0f;  // a landed flyer still meets it
// A road band nearer a transport gate than this would end the car being taken there.
constexpr float kRoadGap = 10.0f;
constexpr float kSignLift = 3.45f;  // on the gate's bar
constexpr float kSignScale = 0.6f;
constexpr float kCaptionSize = 140.0f;

// By default the gate is one unit wider than the track, half a unit on each side.
float GateWidth(const LevelData& level, const LevelItem& item) {
    return item.Number("width", level.track.width + 1.0f);
}

bool LeftSide(const LevelItem& item) {
    return item.Text("side", "left") == "left";
}

// The water entry point of a gate's boat and its heading.
WaterEntry BoatEntry(const engine::SplineCurve& track, const LevelData& level, const LevelItem& item) {
    float at = item.Number("at");
    // The entry point lies further along the track than the gate, but the heading below is taken
    // at the gate itself, so on a bend the boat does not point along the track beside it.
    double ahead = track.Travel(at, item.Number("boatAhead", kBoatAhead));
    float side = LeftSide(item) ? -1.0f : 1.0f;
    // The sign of boatOffset is dropped, as the side alone decides the direction. On a track 8
    // wide the default is 4 + 6 = 10 units from the centre line, which makes -10 on the left.
    float reach = std::abs(item.Number("boatOffset", level.track.width * 0.5f + kBankAndShore));
    Vector3 p = track.Evaluate(ahead).Offset({side * reach, 0.0f});
    p.y = level.water.height + kBoatFloat;
    engine::SplineSample gate = track.Evaluate(at);
    // Only the yaw of the track is kept, so the boat lies level even where the track slopes. A
    // forward along +z gives 0 degrees and along +x gives 90, and boatHeading is added in degrees.
    float yaw = std::atan2(gate.forward.x, gate.forward.z) * Mathf::Rad2Deg + item.Number("boatHeading");
    return {p, Quat::Euler(0.0f, yaw, 0.0f)};
}

// A field that is absent or not an array reads as an empty list. The result refers to the item's
// own data or to the shared empty array, so it must not be used after the item is gone.
const json& List(const LevelItem& item, const char* key) {
    static const json empty = json::array();
    auto it = item.fields.find(key);
    return it != item.fields.end() && it->is_array() ? *it : empty;
}

// "6.9" rather than "6.900000".
std::string Units(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// The result always holds an error; a checker reports a good item by returning std::nullopt
// instead.
std::optional<LevelError> Refuse(const LevelItem& item, const std::string& field, std::string why) {
    return LevelError{{}, item.path + "." + field, std::move(why)};
}

// Whether a straight run from `from` along `heading` meets one of the level's road bands.
bool MeetsRoad(const TrackGeometry& track, const LevelData& level, const Vector3& from,
               const Vector3& heading) {
    // The half-width is the one BuildRoad gives its trigger: on a track 8 wide with the default
    // reach, 4 + 30 = 34 units to each side. If the two differ, a heading could pass here and
    // still miss the real band.
    for (const LevelItem* road : level.ItemsOfType("road"))
        if (track.Crossing(from, heading, road->Number("at"),
                           level.track.width * 0.5f + road->Number("reach", kRoadReach)))
            return true;
    return false;
}

// Stops at the first problem found. The bands are checked before the transports because the later
// tests compare against their number, and the catalogue is consulted before any question of
// landing.
std::optional<LevelError> CheckGate(const LevelData& level, const LevelItem& item) {
    const json& money = List(item, "moneyCount");
    const json& names = List(item, "transports");
    if (money.empty()) return Refuse(item, "moneyCount", "needs at least one band");
    for (size_t i = 0; i < money.size(); ++i) {
        std::string at = "moneyCount[" + std::to_string(i) + "]";
        // The type is tested first, since get<double>() throws on a value that is not a number.
        if (!money[i].is_number() || money[i].get<double>() < 0.0)
            return Refuse(item, at, "expected a number of bills, 0 or more");
        // Each band begins at the threshold before it, so the list may not fall. Equal neighbours
        // are accepted.
        if (i > 0 && money[i].get<double>() < money[i - 1].get<double>())
            return Refuse(item, at, "must not be below the threshold before it");
    }
    // Every band needs a transport, because BuildSigns looks one up for each. Names beyond the
    // last band are allowed.
    if (names.size() < money.size())
        return Refuse(item, "transports",
                      "names " + std::to_string(names.size()) + " transports for " +
                          std::to_string(money.size()) + " bands of \"moneyCount\"");
    const TransportCatalogue& catalogue = RunnerConfig::Shared().transports;
    TrackGeometry track(level);
    for (size_t i = 0; i < names.size(); ++i) {
        std::string at = "transports[" + std::to_string(i) + "]";
        const Transport* t = names[i].is_string() ? catalogue.Find(names[i].get<std::string>()) : nullptr;
        // This applies to the surplus names too, since BuildGate looks up every name in the list
        // and dereferences what it finds.
        if (!t) return Refuse(item, at, "expected one of Track, Car, Boat, Flyer, got " + names[i].dump());
        if (i >= money.size()) continue;  // never handed out: nothing to check of its way
        engine::SplineSample gate = track.At(item.Number("at"));
        if (t->type == TransportType::Water) {
            // A boat sets out from its entry point beside the track with its own heading, while a
            // flyer is tested from the gate along the track's direction there.
            WaterEntry entry = BoatEntry(track.curve(), level, item);
            if (!MeetsRoad(track, level, entry.position, entry.rotation * Vec3::forward))
                return Refuse(item, "boatHeading",
                              "the boat's heading meets no road band: it could never land");
        } else if (t->type == TransportType::Fly && !MeetsRoad(track, level, gate.position, gate.forward)) {
            return Refuse(item, at,
                          "the flyer's heading from the gate meets no road band: it could never land");
        }
    }
    float reach = RunnerConfig::Shared().settings.SteeringReach();
    // The reach counts to both sides of the centre line: with a reach of 3.45 the gate must be at
    // least 6.9 wide, and exactly 6.9 passes.
    if (GateWidth(level, item) < 2.0f * reach)
        return Refuse(
            item, "width",
            "narrower than the steering range (" + Units(2.0f * reach) + " units): a racer could pass it by");
    return std::nullopt;
}

// A box across the track, centred `centreY` above the object.
void AddTrigger(GameObject* go, Vector3 size, float centreY) {
    auto* trigger = go->AddComponent<BoxCollider>();
    trigger->SetSize(size);
    trigger->SetCenter({0.0f, centreY, 0.0f});
    trigger->SetIsTrigger(true);
}

std::shared_ptr<Material> GateMaterial() {
    // Built on the first call and then shared by all gates, so a change to it shows on every one
    // of them.
    static auto material = [] {
        auto m = LevelArt::Lit("TransportGate", Color(1.0f, 0.8f, 0.25f, 0.55f));
        m->transparent = true;
        return m;
    }();
    return material;
}

// A sign over the gate for each band that hands out a vehicle: the vehicle and the bills it
// takes to get it.
void BuildSigns(Transform* gateObject, const Gate& gate, float width) {
    // The bands with a sign are gathered first because the spacing depends on how many there are.
    // From here k counts signs and i counts bands; they differ as soon as a Track band is skipped.
    std::vector<size_t> bands;
    for (size_t i = 0; i < gate.moneyCount.size(); ++i)
        if (gate.transports[i].transport.type != TransportType::Track) bands.push_back(i);
    for (size_t k = 0; k < bands.size(); ++k) {
        const size_t i = bands[k];
        // A copy, so the price set for the sign leaves the gate's own transport as it was.
        Transport offer = gate.transports[i].transport;
        // The price is the lower edge of the band, not its own threshold: with moneyCount 20, 50
        // the first band shows 0 and the second 20.
        offer.price = i == 0 ? 0 : static_cast<int>(std::lround(gate.moneyCount[i - 1]));
        // Splits the width into equal slots and puts each sign in the middle of its slot. Three
        // signs on a width of 9 stand at -3, 0 and 3; a single one stands at 0.
        float x = width * ((static_cast<float>(k) + 0.5f) / static_cast<float>(bands.size()) - 0.5f);
        auto* sign = GameObject::Create("Sign" + offer.name, gateObject);
        sign->transform()->SetLocalPosition({x, kSignLift, 0.0f});
        sign->transform()->SetLocalEulerAngles({0.0f, 155.0f, 0.0f});
        sign->transform()->SetLocalScale(Vector3(kSignScale));
        auto* look = sign->AddComponent<MeshRenderer>();
        look->mesh = VehicleArt::MeshFor(static_cast<int>(offer.type));
        look->SetSharedMaterial(VehicleArt::VertexColour());
        auto* stats = sign->AddComponent<TransportStatsView>();
        stats->transport = offer;
        sign->AddComponent<BuyTransport>()->statsTransport = stats;
        TextLabel* caption = WorldCaption::Create(sign->transform(), {0.0f, 1.9f, 0.0f},
                                                  std::to_string(offer.price), kCaptionSize);
        auto* price = caption->gameObject()->AddComponent<ShowPrice>();
        price->transportStatsView = stats;
        price->tmp = caption;
    }
}

void BuildGate(const LevelItemContext& c) {
    const LevelItem& item = c.item;
    const TransportCatalogue& catalogue = RunnerConfig::Shared().transports;
    float width = GateWidth(c.level, item);
    engine::SplineSample at = c.track.Evaluate(item.Number("at"));
    auto* go = GameObject::Create("TransportGate", c.levelRoot);
    go->transform()->SetPositionAndRotation(at.position, at.rotation());
    // Raising the box by half its height rests its lower face at the height of the track.
    AddTrigger(go, {width, kGateHeight, kGateDepth}, kGateHeight * 0.5f);
    auto* gate = go->AddComponent<Gate>();
    for (auto& v : List(item, "moneyCount")) gate->moneyCount.push_back(v.get<float>());
    for (auto& n : List(item, "transports"))
        gate->transports.push_back({*catalogue.Find(n.get<std::string>())});
    gate->isLeftSide = LeftSide(item);
    WaterEntry entry = BoatEntry(c.track.curve(), c.level, item);
    auto* boatPoint = GameObject::Create("BoatPoint", go->transform());
    // The entry is a world pose, so it is set as one even though the point is a child of the gate.
    boatPoint->transform()->SetPositionAndRotation(entry.position, entry.rotation);
    gate->boatPoint = boatPoint->transform();
    auto* look = go->AddComponent<MeshRenderer>();
    look->mesh = LevelArt::GateMesh(width);
    look->SetSharedMaterial(GateMaterial());
    MatEditor::MaterialSetter::Follow(go);
    // Must come after the bands and transports are filled in, as the signs are made from them.
    BuildSigns(go->transform(), *gate, width);
}

std::optional<LevelError> CheckRoad(const LevelData& level, const LevelItem& item) {
    // The default height passes this test, so only a height given in the level can fail it.
    if (item.Number("height", kRoadHeight) < kRoadMinHeight)
        return Refuse(item, "height",
                      "lower than " + Units(kRoadMinHeight) + " units: a landed flyer would pass under it");
    TrackGeometry track(level);
    // Positions are fractions of the track, so they are turned into units before comparing. On a
    // track 200 long, a road at 0.5 and a gate at 0.46 stand at 100 and 92, 8 units apart, and the
    // road is refused; exactly 10 apart passes. The distance has no sign, so a gate beyond the
    // road counts as well, whatever transports it hands out.
    float here = item.Number("at") * track.length();
    for (const LevelItem* gate : level.ItemsOfType("transportGate"))
        if (std::abs(gate->Number("at") * track.length() - here) < kRoadGap)
            return Refuse(item, "at",
                          "within " + Units(kRoadGap) + " units of the transport gate " + gate->path +
                              ": a car taken there would be ended at once");
    return std::nullopt;
}

void BuildRoad(const LevelItemContext& c) {
    const LevelItem& item = c.item;
    engine::SplineSample at = c.track.Evaluate(item.Number("at"));
    // The reach is added beyond both edges of the track, hence twice.
    float width = c.level.track.width + 2.0f * item.Number("reach", kRoadReach);
    // From under a boat on the water up over a flyer.
    float bottom = c.level.water.height - 1.0f;
    float top = item.Number("height", kRoadHeight);
    auto* road = GameObject::Create("Road", c.levelRoot);
    road->tag = "Road";
    road->transform()->SetPositionAndRotation(at.position, at.rotation());
    // The box spans from bottom to top, measured from the road object: with the water at -2 and
    // the default height it runs from -3 to 14, so it is 17 high and centred at 5.5.
    AddTrigger(road, {width, top - bottom, kRoadDepth}, (top + bottom) * 0.5f);
}

}  // namespace

void RegisterRunnerItems() {
    using K = FieldRule::Kind;
    // The table describes moneyCount and transports only as lists; their entries are looked at in
    // CheckGate. The choice for side matters because LeftSide takes every word other than "left"
    // as right.
    LevelItemRegistry::Register({"transportGate",
                                 {{"at", {K::Fraction, true, {}}},
                                  {"moneyCount", {K::List, true, {}}},
                                  {"transports", {K::List, true, {}}},
                                  {"side", {K::Text, false, {"left", "right"}}},
                                  {"boatOffset", {K::Number, false, {}}},
                                  {"boatAhead", {K::Number, false, {}}},
                                  {"boatHeading", {K::Number, false, {}}},
                                  {"width", {K::PositiveNumber, false, {}}}},
                                 BuildGate,
                                 CheckGate});
    // The distance between a road and the gates is tested from this side only, in CheckRoad, so
    // dropping that checker would also lift the rule for gates.
    LevelItemRegistry::Register({"road",
                                 {{"at", {K::Fraction, true, {}}},
                                  {"reach", {K::PositiveNumber, false, {}}},
                                  {"height", {K::PositiveNumber, false, {}}}},
                                 BuildRoad,
                                 CheckRoad});
}

}  // namespace game
