/*
 * Builds the meshes of a level from coloured primitives and merges the parts of each piece into
 * one mesh. The track follows the spline samples: every strip is laid along rails shifted from the
 * centre line. The island and the bill have fixed shapes and are kept in function statics, while
 * the track and the gate depend on a width and are built anew on each call, so sharing those is up
 * to the caller.
 */
#include "game/art/LevelArt.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

namespace game::LevelArt {
namespace {

// The shift is taken along each sample's own right and up, so a strip keeps its place on the road
// through bends and slopes. A negative side lies to the left.
std::vector<MeshBuilder::StripRail> Rails(const std::vector<SplineSample>& samples, float side, float lift) {
    std::vector<MeshBuilder::StripRail> rails;
    for (const SplineSample& s : samples)
        rails.push_back({s.position + s.right * side + s.up * lift, s.right, s.up});
    return rails;
}

Matrix4x4 At(Vector3 p) {
    return glm::translate(Matrix4x4(1.0f), p);
}

}  // namespace

std::shared_ptr<Material> Lit(const char* name, Color color) {
    return std::make_shared<Material>(name, color, true);
}

std::shared_ptr<Mesh> TrackMesh(const std::vector<SplineSample>& samples, float width) {
    const float half = width * 0.5f;
    auto top = MeshBuilder::Strip(Rails(samples, 0.0f, 0.0f), width - 0.6f, Color::FromBytes(255, 196, 120));
    // Raised by 0.01 because faces in the same plane as the road top would flicker.
    auto lane = MeshBuilder::Strip(Rails(samples, 0.0f, 0.01f), 0.18f, Color::FromBytes(255, 236, 196));
    // For a width of 8 the kerb's centre is at -3.85 and it covers -4 to -3.7. The road top is 7.4
    // wide and ends at -3.7, so the two meet without overlapping.
    auto kerbL = MeshBuilder::Strip(Rails(samples, -half + 0.15f, 0.05f), 0.3f, Color::white);
    auto kerbR = MeshBuilder::Strip(Rails(samples, half - 0.15f, 0.05f), 0.3f, Color::white);
    // Skirts: strips stood on edge, facing out, reaching down to the water.
    std::vector<MeshBuilder::StripRail> left, right;
    for (const SplineSample& s : samples) {
        // The strip's width runs along up: 1.5 centred 0.7 below the road covers 0.05 above it,
        // the kerb's height, to 1.45 below. The sign of up differs between the sides so that both
        // strips face outward.
        left.push_back({s.position - s.right * half - s.up * 0.7f, s.up, -s.right});
        right.push_back({s.position + s.right * half - s.up * 0.7f, -s.up, s.right});
    }
    Color skirt = Color::FromBytes(232, 140, 92);
    auto skirtL = MeshBuilder::Strip(left, 1.5f, skirt);
    auto skirtR = MeshBuilder::Strip(right, 1.5f, skirt);
    return MeshBuilder::Merge(
        {{top.get()}, {lane.get()}, {kerbL.get()}, {kerbR.get()}, {skirtL.get()}, {skirtR.get()}});
}

std::shared_ptr<Mesh> IslandMesh() {
    // Every caller gets this same mesh, so a change made through one pointer would show on all
    // islands.
    static auto mesh = [] {
        auto rock = MeshBuilder::Cylinder(1.0f, 1.0f, 7, Color::FromBytes(250, 222, 160));
        auto grass = MeshBuilder::Cone(1.0f, 0.6f, 7, Color::FromBytes(120, 210, 110));
        auto trunk = MeshBuilder::Cylinder(0.12f, 1.8f, 5, Color::FromBytes(170, 110, 70));
        auto crown = MeshBuilder::Cone(0.9f, 1.2f, 6, Color::FromBytes(60, 170, 90));
        return MeshBuilder::Merge({
            {rock.get(), glm::scale(Matrix4x4(1.0f), Vector3(3.0f, 1.0f, 3.0f))},
            {grass.get(), At({0, 0.5f, 0}) * glm::scale(Matrix4x4(1.0f), Vector3(2.8f, 1.0f, 2.8f))},
            {trunk.get(), At({0.4f, 1.6f, 0.2f})},
            {crown.get(), At({0.4f, 2.3f, 0.2f})},
        });
    }();
    return mesh;
}

std::shared_ptr<Mesh> GateMesh(float width) {
    auto post = MeshBuilder::Box({0.35f, 3.0f, 0.35f}, Color::white);
    auto bar = MeshBuilder::Box({width, 0.35f, 0.35f}, Color::white);
    auto face = MeshBuilder::Box({width - 0.4f, 2.2f, 0.08f}, Color::white);
    float h = width * 0.5f;
    return MeshBuilder::Merge({
        {post.get(), At({-h, 1.5f, 0})},
        {post.get(), At({h, 1.5f, 0})},
        {bar.get(), At({0, 3.0f, 0})},
        {face.get(), At({0, 1.6f, 0})},
    });
}

std::shared_ptr<Mesh> BillMesh() {
    static auto mesh = MeshBuilder::Box({0.55f, 0.08f, 0.3f});
    return mesh;
}

}  // namespace game::LevelArt
