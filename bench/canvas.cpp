// One canvas with 200 text labels and 200 images, alternating in child order (the worst order
// for batching): the cost of a frame (layout, pointer routing, batching and, with a GL context,
// drawing) and the draw calls it takes. Static labels keep their layout; changing labels are laid
// out again every frame.
//
// World labels: 200 name labels with a flag tag over objects along a track, seen by a camera that
// drives along it (every label projected, scaled and sorted again each frame, some of them behind
// the camera or too far), under a HUD canvas of a few images and a text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/platform/GlContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/WorldLabel.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kPairs = 200;
constexpr int kWorldLabels = 200;

std::shared_ptr<SpriteSheet> Flags() {
    RgbaImage cells(160, 96);
    for (int i = 0; i < 20; ++i)
        cells.Fill((i % 5) * 32, (i / 5) * 24, 32, 24, Color(i / 20.0f, 0.4f, 0.8f, 1));
    return SpriteSheet::Create(cells, 5, 4, "bench flags");
}

TextLabel* NameLabel(Transform* parent, const std::shared_ptr<SpriteSheet>& sheet, int i) {
    auto* label = GameObject::Create("label", parent)->AddComponent<TextLabel>();
    label->rectTransform()->SetSizeDelta({100, 40});
    label->fontSize = 24;
    label->spriteSheet = sheet;
    label->SetText("<sprite=" + std::to_string(i % 20) + ">Bot " + std::to_string(i));
    return label;
}

void ReportFrame(benchmark::State& state, testing_support::TestWorld& world) {
    auto* system = world.engine().FindModule<CanvasSystem>();
    state.counters["draw_calls"] = system ? system->drawCalls() : -1;
    state.counters["quads"] = system ? system->lastFrame().mesh().quadCount() : -1;
}

struct CanvasScene {
    testing_support::TestWorld world{1.0 / 60.0, 1080, 1920};
    std::vector<TextLabel*> labels;

    CanvasScene() {
        auto sheet = Flags();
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
            TextLabel* label = NameLabel(root, sheet, i);
            label->rectTransform()->SetAnchoredPosition(at);
            labels.push_back(label);
        }
        world.Step(2);
    }
};

struct WorldLabelScene {
    testing_support::TestWorld world{1.0 / 60.0, 1080, 1920};
    Transform* camera;
    std::vector<WorldLabel*> labels;

    WorldLabelScene() {
        auto sheet = Flags();
        auto* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<Camera>();
        camera = cameraObject->transform();
        for (int i = 0; i < kWorldLabels; ++i) {
            auto* racer = GameObject::Create("racer");
            racer->transform()->SetPosition(
                {static_cast<float>(i % 5) * 2.0f - 4.0f, 0.0f, static_cast<float>(i)});
            GameObject* go = WorldLabel::Create(racer->transform(), {0, 1.5f, 0});
            go->GetComponent<RectTransform>()->SetSizeDelta({100, 40});
            NameLabel(go->transform(), sheet, i)->rectTransform()->Stretch();
            labels.push_back(go->GetComponent<WorldLabel>());
        }
        auto* hudObject = GameObject::Create("HUD");
        hudObject->AddComponent<CanvasScaler>();
        Transform* hud = hudObject->AddComponent<Canvas>()->transform();
        for (int i = 0; i < 4; ++i) {
            auto* img = GameObject::Create("img", hud)->AddComponent<Image>();
            img->rectTransform()->SetAnchoredPosition({static_cast<float>(i) * 200.0f - 300.0f, 800.0f});
            if (i % 2) img->sprite = sheet->Get(i);
        }
        NameLabel(hud, sheet, 0)->SetText("1st <sprite=3>");
        world.Step(2);
    }

    // Drives along the labels and round again: about half of them are ahead and near enough at a time.
    void Drive(int frame) {
        camera->SetPosition({0.0f, 3.0f, static_cast<float>(frame % 240) * 0.5f - 20.0f});
    }

    void Report(benchmark::State& state) {
        ReportFrame(state, world);
        int shown = 0;
        for (const WorldLabel* l : labels) shown += l->visible();
        state.counters["shown_labels"] = shown;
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
    ReportFrame(state, scene.world);
}

void RunWorldLabels(benchmark::State& state) {
    WorldLabelScene scene;
    int frame = 0;
    for (auto _ : state) {
        scene.Drive(frame++);
        scene.world.Step();
        if (GlContext::AnyCurrent()) glFinish();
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

void BM_WorldLabels(benchmark::State& state) {
    RunWorldLabels(state);
}

void BM_WorldLabelsGl(benchmark::State& state) {
    auto context = GlContext::CreateOffscreen(1080, 1920);
    if (!context) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    RunWorldLabels(state);
}

}  // namespace

BENCHMARK(BM_CanvasFrame)->ArgName("changing_text")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasFrameGl)->ArgName("changing_text")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldLabelsGl)->Unit(benchmark::kMicrosecond);
