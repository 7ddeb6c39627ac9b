// The game's scene 0 (start level, menus over it) drawn offscreen at phone sizes, its 3D pass alone
// with the heap allocations it makes, and 1 000 bills alone; draw calls as counters.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneRenderer.h"
#include "game/scene/GameScene.h"
#include "tests/support/HeapCount.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Needs a current GL context and a loaded scene. The counter is read once, after the loop, so it
// is not an average over the frames.
void DrawFrames(benchmark::State& state, testing_support::TestWorld& world) {
    world.Step(30);  // settle the camera and fill the money trail
    for (auto _ : state) {
        world.Step();
        glFinish();  // count the GPU's work, not just the submission
    }
    state.counters["draw_calls"] = RenderStats::drawCalls();
}

void BM_GameFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    // Declared before the world, so it is destroyed after it: the scene is torn down while the GL
    // context still exists.
    auto ctx = GlContext::CreateOffscreen(w, h);
    if (!ctx) return state.SkipWithError("no GL context");
    testing_support::TestWorld world(1.0 / 60.0, w, h);
    auto content = game::GameContent::Load();
    // The lambda holds its own reference to the content, so building the scene does not depend on
    // the local variable.
    world.LoadScene([content] { game::GameScene::Build(content); });
    DrawFrames(state, world);
}
BENCHMARK(BM_GameFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

void BM_GameScenePass(benchmark::State& state) {
    auto ctx = GlContext::CreateOffscreen(1080, 1920);
    if (!ctx) return state.SkipWithError("no GL context");
    testing_support::TestWorld world(1.0 / 60.0, 1080, 1920);
    auto content = game::GameContent::Load();
    world.LoadScene([content] { game::GameScene::Build(content); });
    // The loop below renders without stepping the world, so these 30 frames fix the state that
    // each iteration draws.
    world.Step(30);
    SceneRenderer& scene = world.engine().Module<SceneRenderer>();
    long made = 0;
    for (auto _ : state) {
        const long before = testing_support::HeapAllocations();
        scene.Render();
        // Taken before glFinish, so only allocations made during Render count. kAvgIterations
        // divides the sum by the iterations: 300 allocations over 100 iterations report 3.
        made += testing_support::HeapAllocations() - before;
        glFinish();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = RenderStats::drawCalls();
}
BENCHMARK(BM_GameScenePass)->Unit(benchmark::kMillisecond);

void BM_ThousandBills(benchmark::State& state) {
    auto ctx = GlContext::CreateOffscreen(1080, 1920);
    if (!ctx) return state.SkipWithError("no GL context");
    testing_support::TestWorld world(1.0 / 60.0, 1080, 1920);
    world.LoadScene([] {
        GameObject* cam = GameObject::Create("Camera");
        cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
        // One mesh and one material serve all the bills, so the scene has 1000 renderers but no
        // copies of either made here.
        auto mesh = MeshBuilder::Box(Vector3(0.55f, 0.08f, 0.3f));
        auto material = std::make_shared<Material>("Bill", Color::green);
        for (int i = 0; i < 1000; ++i) {
            GameObject* o = GameObject::Create("Cash");
            // A block of 10 columns, 10 rows and 10 layers. The integer divisions pick row and
            // layer: i = 347 gives column 7, row 4, layer 3, so the position is (1.9, 0, 13).
            o->transform()->SetPosition(
                Vector3((i % 10) * 0.7f - 3.0f, (i / 10 % 10) * 0.5f - 2.0f, 10.0f + i / 100));
            auto* r = o->AddComponent<MeshRenderer>();
            r->mesh = mesh;
            r->SetSharedMaterial(material);
        }
    });
    DrawFrames(state, world);
}
BENCHMARK(BM_ThousandBills)->Unit(benchmark::kMillisecond);

}  // namespace
