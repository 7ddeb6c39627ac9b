/*
 * Builds the "finish" level item and checks its data. BuildFinish sets up the checkered line,
 * arch, caption, trigger, confetti and one finish point per racer, and hands the parts to a Finish
 * component. CheckFinish tests that the trigger spans the steering range and that the track behind
 * it has room for those points. Both count racers with Racers and share the layout constants, so a
 * change to the point layout must also reach RoomNeeded.
 */
#include "game/race/RaceItems.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/Spline.h"
#include "game/art/LevelArt.h"
#include "game/art/WorldCaption.h"
#include "game/config/RunnerConfig.h"
#include "game/content/LevelItemRegistry.h"
#include "game/content/TrackGeometry.h"
#include "game/race/Finish.h"
#include "game/race/FinishPlayer.h"

namespace game {
namespace {

// Finish points: a staggered block across the road behind the line, facing back down the track
// toward the camera. Each point lies a step nearer the line than the one before, so the first
// arrival stands furthest along and the standings at the end are the order of arrival.
constexpr float kFirstRow = 7.0f;  // units past the line of the last point
// Five lanes at this spacing reach 3 units to each side of the centre line.
constexpr float kPointSpacing = 1.5f;
constexpr int kPointsPerRow = 5;
// Five points of 0.3 put racers in the same lane 1.5 units apart, the same gap as between
// neighbouring lanes.
constexpr float kPointStep = 0.3f;   // the same lane comes back every kPointsPerRow points
constexpr float kRoomMargin = 3.0f;  // road left behind the last row
constexpr float kFinishWidth = 10.0f;
constexpr float kBagHeight = 4.0f;
constexpr float kArchHeight = 7.5f;

// Adds one for the player: spawners of 3 and 2 bots make 6 racers, so the result is at least 1
// when there are no spawners.
int Racers(const LevelData& level) {
    int bots = 0;
    for (const LevelItem* spawner : level.ItemsOfType("botSpawner")) bots += spawner->Integer("count");
    return bots + 1;
}

// Mirrors the distances in BuildFinish: 6 racers need 7 + 0.3 * 5 + 3 = 11.5 units, with the first
// arrival standing at 8.5.
float RoomNeeded(int racers) {
    return kFirstRow + kPointStep * static_cast<float>(racers - 1) + kRoomMargin;
}

// 0, -1, +1, -2, +2 spacings from the centre line.
float Lateral(int slot) {
    // Slots 1 and 2 both give step 1, slots 3 and 4 step 2; odd slots take the negative side, so
    // slot 3 lies at -3.0.
    int step = (slot + 1) / 2;
    return kPointSpacing * static_cast<float>(slot % 2 ? -step : step);
}

// The two materials are made on first use and shared by every tile after that.
std::shared_ptr<Material> Tiles(bool dark) {
    static auto light = LevelArt::Lit("FinishLight", Color::white);
    static auto darkTile = LevelArt::Lit("FinishDark", Color::FromBytes(40, 40, 48));
    return dark ? darkTile : light;
}

void CheckeredLine(const LevelItemContext& c, Transform* parent) {
    static auto tile = MeshBuilder::Box({1.0f, 0.05f, 1.0f});
    // The fraction of the width is dropped: a 7.5-unit track gets 7 tiles, centred from -3 to 3,
    // leaving a quarter unit bare at each side.
    int tiles = static_cast<int>(c.level.track.width);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < tiles; ++i) {
            auto* go = GameObject::Create("Tile", parent);
            auto* r = go->AddComponent<MeshRenderer>();
            r->mesh = tile;
            // Adding the row shifts the second row by one tile, which makes the checker pattern.
            r->SetSharedMaterial(Tiles((i + row) % 2 != 0));
            go->transform()->SetLocalPosition(
                {(static_cast<float>(i) + 0.5f) - static_cast<float>(tiles) * 0.5f, 0.06f,
                 static_cast<float>(row)});
        }
}

// Two posts and a banner high over the road, open below so the racers lining up stay in sight.
std::shared_ptr<Mesh> ArchMesh(float width) {
    auto post = MeshBuilder::Box({0.4f, kArchHeight, 0.4f}, Color::FromBytes(245, 245, 250));
    auto banner = MeshBuilder::Box({width + 0.4f, 0.9f, 0.3f}, Color::FromBytes(52, 56, 72));
    auto at = [](Vector3 p) { return glm::translate(Matrix4x4(1.0f), p); };
    float h = width * 0.5f;
    // Each post is raised by half its height so that it stands on the road instead of being sunk
    // halfway into it. The banner's extra 0.4 covers the posts' own thickness.
    return MeshBuilder::Merge({{post.get(), at({-h, kArchHeight * 0.5f, 0.0f})},
                               {post.get(), at({h, kArchHeight * 0.5f, 0.0f})},
                               {banner.get(), at({0.0f, kArchHeight, 0.0f})}});
}

GameObject* Confetti(Transform* parent, Vector3 local) {
    auto* go = GameObject::Create("Confetti", parent);
    go->transform()->SetLocalPosition(local);
    auto* particles = go->AddComponent<ParticleSystem>();
    particles->mesh = MeshBuilder::Box({0.32f, 0.03f, 0.2f});
    particles->SetSharedMaterial(LevelArt::Lit("Confetti", Color::white));
    particles->randomColors = {Color::FromBytes(255, 90, 90), Color::FromBytes(255, 210, 60),
                               Color::FromBytes(90, 200, 255), Color::FromBytes(120, 230, 110),
                               Color::FromBytes(230, 120, 255)};
    particles->loop = false;
    particles->duration = 3.0f;
    particles->bursts = {{0.0f, 120}, {0.8f, 80}};
    particles->rateOverTime = 25.0f;
    particles->startLifetime = 2.5f;
    particles->startSpeed = 9.0f;
    particles->coneAngle = 30.0f;
    particles->gravity = 7.0f;
    particles->drag = 0.9f;
    particles->maxSpin = 540.0f;
    // Stays inactive until Finish::ActivateConfetti switches it on at the first arrival; left
    // active, it would not wait for a racer.
    go->SetActive(false);
    return go;
}

void BuildFinish(const LevelItemContext& c) {
    const float at = c.item.Number("at");
    const float width = c.item.Number("width", kFinishWidth);
    auto* root = GameObject::Create("Finish", c.levelRoot);
    root->transform()->SetPositionAndRotation(c.PointAt(at, 0.0f), c.RotationAt(at));
    auto* finish = root->AddComponent<Finish>();
    CheckeredLine(c, root->transform());

    auto* arch = GameObject::Create("Arch", root->transform());
    auto* archRenderer = arch->AddComponent<MeshRenderer>();
    // The extra 0.6 keeps the posts off the road: on a 7-unit track they stand at 3.8 from the
    // centre, with their inner faces at 3.6.
    archRenderer->mesh = ArchMesh(c.level.track.width + 0.6f);
    archRenderer->SetSharedMaterial(LevelArt::Lit("FinishArch", Color::white));
    auto* caption = GameObject::Create("Caption", arch->transform());
    caption->transform()->SetLocalPosition({0.0f, kArchHeight, 0.0f});
    WorldCaption::Create(Ref<Transform>(caption->transform()), {0.0f, 0.0f, 0.0f}, "FINISH", 110.0f,
                         Color::FromBytes(255, 226, 90));
    finish->caption = Ref<GameObject>(caption);

    auto* bag = GameObject::Create(FinishPlayer::finishTag, root->transform());
    // FinishPlayer compares against this same constant, so the tag and the test cannot drift
    // apart.
    bag->tag = FinishPlayer::finishTag;
    auto* trigger = bag->AddComponent<BoxCollider>();
    trigger->SetSize({width, kBagHeight, 1.0f});
    // Raised by half its height, the trigger covers the space from the road up to 4 units.
    trigger->SetCenter({0.0f, kBagHeight * 0.5f, 0.0f});
    trigger->SetIsTrigger(true);

    float half = c.level.track.width * 0.5f;
    for (float side : {-1.0f, 1.0f})
        finish->confetti.emplace_back(Confetti(root->transform(), {side * half, kArchHeight, 0.0f}));

    const int racers = Racers(c.level);
    for (int i = 0; i < racers; ++i) {
        // Counts down, so for 6 racers point 0 lies 8.5 units past the line and point 5 lies 7.0.
        // Finish hands them out by index, which puts earlier arrivals further along.
        float along = kFirstRow + kPointStep * static_cast<float>(racers - 1 - i);
        // Travel turns units past the line into a track fraction, so the points follow a bend
        // behind the finish instead of running straight out from the root.
        float p = static_cast<float>(c.track.Travel(at, along));
        auto* point = GameObject::Create("FinishPoint", root->transform());
        point->transform()->SetPositionAndRotation(c.PointAt(p, Lateral(i % kPointsPerRow)),
                                                   c.RotationAt(p) * Quat::Euler(0.0f, 180.0f, 0.0f));
        finish->FinishPoints.emplace_back(point->transform());
    }
}

std::optional<LevelError> CheckFinish(const LevelData& level, const LevelItem& item) {
    float width = item.Number("width", kFinishWidth);
    float reach = RunnerConfig::Shared().settings.SteeringReach();
    // The reach counts to each side of the centre, so a reach of 4 needs a trigger at least 8
    // wide.
    if (width < 2.0f * reach)
        return LevelError{{},
                          item.path + ".width",
                          "the finish is narrower than the steering range (" + std::to_string(2.0f * reach) +
                              " units): a racer could pass it by"};
    float behind =
        (1.0f - item.Number("at")) * engine::SplineCurve(level.track.points, level.track.closed).length();
    float needed = RoomNeeded(Racers(level));
    // The small tolerance lets a level with exactly enough track pass despite float rounding. At
    // 0.95 of a 200-unit track, 10 units remain, too few for 6 racers needing 11.5.
    if (behind + 1e-3f < needed)
        return LevelError{{},
                          item.path + ".at",
                          "leaves " + std::to_string(static_cast<int>(behind)) +
                              " units of track behind the finish; its racers' finish points need " +
                              std::to_string(static_cast<int>(std::ceil(needed)))};
    // Compares addresses, so `item` must be the level's own element and not a copy. The first
    // finish passes and each further one is reported.
    if (level.ItemsOfType("finish").front() != &item)
        return LevelError{{}, item.path, "a level has one finish"};
    return std::nullopt;
}

}  // namespace

void RegisterRaceItems() {
    using K = FieldRule::Kind;
    // `at` is read without a default, while `width` falls back to kFinishWidth; the builder and
    // the check must keep the same fallback, or the check would measure a different trigger from
    // the one built.
    LevelItemRegistry::Register({"finish",
                                 {{"at", {K::Fraction, true, {}}}, {"width", {K::PositiveNumber, false, {}}}},
                                 BuildFinish,
                                 CheckFinish});
}

}  // namespace game
