/*
 * Checks that the host calls OnGUI once a frame, draws the resulting windows with GL and turns
 * touches into button clicks, and that it stays idle without a GL context. The first test creates
 * its offscreen context before the world and must keep it alive throughout.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/platform/GlContext.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/ImGuiHost.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A small window with one button at a fixed place, counting its OnGUI calls and clicks.
class DebugPanel final : public Component {
public:
    int guiCalls = 0;
    int clicks = 0;
    void OnGUI() override {
        ++guiCalls;
        ImGui::SetNextWindowPos(ImVec2(20, 20));
        ImGui::SetNextWindowSize(ImVec2(200, 120));
        ImGui::Begin("Console");
        if (ImGui::Button("Clear", ImVec2(120, 40))) ++clicks;
        ImGui::End();
    }
};

TEST(ImGuiHost, DrawsTheComponentsWindowsAndTakesTouchesAsThePointer) {
    auto context = GlContext::CreateOffscreen(320, 480);
    ASSERT_TRUE(context) << "no offscreen GL context";
    testing_support::TestWorld world(1.0 / 60.0, 320, 480);
    world.engine().Module<ImGuiHost>();
    auto* panel = GameObject::Create("panel")->AddComponent<DebugPanel>();
    world.Step(2);
    EXPECT_EQ(panel->guiCalls, 2) << "once per frame, from the frame of its Start";

    // Cleared to black so that a pixel outside the window can be compared with exactly 0.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    world.engine().RenderOnly();
    auto px = RenderTexture::ReadBoundPixels(0, 0, 320, 480);  // rows from the top, as ImGui counts
    // Four bytes a pixel, blue at offset 2: at(60, 70) reads index (70 * 320 + 60) * 4 + 2 =
    // 89842.
    auto at = [&](int x, int y) { return px[(static_cast<size_t>(y) * 320 + x) * 4 + 2]; };
    EXPECT_GT(at(60, 70), 60) << "the button's blue";
    EXPECT_GT(at(180, 120), 5) << "the window's background";
    EXPECT_EQ(at(300, 400), 0) << "outside the window";

    // The button sits below the title bar; touch coordinates count from the bottom.
    const Vector2 onButton(60.0f, 480.0f - 70.0f);
    world.TouchDown(0, onButton);
    world.Step();
    world.TouchUp(0, onButton);
    // ImGui reports a button as clicked on release, so the press above needed a frame of its own.
    world.Step(2);
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_FALSE(world.engine().FindModule<ImGuiHost>()->wantsPointer());
}

TEST(ImGuiHost, DoesNothingWithoutAGlContext) {
    testing_support::TestWorld world;
    auto& host = world.engine().Module<ImGuiHost>();
    auto* panel = GameObject::Create("panel")->AddComponent<DebugPanel>();
    world.Step(3);
    // ImGui windows may only be opened inside an ImGui frame, so with no frame begun OnGUI must
    // not run at all.
    EXPECT_EQ(panel->guiCalls, 0);
    EXPECT_EQ(host.framesDrawn(), 0);
}

}  // namespace
