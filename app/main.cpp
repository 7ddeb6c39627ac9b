/*
 * Turns the command line into one run of the game and its exit code. Options that need no game
 * loop (help, version, model capture, level preview and check) return early. Otherwise main picks
 * a platform (the replay's, a window or a headless one), hands it to the engine, and moves what
 * must outlive main's own scope into a shared Run. The frame loop then calls Run::Frame until it
 * returns false, and Run::Finish tears things down in a fixed order and works out the exit code.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/BuildVersion.h"
#include "app/FlowDriver.h"
#include "app/LevelCheck.h"
#include "app/LevelPreview.h"
#include "app/ModelCaptureRun.h"
#include "app/QuitSignals.h"
#include "app/RecordedRun.h"
#include "app/RunStats.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiAtlas.h"
#include "game/scene/GameScene.h"

namespace {

// Reads the framebuffer bound at the moment, so a GL context must be current and the frame already
// drawn. The loop starts at byte 3 and steps by 4 to touch only the alpha of each RGBA pixel.
bool WriteScreenshot(const std::string& path) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    engine::Texture picture(w, h);
    picture.pixels() = engine::RenderTexture::ReadBoundPixels(0, 0, w, h);
    for (size_t i = 3; i < picture.pixels().size(); i += 4)
        picture.pixels()[i] = 255;  // the screen is opaque
    if (!picture.SavePng(path)) return false;
    std::printf("tollrace: wrote %s (%dx%d)\n", path.c_str(), w, h);
    return true;
}

// One run of the game, frame by frame.
struct Run {
    app::AppOptions options;
    std::unique_ptr<app::RecordedRun> recorded;
    std::unique_ptr<engine::GlContext> offscreen;
    engine::Connection lifecycle;
    // Not owned: the SDL platform belongs to the platform handed to the engine, so this pointer
    // must not be used after the engine is reset.
    engine::SdlPlatform* window = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::Connection driver;
    app::RunStats stats;
    int frames = 0;
    int presented = 0;
    bool shotOk = true;

    bool Frame() {
        // The limit is tested before the frame runs, so 30 gives exactly 30 frames and 0 gives
        // none; a negative value means no limit.
        if (engine->quitRequested() || (options.frames >= 0 && frames >= options.frames)) return false;
        engine->Frame();
        ++frames;
        stats.FrameDone();
        // A signal is acted on here, between frames, not inside its handler. The lifecycle
        // listener set up in main saves the stored settings on WillQuit.
        if (app::QuitSignalled()) {
            engine::AppLifecycle::Notify(engine::AppLifecycleEvent::WillQuit);
            engine->Quit();
        }
        return true;
    }

    // The order matters: the offscreen picture and the recording's Stop need the living engine,
    // and the driver is let go before the engine is destroyed. Settings are saved after that, so
    // changes made during teardown are stored too. A failed stats file or screenshot gives 1 ahead
    // of the recording's own exit code.
    int Finish() {
        if (!window && !options.screenshot.empty()) shotOk = WriteScreenshot(options.screenshot);
        stats.Finish();  // after the screenshot: the peak is the whole run's
        // The callback holds a plain pointer to this Run, so it is taken off while the window
        // still exists.
        if (window) window->beforePresent = nullptr;
        if (recorded) recorded->Stop(*engine);
        driver = {};
        engine.reset();
        engine::PlayerPrefs::Save();
        const int recordedExit = recorded ? recorded->Finish() : 0;
        if (!options.stats.empty() && !stats.Write(options.stats)) return 1;
        return !shotOk ? 1 : recordedExit;
    }
};

}  // namespace

int main(int argc, char** argv) {
    auto parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error) {
        std::fprintf(stderr, "tollrace: %s\n%s", parsed.error->c_str(), app::Usage().c_str());
        return 2;
    }
    app::AppOptions opt = parsed.options;
    if (opt.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    if (opt.version) {
        std::printf("tollrace %s\n", app::BuildVersion());
        return 0;
    }
    // Without its content the game has nothing to play; it says where it looked.
    if (std::string why; !engine::Resources::Found(&why)) {
        std::fprintf(stderr, "tollrace: %s\n", why.c_str());
        return 1;
    }
    if (opt.captureModels) return app::CaptureModels(opt.captureFolder);
    if (!opt.previewLevel.empty()) return app::PreviewLevel(opt.previewLevel, opt.previewPicture);
    if (!opt.checkLevel.empty()) return app::CheckLevel(opt.checkLevel);
    // Without a limit there would be no frame to take the picture at, so a screenshot run gets 30
    // unless --frames gave a number.
    if (!opt.screenshot.empty() && opt.frames < 0) opt.frames = 30;

    std::unique_ptr<app::RecordedRun> recorded;
    // Replay wins when both options are given. A null result ends the program here, with the code
    // Replay filled in.
    if (!opt.replay.empty()) {
        int exitCode = 0;
        recorded = app::RecordedRun::Replay(opt, &exitCode);
        if (!recorded) return exitCode;
    } else if (!opt.record.empty()) {
        recorded = app::RecordedRun::Record(opt);
        if (!recorded) return 2;
    }

    if (!opt.prefsPath.empty()) engine::PlayerPrefs::SetPath(opt.prefsPath);
    // The system may give no time after these: the stored settings are written at once.
    engine::Connection lifecycle =
        engine::AppLifecycle::AddListener([](engine::AppLifecycleEvent) { engine::PlayerPrefs::Save(); });
    app::CatchQuitSignals();

    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::GlContext> offscreen;  // headless runs that still draw
    engine::SdlPlatform* window = nullptr;
    if (recorded && recorded->replaying()) {
        platform = recorded->ReplayPlatform();
    } else if (!opt.headless) {
        engine::SdlPlatformOptions w;
        w.width = opt.width;
        w.height = opt.height;
        // With no display the window is made hidden, and failing to open it is then only a
        // warning: platform stays null and the headless branch below takes over.
        w.hidden = !engine::GlContext::HasDisplay();
        if (auto sdl = engine::SdlPlatform::Create(w)) {
            window = sdl.get();
            platform = std::move(sdl);
        } else if (!w.hidden) {
            // A display was named for the window: a run without it would play unseen until killed.
            const char* display = std::getenv("DISPLAY");
            const char* wayland = std::getenv("WAYLAND_DISPLAY");
            // An empty DISPLAY counts as unset: with DISPLAY="" and WAYLAND_DISPLAY="wayland-0"
            // the message names WAYLAND_DISPLAY=wayland-0.
            const std::string named = display && *display
                                          ? std::string("DISPLAY=").append(display)
                                          : std::string("WAYLAND_DISPLAY=").append(wayland ? wayland : "");
            std::fprintf(stderr, "tollrace: no window could be opened on %s; --headless runs without one\n",
                         named.c_str());
            return 1;
        } else {
            engine::Debug::LogWarning("No window could be opened; running headless");
        }
    }
    if (!platform) {
        auto headless = std::make_unique<engine::HeadlessPlatform>(1.0 / 60.0, opt.width, opt.height);
        if (!opt.inputScript.empty()) headless->SetScript(engine::InputScript::Load(opt.inputScript));
        if (!opt.screenshot.empty()) {
            // The final 0 keeps a value the user has already set.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a headless run opens no display connection
            offscreen = engine::GlContext::CreateOffscreen(opt.width, opt.height);
            if (!offscreen) {
                std::fprintf(stderr, "tollrace: no GL context for the screenshot\n");
                return 1;
            }
        }
        // Nothing will be drawn: the UI keeps no pixels and makes no glyph distance fields.
        if (!offscreen) engine::UiAtlas::Shared().SetKeepPixels(false);
        platform = std::move(headless);
    } else if (!opt.inputScript.empty()) {
        engine::Debug::LogWarning("--input scripts are read in headless runs only; add --headless");
    }
    // Recording wraps whichever platform was chosen above, so this has to follow the choice and
    // precede the engine, which takes ownership.
    if (recorded && !recorded->replaying()) platform = recorded->Watch(std::move(platform));

    // What lives from the first frame to the last: in a browser main returns before the first.
    auto run = std::make_shared<Run>();
    run->options = opt;
    run->recorded = std::move(recorded);
    run->offscreen = std::move(offscreen);
    run->lifecycle = std::move(lifecycle);
    run->window = window;
    run->engine = std::make_unique<engine::Engine>(std::move(platform));
    // Seeded before the scene loads, so that random draws made while loading follow the seed too.
    engine::Random::InitState(opt.seed);
    game::GameScene::Register();
    // Filled by position: the order here must match the fields of FlowOptions.
    app::FlowOptions flow{opt.autoplay, opt.pilot,  opt.endAfter, opt.endWin, opt.report,
                          opt.seed,     opt.levels, {},           {}};
    // Hook may change flow, so it runs before the browser build wraps reportLine and before the
    // driver is installed from it.
    if (run->recorded) run->recorded->Hook(flow);
#ifdef __EMSCRIPTEN__
    // A page has no report file to show: every line also goes to the console.
    flow.reportLine = [inner = flow.reportLine](const std::string& line) {
        std::printf("report %s\n", line.c_str());
        if (inner) inner(line);
    };
#endif
    run->driver = app::InstallFlowDriver(flow);
    engine::SceneManager::LoadScene(0);
    if (window && !opt.screenshot.empty()) {
        // Captures a plain pointer because a shared one would form a cycle: the Run owns the
        // engine, which owns the window, which holds this callback. The picture is taken before
        // the present, while the drawn frame can still be read. With 30 frames the thirtieth
        // present writes it, once.
        window->beforePresent = [run = run.get()] {
            if (++run->presented == run->options.frames)
                run->shotOk = WriteScreenshot(run->options.screenshot);
        };
    }
    // Both callbacks hold the shared pointer, which keeps the Run alive for as long as the loop
    // keeps them.
    return engine::FrameLoop::Run([run] { return run->Frame(); }, [run] { return run->Finish(); });
}
