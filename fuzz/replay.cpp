// A recording played as --replay plays it: read from its file, its options and stored settings
// taken, and its first frames played through the game on the replay platform, then compared with
// what it recorded. The version line is made this build's, so that recordings of any build reach
// the replay itself.
#include <algorithm>
#include <variant>

#include "app/BuildVersion.h"
#include "app/FlowDriver.h"
#include "app/RecordedRun.h"
#include "app/RunRecording.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiAtlas.h"
#include "fuzz/FuzzSupport.h"
#include "game/scene/GameScene.h"

namespace {

// Enough for the menus and the start of a race; a longer replay costs time and finds no more.
constexpr int kMaxFrames = 90;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    engine::UiAtlas::Shared().SetKeepPixels(false);
    game::GameScene::Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = app::RunRecording::Parse(fuzz::Text(data, size), "fuzz.rec");
    auto* recording = std::get_if<app::RunRecording>(&parsed);
    if (!recording) return 0;
    recording->version = app::BuildVersion();
    const std::string file = (fuzz::Scratch() / "replay.rec").string();
    std::string error;
    fuzz::Require(recording->Save(file, &error), "a recording that was read cannot be written");

    app::AppOptions options;
    options.replay = file;
    int exitCode = 0;
    std::unique_ptr<app::RecordedRun> run = app::RecordedRun::Replay(options, &exitCode);
    if (!run) return 0;
    {
        engine::Engine engine(run->ReplayPlatform());
        engine::Random::InitState(options.seed);
        app::FlowOptions flow{
            .endAfter = options.endAfter, .endWin = options.endWin, .levels = options.levels};
        run->Hook(flow);
        engine::Connection driver = app::InstallFlowDriver(flow);
        engine::SceneManager::LoadScene(0);
        engine.Run(std::min(options.frames, kMaxFrames), {});
        run->Stop(engine);
    }
    const int finished = run->Finish();
    fuzz::Require(finished == 0 || finished == 1, "a replay that ends neither as recorded nor diverging");
    return 0;
}
