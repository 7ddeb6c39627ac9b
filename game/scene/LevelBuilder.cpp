#include "game/scene/LevelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "game/flow/Level.h"
#include "game/scene/LevelItemBuilders.h"

namespace game {
namespace {

constexpr float kBankWidth = 7.0f;  // land on each side of the road
constexpr float kSampleSpacing = 1.0f;

GameObject* MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material) {
    auto* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return go;
}

std::shared_ptr<Material> Lit(const char* name, Color c) { return std::make_shared<Material>(name, c, true); }

// Meshes and materials shared by every level, so identical markers draw in one batch.
struct Palette {
    std::shared_ptr<Material> road = Lit("Road", Color::FromBytes(236, 228, 212));
    std::shared_ptr<Material> curb = Lit("Curb", Color::FromBytes(255, 255, 255));
    std::shared_ptr<Material> bill = Lit("Bill", Color::FromBytes(88, 196, 96));
    std::shared_ptr<Material> post = Lit("GatePost", Color::FromBytes(250, 250, 250));
    std::shared_ptr<Material> plus = Lit("GatePlus", Color::FromBytes(80, 200, 255, 170));
    std::shared_ptr<Material> minus = Lit("GateMinus", Color::FromBytes(255, 96, 96, 170));
    std::shared_ptr<Material> finishLight = Lit("FinishLight", Color::FromBytes(255, 255, 255));
    std::shared_ptr<Material> finishDark = Lit("FinishDark", Color::FromBytes(40, 40, 48));
    std::shared_ptr<Material> arch = Lit("TransportArch", Color::FromBytes(255, 196, 64));
    std::shared_ptr<Mesh> billMesh = MeshBuilder::Box(Vector3(0.9f, 0.12f, 0.45f));
    std::shared_ptr<Mesh> postMesh = MeshBuilder::Box(Vector3(0.3f, 3.0f, 0.3f));
    std::shared_ptr<Mesh> panelMesh = MeshBuilder::Box(Vector3(2.8f, 2.4f, 0.12f));
    std::shared_ptr<Mesh> tileMesh = MeshBuilder::Box(Vector3(1.0f, 0.05f, 1.0f));
    Palette() {
        plus->transparent = true;
        minus->transparent = true;
    }
};

Palette& Shared() {
    static Palette p;
    return p;
}

std::vector<MeshBuilder::StripRail> Rails(const engine::Spline& track, float sideways) {
    std::vector<MeshBuilder::StripRail> rails;
    for (auto& s : track.SampleEvenly(kSampleSpacing)) rails.push_back({s.position + s.right * sideways, s.right, s.up});
    return rails;
}

void Place(GameObject* go, const LevelItemContext& c, float at, float offset, float lift = 0.0f) {
    go->transform()->SetPosition(c.PointAt(at, offset) + Vec3::up * lift);
    go->transform()->SetRotation(c.RotationAt(at));
}

// How an item looks until the subsystem that owns it registers a builder.
void Marker(const LevelItemContext& c) {
    Palette& p = Shared();
    const LevelItem& item = c.item;
    float at = item.Number("at");
    float offset = item.Number("offset");
    if (item.type == "bills" || item.type == "cashHolder") {
        int count = item.Integer("count", 6);
        float spacing = item.Number("spacing", 1.2f);
        double step = spacing / std::max(1.0f, c.track.length());
        for (int i = 0; i < count; ++i) {
            // Bills lie in a row along the track; a holder stacks its bills in one place.
            bool stacked = item.type == "cashHolder";
            auto* bill = MeshObject("Bill", c.levelRoot, p.billMesh, p.bill);
            float a = stacked ? at : std::min(1.0f, at + static_cast<float>(step * i));
            Place(bill, c, a, offset, stacked ? 0.06f + 0.12f * static_cast<float>(i) : 0.06f);
        }
    } else if (item.type == "cashGate") {
        auto* gate = GameObject::Create("CashGate", c.levelRoot);
        Place(gate, c, at, offset);
        auto material = item.Text("effect") == "Minus" ? p.minus : p.plus;
        MeshObject("Panel", gate->transform(), p.panelMesh, material)->transform()->SetLocalPosition({0, 1.4f, 0});
        for (float side : {-1.55f, 1.55f})
            MeshObject("Post", gate->transform(), p.postMesh, p.post)->transform()->SetLocalPosition({side, 1.5f, 0});
    } else if (item.type == "transportGate") {
        auto* gate = GameObject::Create("TransportGate", c.levelRoot);
        Place(gate, c, at, 0.0f);
        float half = c.level.track.width * 0.5f + 0.3f;
        for (float side : {-half, half})
            MeshObject("Post", gate->transform(), p.postMesh, p.arch)->transform()->SetLocalPosition({side, 1.5f, 0});
        auto* beam = MeshObject("Beam", gate->transform(), p.tileMesh, p.arch);
        beam->transform()->SetLocalPosition({0, 3.0f, 0});
        beam->transform()->SetLocalScale({half * 2.0f + 0.3f, 6.0f, 0.3f});
    } else if (item.type == "finish") {
        auto* line = GameObject::Create("FinishLine", c.levelRoot);
        Place(line, c, at, 0.0f, 0.02f);
        int tiles = static_cast<int>(c.level.track.width);
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < tiles; ++i) {
                auto* tile = MeshObject("Tile", line->transform(), p.tileMesh, (i + row) % 2 ? p.finishDark : p.finishLight);
                tile->transform()->SetLocalPosition({(static_cast<float>(i) + 0.5f) - tiles * 0.5f, 0, static_cast<float>(row)});
            }
    }
}

}  // namespace

GameObject* LevelBuilder::Build(const LevelData& data, Transform* parent) {
    Palette& p = Shared();
    auto* root = GameObject::Create("Level " + data.name, parent);
    auto* spline = root->AddComponent<engine::Spline>();
    spline->SetPoints(data.track.points, data.track.closed);
    auto* level = root->AddComponent<Level>();
    level->spline = Ref<engine::Spline>(spline);
    auto* start = GameObject::Create("PlayerStartPosition", root->transform());
    start->transform()->SetPosition(spline->EvaluatePosition(0.0));
    level->playerStartPosition = Ref<Transform>(start->transform());

    float width = data.track.width;
    MeshObject("Road", root->transform(), MeshBuilder::Strip(Rails(*spline, 0.0f), width), p.road);
    for (float side : {-1.0f, 1.0f}) {
        auto* curb = MeshObject("Curb", root->transform(), MeshBuilder::Strip(Rails(*spline, side * (width * 0.5f + 0.2f)), 0.4f), p.curb);
        curb->transform()->SetLocalPosition({0, 0.01f, 0});
    }
    auto* land = MeshObject("Land", root->transform(), MeshBuilder::Strip(Rails(*spline, 0.0f), width + 2.0f * kBankWidth),
                            Lit("Land", data.ground.color));
    land->transform()->SetLocalPosition({0, data.ground.height, 0});
    auto* water = MeshObject("Water", root->transform(), MeshBuilder::Plane(2000.0f, 2000.0f), Lit("Water", data.water.color));
    water->transform()->SetPosition(spline->EvaluatePosition(0.5) * Vector3(1, 0, 1) + Vec3::up * data.water.height);

    for (const LevelItem& item : data.items) {
        LevelItemContext context{root->transform(), *spline, data, item};
        if (auto* builder = LevelItemBuilders::Find(item.type)) (*builder)(context);
        else Marker(context);
    }
    return root;
}

Prefab LevelBuilder::MakePrefab(std::shared_ptr<const LevelData> level) {
    return Prefab{level->name, [level](Transform* parent) { return Build(*level, parent); }};
}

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
