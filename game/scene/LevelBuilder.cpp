/*
 * Turns a level's data into a tree of objects under one root. Build first lays the spline from the
 * track points, and what follows is placed from it: the start position, the road and bank strips
 * from one set of samples, the water, the islands and, last, the items. MakePrefab wraps this in a
 * function that runs Build afresh for the parent it is given, while FallbackLevel supplies data
 * that needs no file.
 */
#include "game/scene/LevelBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "game/art/LevelArt.h"
#include "game/content/LevelItemRegistry.h"
#include "game/flow/Level.h"
#include "game/materials/MatEditorExtenshion_LevelPatternSelector.h"
#include "game/materials/MaterialSelector.h"

namespace game {
namespace {

using LevelArt::Lit;

constexpr float kBankWidth = 3.0f;  // land on each side of the road
constexpr float kSampleSpacing = 1.5f;
constexpr float kIslandSpacing = 45.0f;

GameObject* MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material) {
    auto* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return go;
}

// Shared by every level, so roads draw alike and patterns tint one material.
std::shared_ptr<Material> RoadMaterial() {
    static auto material = Lit("Track", Color::white);
    return material;
}

// Islands on both sides, a fixed pattern along the track so a level always looks the same.
void Islands(const engine::Spline& track, Transform* root, float waterHeight) {
    auto material = Lit("Island", Color::white);
    // Counted, not summed: a float distance stops growing on a long enough track.
    const int count = static_cast<int>(std::ceil(std::max(0.0f, track.length() / kIslandSpacing - 0.5f)));
    // A track 300 long gives 300 / 45 - 0.5 = 6.17, rounded up to 7 islands, at 22.5, 67.5 and so
    // on to 292.5. A track of 22.5 or less gets none.
    for (int i = 0; i < count; ++i) {
        const float d = kIslandSpacing * (static_cast<float>(i) + 0.5f);
        auto s = track.Evaluate(track.DistanceToPercent(d));
        // Sides alternate while the distance from the track cycles through 15, 21 and 27, so the
        // two together repeat after six islands.
        float side = i % 2 ? 1.0f : -1.0f;
        float away = 15.0f + 6.0f * static_cast<float>(i % 3);
        auto* island =
            MatEditor::MaterialSetter::Follow(MeshObject("Island", root, LevelArt::IslandMesh(), material));
        island->transform()->SetPosition(s.position + s.right * side * away +
                                         Vec3::up * (waterHeight + 0.4f));
        island->transform()->SetLocalScale(Vector3(0.8f + 0.25f * static_cast<float>(i % 3)));
        island->transform()->SetEulerAngles({0.0f, 40.0f * static_cast<float>(i), 0.0f});
    }
}

}  // namespace

GameObject* LevelBuilder::Build(const LevelData& data, Transform* parent) {
    // One name for every level's root, so the pattern store's labels ("Level/Road::MeshRenderer")
    // serve every level.
    auto* root = GameObject::Create("Level", parent);
    auto* spline = root->AddComponent<engine::Spline>();
    spline->SetPoints(data.track.points, data.track.closed);
    auto* level = root->AddComponent<Level>();
    level->spline = Ref<engine::Spline>(spline);
    level->levelName = data.name.empty() ? data.file : data.name;
    auto* start = GameObject::Create("PlayerStartPosition", root->transform());
    start->transform()->SetPosition(spline->EvaluatePosition(0.0));
    level->playerStartPosition = Ref<Transform>(start->transform());

    auto samples = spline->SampleEvenly(kSampleSpacing);
    MatEditor::MaterialSetter::Follow(MeshObject(
        "Road", root->transform(), LevelArt::TrackMesh(samples, data.track.width), RoadMaterial()));
    std::vector<MeshBuilder::StripRail> rails;
    for (auto& s : samples) rails.push_back({s.position + Vec3::up * data.ground.height, s.right, s.up});
    // The strip runs beneath the road's full width as well: a road 8 wide gives 8 + 2 * 3 = 14.
    MatEditor::MaterialSetter::Follow(
        MeshObject("Bank", root->transform(), MeshBuilder::Strip(rails, data.track.width + 2.0f * kBankWidth),
                   Lit("Bank", data.ground.color)));
    auto* water = MatEditor::MaterialSetter::Follow(MeshObject(
        "Water", root->transform(), MeshBuilder::Plane(2000.0f, 2000.0f), Lit("Water", data.water.color)));
    // Multiplying by (1, 0, 1) drops the track's own height at its midpoint, so the water lies at
    // water.height even where the track climbs.
    water->transform()->SetPosition(spline->EvaluatePosition(0.5) * Vector3(1, 0, 1) +
                                    Vec3::up * data.water.height);
    Islands(*spline, root->transform(), data.water.height);
    auto* patterns = root->AddComponent<MatEditor::MatEditorExtenshion_LevelPatternSelector>();
    patterns->supportedPatternsIndexes = data.supportedPatternsIndexes;
    patterns->forcePatternIndex = data.forcePatternIndex;

    // Items come last, in the order of the data, when the spline, the level and the pattern
    // settings are already in place for their builders.
    for (const LevelItem& item : data.items) {
        LevelItemContext context{root->transform(), *spline, data, item};
        // The loader accepts only registered types, and every type is built by its subsystem.
        if (const LevelItemType* type = LevelItemRegistry::Find(item.type); type && type->build)
            type->build(context);
    }
    return root;
}

// The lambda shares ownership of the data, which therefore lives as long as the prefab can build
// from it. The pointer must not be null, since the name is read here at once.
Prefab LevelBuilder::MakePrefab(std::shared_ptr<const LevelData> level) {
    return Prefab{level->name, [level](Transform* parent) { return Build(*level, parent); }};
}

// Made on the first call and kept until the program ends, so the reference stays valid. The points
// run 300 along z; fields not set here keep their LevelData defaults.
const LevelData& LevelBuilder::FallbackLevel() {
    static const LevelData fallback = [] {
        LevelData d;
        d.name = "Straight";
        d.file = "(built in)";
        d.track.points = {{0, 0, 0}, {0, 0, 150}, {0, 0, 300}};
        return d;
    }();
    return fallback;
}

}  // namespace game
