/*
 * Renders small scenes into an offscreen 60 x 100 target and checks the picture by reading single
 * pixels back. A test adds objects, calls Draw to step the world one frame and copy the target
 * into a texture, then compares colours at pixels it works out by projection or from the layout.
 * Screen points count y upwards while texture rows count downwards, so a test converts with 99 -
 * y. Other tests read the renderer count or the draw call count instead, which pins down
 * registration and batching.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Camera.h"
#include "engine/render/GradientSkyBackground.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

const Color kSkyBottom = Color::FromBytes(250, 200, 120);
const Color kSkyTop = Color::FromBytes(40, 90, 200);

// A camera at the origin looking along +Z, drawing into a small portrait target.
class SceneRenderTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to draw without
    // a context. The context is made before the render texture and the scene objects.
    void SetUp() override {
        ctx = GlContext::CreateOffscreen();
        ASSERT_TRUE(ctx) << "no offscreen GL context";
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        // The centre of this target is x = 30, y = 50, the pixel most tests probe. Width and
        // height differ, so mixing them up would move the projected points.
        camera->targetTexture = std::make_shared<RenderTexture>(60, 100);
        sky = cam->AddComponent<GradientSkyBackground>();
        sky->gradient = Gradient(kSkyBottom, kSkyTop);
    }
    // Gives each object a new material of its own, so a test can change one object's material
    // through sharedMaterial() without touching the others. The default is unlit, which lets a
    // test compare the pixel with the plain material colour.
    MeshRenderer* Add(std::shared_ptr<Mesh> mesh, Color color, Vector3 at, bool lit = false, int layer = 0) {
        GameObject* o = GameObject::Create("Thing");
        o->SetLayer(layer);
        o->transform()->SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->SetSharedMaterial(std::make_shared<Material>("m", color, lit));
        return r;
    }
    // Rendering happens inside the world step, so changes made before the call show in the
    // returned picture. The 1 x 1 size is only a start: ReadPixels gives the texture the size of
    // the target. Each call returns a separate picture, so a test can keep an earlier one.
    std::unique_ptr<Texture> Draw() {
        world.Step();
        auto t = std::make_unique<Texture>(1, 1);
        t->ReadPixels(*camera->targetTexture);
        return t;
    }
    // Compares red, green and blue and ignores alpha. The default tolerance allows 3 steps of an
    // 8-bit channel for rounding.
    static bool Near(Color a, Color b, float tol = 3.0f / 255.0f) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }

    testing_support::TestWorld world;
    std::unique_ptr<GlContext> ctx;
    Camera* camera = nullptr;
    GradientSkyBackground* sky = nullptr;
};

}  // namespace

TEST_F(SceneRenderTest, SkyGradientRunsFromBottomToTop) {
    auto t = Draw();
    EXPECT_TRUE(Near(t->GetPixel(30, 99), kSkyBottom, 4.0f / 255.0f));  // bottom row (rows run from the top)
    EXPECT_TRUE(Near(t->GetPixel(30, 0), kSkyTop, 4.0f / 255.0f));
    EXPECT_TRUE(Near(t->GetPixel(30, 50), Color::Lerp(kSkyBottom, kSkyTop, 0.5f), 6.0f / 255.0f));
}

TEST_F(SceneRenderTest, BoxAtPlusXShowsOnTheRightAndAboveAtPlusY) {
    // Different offsets in x and y let the test tell a swap of the axes from a mirrored picture.
    Add(MeshBuilder::Box(Vector3(1.0f)), Color::red, Vector3(2.0f, 3.0f, 10.0f));
    auto t = Draw();
    Vector3 p = camera->WorldToScreenPoint(Vector3(2.0f, 3.0f, 10.0f));
    EXPECT_GT(p.x, 30.0f);
    EXPECT_GT(p.y, 50.0f);
    // With a height of 100, a point at y = 70.4 falls into row 99 - 70 = 29.
    int row = 99 - static_cast<int>(p.y);
    EXPECT_TRUE(Near(t->GetPixel(static_cast<int>(p.x), row), Color::red));
    EXPECT_FALSE(Near(t->GetPixel(60 - 1 - static_cast<int>(p.x), row), Color::red));  // not mirrored
}

TEST_F(SceneRenderTest, NearerSurfaceHidesFartherAndBackFacesAreCulled) {
    // The farther box is added first and the nearer one second. The near front face is at z = 7.5
    // with a half width of 0.5, a slope of 0.067; the far one is at z = 18 with a half width of 2,
    // a slope of 0.111. Seven pixels off centre lies between the two edges, so blue shows beside
    // green.
    Add(MeshBuilder::Box(Vector3(4.0f)), Color::blue, Vector3(0, 0, 20));
    Add(MeshBuilder::Box(Vector3(1.0f)), Color::green, Vector3(0, 0, 8));
    auto t = Draw();
    EXPECT_TRUE(Near(t->GetPixel(30, 50), Color::green));
    EXPECT_TRUE(Near(t->GetPixel(30 + 7, 50), Color::blue));
    // Inside a box, only back faces are in view: the sky shows.
    camera->transform()->SetPosition(Vector3(0, 0, 20));
    // The camera now stands in the middle of the blue box and looks along +Z, so the green box at
    // z = 8 is behind it and cannot cover the probe.
    auto inside = Draw();
    EXPECT_FALSE(Near(inside->GetPixel(30, 50), Color::blue));
}

TEST_F(SceneRenderTest, StripIsSeenFromAboveAndLitByTheLight) {
    std::vector<MeshBuilder::StripRail> rails;
    // Eleven points 4 units apart make a strip from z = 0 to z = 40, so the probe at z = 10 lies
    // well inside it.
    for (int i = 0; i <= 10; ++i) rails.push_back({Vector3(0, 0, i * 4.0f)});
    Add(MeshBuilder::Strip(rails, 6.0f), Color::white, Vector3(0), true);
    camera->transform()->SetPosition(Vector3(0, 5, -2));
    camera->transform()->SetEulerAngles(Vector3(35, 0, 0));
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    sun->transform()->SetEulerAngles(Vector3(90, 0, 0));  // straight down
    world.engine().Module<SceneRenderer>().ambientLight = Color(0.2f, 0.2f, 0.2f);
    // Projected after the camera has been placed, because the result depends on its position and
    // tilt. The camera stays put from here on, so the same pixel serves both pictures.
    Vector3 p = camera->WorldToScreenPoint(Vector3(0, 0, 10));
    auto lit = Draw();
    Color c = lit->GetPixel(static_cast<int>(p.x), 99 - static_cast<int>(p.y));
    EXPECT_GT(c.r, 0.95f);
    // With the only light off, white times the ambient 0.2 leaves 0.2 in each channel.
    light->SetEnabled(false);
    auto dark = Draw();
    EXPECT_TRUE(
        Near(dark->GetPixel(static_cast<int>(p.x), 99 - static_cast<int>(p.y)), Color(0.2f, 0.2f, 0.2f)));
}

TEST_F(SceneRenderTest, CullingMaskAndDisabledRenderersHide) {
    auto* onLayer5 = Add(MeshBuilder::Box(Vector3(2.0f)), Color::red, Vector3(0, 0, 10), false, 5);
    // Clears bit 5 alone, which hides layer 5 and keeps the other layers; -1 has every bit set.
    camera->cullingMask = ~(1 << 5);
    EXPECT_FALSE(Near(Draw()->GetPixel(30, 50), Color::red));
    camera->cullingMask = -1;
    EXPECT_TRUE(Near(Draw()->GetPixel(30, 50), Color::red));
    onLayer5->SetEnabled(false);
    EXPECT_FALSE(Near(Draw()->GetPixel(30, 50), Color::red));
}

TEST_F(SceneRenderTest, RenderersThatComeAndGoInBulkKeepTheirPlaceInTheList) {
    // The count covers enabled renderers, in view or not: the 100 boxes at z = -5 are behind the
    // camera and still count. Adding and removing take effect at once, without a step.
    auto& scene = Engine::Current().Module<SceneRenderer>();
    std::vector<MeshRenderer*> behind;
    for (int i = 0; i < 100; ++i)
        behind.push_back(Add(MeshBuilder::Box(Vector3(0.1f)), Color::blue, Vector3(0, 0, -5)));
    auto* box = Add(MeshBuilder::Box(Vector3(2.0f)), Color::red, Vector3(0, 0, 10));
    EXPECT_EQ(scene.rendererCount(), 101);
    // The box was added last, so removing the 100 entries before it forces its place in the list
    // to change. If its stored place were not updated, the disable below would hit the wrong
    // entry.
    for (auto* r : behind) r->SetEnabled(false);  // the list closes its holes on the way
    EXPECT_EQ(scene.rendererCount(), 1);
    EXPECT_TRUE(Near(Draw()->GetPixel(30, 50), Color::red));
    box->SetEnabled(false);
    box->SetEnabled(true);
    box->SetEnabled(true);  // a second add changes nothing
    EXPECT_EQ(scene.rendererCount(), 1);
    EXPECT_TRUE(Near(Draw()->GetPixel(30, 50), Color::red));
    for (auto* r : behind) r->SetEnabled(true);
    // Removes the box while the 100 others are back, so 100 left and no red in the picture show
    // that the right one went.
    box->SetEnabled(false);
    EXPECT_EQ(scene.rendererCount(), 100);
    EXPECT_FALSE(Near(Draw()->GetPixel(30, 50), Color::red));
}

TEST_F(SceneRenderTest, ThousandCopiesOfOneMeshTakeOneDrawCall) {
    // Mesh and material are each shared by pointer here, unlike in Add, which makes a material per
    // object.
    auto mesh = MeshBuilder::Box(Vector3(0.2f, 0.05f, 0.4f));
    auto material = std::make_shared<Material>("bill", Color::green);
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = GameObject::Create("Bill");
        // Lays out 20 columns by 50 rows: i = 999 gives x = 19 x 0.3 - 3 = 2.7 and y = 49 x 0.1 -
        // 2.5 = 2.4.
        o->transform()->SetPosition(Vector3((i % 20) * 0.3f - 3.0f, (i / 20) * 0.1f - 2.5f, 12.0f));
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->SetSharedMaterial(material);
    }
    world.Step();
    EXPECT_EQ(RenderStats::drawCalls(), 2);  // the sky and one instanced draw
}

// Every racer has its own colours: copies of one mesh that differ only in their material's colour
// share a draw and still show their own colour; a blended or textured material keeps its own draw.
TEST_F(SceneRenderTest, CopiesInTheirOwnColoursShareOneDrawAndKeepTheirColours) {
    auto mesh = MeshBuilder::Box(Vector3(1.0f));
    const Color colours[] = {Color::red, Color::green, Color::blue};
    for (int i = 0; i < 3; ++i) Add(mesh, colours[i], Vector3(static_cast<float>(i - 1) * 1.2f, 0, 5));
    auto picture = Draw();
    EXPECT_EQ(RenderStats::drawCalls(), 2);  // the sky and the three boxes
    // The front faces are at z = 4.5, so a neighbour 1.2 to the side has a slope of 1.2 / 4.5 =
    // 0.267, which is about 23 pixels here.
    EXPECT_TRUE(Near(picture->GetPixel(30 - 23, 50), Color::red));
    EXPECT_TRUE(Near(picture->GetPixel(30, 50), Color::green));
    EXPECT_TRUE(Near(picture->GetPixel(30 + 23, 50), Color::blue));

    Add(mesh, Color::white, Vector3(0, 2, 5))->sharedMaterial()->mainTexture =
        std::make_shared<Texture>(1, 1);
    Add(mesh, Color(1, 1, 0, 0.5f), Vector3(0, -2, 5))->sharedMaterial()->transparent = true;
    Draw();
    // Sky, the three plain boxes together, the textured box and the blended box. The counter
    // covers the last frame alone, or it would hold 2 + 4.
    EXPECT_EQ(RenderStats::drawCalls(), 4);
}

TEST_F(SceneRenderTest, ScreenPointsAndRaysRoundTrip) {
    camera->transform()->SetPosition(Vector3(3, 4, -5));
    camera->transform()->SetEulerAngles(Vector3(20, 30, 0));
    // All four points lie in front of the turned camera.
    const Vector3 points[] = {{0, 0, 10}, {3, 4, 10}, {-8, 1, 30}, {5, -2, 2}};
    for (Vector3 world_ : points) {
        Vector3 s = camera->WorldToScreenPoint(world_);
        // The z of the screen point carries the depth; without it the pixel would stand for a
        // whole ray.
        Vector3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(Vec3::Distance(back, world_), 0.0f, 1e-3f) << s.x << "," << s.y;
        Ray ray = camera->ScreenPointToRay(Vector2(s));
        // Drops the point onto the ray. The dot product is a distance along the ray only because
        // the direction has unit length.
        Vector3 closest = ray.origin + ray.direction * Vec3::Dot(world_ - ray.origin, ray.direction);
        EXPECT_NEAR(Vec3::Distance(closest, world_), 0.0f, 1e-3f);
    }
    // The centre of the picture is straight ahead.
    Ray centre = camera->ScreenPointToRay(Vector2(30.0f, 50.0f));
    EXPECT_NEAR(Vec3::Dot(centre.direction, camera->transform()->forward()), 1.0f, 1e-5f);
}
