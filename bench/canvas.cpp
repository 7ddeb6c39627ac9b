// One canvas with 200 text labels and 200 images, alternating in child order (the worst order
// for batching): the cost of a frame (layout, pointer routing, batching and, with a GL context,
// drawing) and the draw calls it takes. Static labels keep their layout; changing labels are laid
// out again every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/platform/GlContext.h"
#include "engine/render/Gl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kPairs = 200;

struct CanvasScene {
    testing_support::TestWorld world{1.0 / 60.0, 1080, 1920};
    std::vector<TextLabel*> labels;

    CanvasScene() {
        RgbaImage cells(160, 96);
        for (int i = 0; i < 20; ++i)
            cells.Fill((i % 5) * 32, (i / 5) * 24, 32, 24, Color(i / 20.0f, 0.4f, 0.8f, 1));
        auto sheet = SpriteSheet::Create(cells, 5, 4, "bench flags");
        auto* go = GameObject::Create("Canvas");
        go->AddComponent<CanvasScaler>();
        Transform* root = go->AddComponent<Canvas>()->transform();
        for (int i = 0; i < kPairs; ++i) {
            const Vector2 at(static_cast<float>((i % 10) * 100 - 450),
                             static_cast<float>((i / 10) * 90 - 900));
            auto* img = GameObject::Create("img", root)->AddComponent<Image>();
            img->rectTransform()->SetSizeDelta({90, 40});
            img->rectTransform()->SetAnchoredPosition(at);
            if (i % 2) img->sprite = sheet->Get(i % 20);
            auto* label = GameObject::Create("label", root)->AddComponent<TextLabel>();
            label->rectTransform()->SetSizeDelta({100, 40});
            label->rectTransform()->SetAnchoredPosition(at);
            label->fontSize = 24;
            label->spriteSheet = sheet;
            label->SetText("<sprite=" + std::to_string(i % 20) + ">Bot " + std::to_string(i));
            labels.push_back(label);
        }
        world.Step(2);
    }

    void Report(benchmark::State& state) {
        auto* system = world.engine().FindModule<CanvasSystem>();
        state.counters["draw_calls"] = system ? system->drawCalls() : -1;
        state.counters["quads"] = system ? system->lastFrame().mesh().quadCount() : -1;
    }
};

void Run(benchmark::State& state, bool changingText) {
    CanvasScene scene;
    int frame = 0;
    for (auto _ : state) {
        if (changingText)
            for (size_t i = 0; i < scene.labels.size(); ++i)
                scene.labels[i]->SetText(std::to_string((frame + static_cast<int>(i)) % 1000) + " m");
        scene.world.Step();
        if (GlContext::AnyCurrent()) glFinish();  // count the drawing, not only its submission
        ++frame;
    }
    scene.Report(state);
}

void BM_CanvasFrame(benchmark::State& state) {
    Run(state, state.range(0) != 0);
}

void BM_CanvasFrameGl(benchmark::State& state) {
    auto context = GlContext::CreateOffscreen(1080, 1920);
    if (!context) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Run(state, state.range(0) != 0);
}

}  // namespace

BENCHMARK(BM_CanvasFrame)->ArgName("changing_text")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasFrameGl)->ArgName("changing_text")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
