/*
 * Checks when ScreenResolution lowers the drawing size: at once on an old system or a device
 * remembered as slow, otherwise after about three seconds of measuring frames. Its state is static
 * and its verdict is kept in PlayerPrefs under "LowRes", so both outlive a TestWorld and must be
 * reset between cases. The platform version and browser flag are faked through Application, and
 * must be set before the scene loads. A last test covers the frame rate controller and counter.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/SceneRenderer.h"
#include "game/device/FpsController.h"
#include "game/device/FpsCounter.h"
#include "game/device/ScreenResolution.h"
#include "tests/support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;

namespace {

struct Device : ::testing::Test {
    void SetUp() override {
        ScreenResolution::ResetForTests();
        PlayerPrefs::DeleteAll();
    }
    // The faked version and browser flag are global too, and would otherwise leak into whichever
    // test runs next.
    void TearDown() override {
        ScreenResolution::ResetForTests();
        engine::Application::SetAndroidSdkProvider({});
        engine::Application::SetInBrowser(false);
        PlayerPrefs::DeleteAll();
    }
    // An empty optional stands for a platform that reports no version.
    static void Api(std::optional<int> level) {
        engine::Application::SetAndroidSdkProvider([level] { return level; });
    }
    static void Scene(TestWorld& world) {
        world.LoadScene([] { GameObject::Create("GameManager")->AddComponent<ScreenResolution>(); });
    }
    static Vector2Int Resolution(TestWorld& world) {
        return world.engine().Module<SceneRenderer>().renderResolution();
    }
};

}  // namespace

TEST_F(Device, OldOrRememberedSlowDevicesAreLoweredOnTheFirstFrame) {
    // Each pair has just one reason to be lowered: 27 counts as old by itself, while 28 does not
    // and needs the saved key.
    for (auto [api, lowRes] : {std::pair{27, false}, std::pair{28, true}}) {
        ScreenResolution::ResetForTests();
        PlayerPrefs::DeleteAll();
        if (lowRes) PlayerPrefs::SetInt("LowRes", 1);
        Api(api);
        TestWorld world(1.0 / 60.0, 1000, 2500);
        Scene(world);
        world.Step(2);
        // The height becomes 1280 and the width keeps the shape: 1000 x 1280 / 2500 = 512.
        EXPECT_EQ(Resolution(world), Vector2Int(512, 1280)) << api;
        EXPECT_EQ(PlayerPrefs::HasKey("LowRes"), lowRes) << "an old device is not remembered as slow";
    }
}

TEST_F(Device, ThreeSecondsOfSamplingDecideAtFortyFramesPerSecond) {
    // The limit is exclusive: 39.9 frames per second is too slow, exactly 40 is enough.
    for (auto [frame, lowered] : {std::pair{1.0 / 39.9, true}, std::pair{1.0 / 40.0, false}}) {
        ScreenResolution::ResetForTests();
        PlayerPrefs::DeleteAll();
        Api(30);
        TestWorld world(frame, 1000, 2100);
        Scene(world);
        world.StepSeconds(2.5);
        EXPECT_EQ(Resolution(world), Vector2Int(1000, 2100));
        world.StepSeconds(1.0);
        // 1000 x 1280 / 2100 = 609.5, rounded to 610.
        EXPECT_EQ(Resolution(world), lowered ? Vector2Int(610, 1280) : Vector2Int(1000, 2100)) << frame;
        EXPECT_EQ(PlayerPrefs::HasKey("LowRes"), lowered);
        EXPECT_FALSE(ScreenResolution::sampleTimer.active()) << "the sampling ends either way";
    }
}

TEST_F(Device, TheCheckSurvivesAReloadAndALaterSceneChangesNothing) {
    Api(30);
    TestWorld world(1.0 / 30.0, 1000, 2500);
    Scene(world);
    world.StepSeconds(1.0);
    Scene(world);  // a reload in the middle of the sampling
    // That makes 3.5 seconds in all. Sampling that started over at the reload would decide only
    // after 4, and the size below would still be full.
    world.StepSeconds(2.5);
    EXPECT_EQ(Resolution(world), Vector2Int(512, 1280));
    // Zero by zero gives up the lowered size, so a second lowering would show.
    world.engine().Module<SceneRenderer>().SetRenderResolution(0, 0);
    Scene(world);
    // Long enough for another round of sampling at the same slow 30 frames per second, yet the
    // size stays full.
    world.StepSeconds(4.0);
    EXPECT_EQ(Resolution(world), Vector2Int(1000, 2500));
}

TEST_F(Device, WithoutAPlatformVersionNothingHappens) {
    Api(std::nullopt);
    // Ten frames per second would count as slow if anything were measured.
    TestWorld world(1.0 / 10.0, 1000, 2500);
    Scene(world);
    world.StepSeconds(4.0);
    EXPECT_EQ(Resolution(world), Vector2Int(1000, 2500));
    EXPECT_FALSE(world.Logged("error"));
}

TEST_F(Device, APageHasNoVersionButASlowOneIsLoweredNeverRaised) {
    // The screen, then the drawing size after three seconds at 30 fps.
    for (auto [screen, drawn] : {std::pair{Vector2Int(1000, 2100), Vector2Int(610, 1280)},
                                 std::pair{Vector2Int(540, 960), Vector2Int(540, 960)}}) {
        ScreenResolution::ResetForTests();
        PlayerPrefs::DeleteAll();
        Api(std::nullopt);
        engine::Application::SetInBrowser(true);
        TestWorld world(1.0 / 30.0, screen.x, screen.y);
        Scene(world);
        world.StepSeconds(3.5);
        EXPECT_EQ(Resolution(world), drawn) << screen.y;
        EXPECT_TRUE(PlayerPrefs::HasKey("LowRes"));
        EXPECT_FALSE(world.Logged("error"));
    }
}

TEST_F(Device, FrameRateControllerAndCounter) {
    TestWorld world;
    FpsController* controller = nullptr;
    world.LoadScene([&] { controller = GameObject::Create("Fps")->AddComponent<FpsController>(); });
    world.Step();
    EXPECT_EQ(world.platform().targetFrameRate(), 60);
    controller->SetEnabled(false);
    // Disabling takes effect at once, without another frame.
    EXPECT_EQ(world.platform().targetFrameRate(), -1);

    struct Case {
        float frame;
        int shown;
    };
    // A frame time of 0 must give 0 instead of a division by zero.
    for (Case c : {Case{0.025f, 40}, Case{0.03f, 33}, Case{1.0f / 60.0f, 60}, Case{0.0f, 0}})
        EXPECT_EQ(FpsCounter::FramesPerSecond(c.frame), c.shown) << c.frame;
}
