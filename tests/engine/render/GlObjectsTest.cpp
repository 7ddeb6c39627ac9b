// Every GL object a drawn scene makes is deleted with it: a reload leaves as many alive as it found.
#include "engine/render/GlObjects.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Camera.h"
#include "engine/render/GradientSkyBackground.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A camera drawing into its own target, a sky, and boxes with fresh meshes and a texture each.
void DrawnScene() {
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->targetTexture = std::make_shared<RenderTexture>(40, 60);
    cam->AddComponent<GradientSkyBackground>()->gradient = Gradient(Color::red, Color::blue);
    for (int i = 0; i < 3; ++i) {
        GameObject* o = GameObject::Create("Box");
        o->transform()->SetPosition(Vector3(static_cast<float>(i) - 1.0f, 0.0f, 6.0f));
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = MeshBuilder::Box(Vector3(0.5f));
        auto material = std::make_shared<Material>("m", Color::green, i % 2 == 0);
        material->mainTexture = std::make_shared<Texture>(4, 4, Color::white);
        r->SetSharedMaterial(material);
    }
}

}  // namespace

TEST(GlObjects, ADrawnSceneReloadedLeavesTheSameObjectsAlive) {
    auto ctx = GlContext::CreateOffscreen();
    ASSERT_TRUE(ctx) << "no offscreen GL context";
    const auto before = GlObjects::Live();
    {
        testing_support::TestWorld world;
        world.LoadScene(DrawnScene);
        world.Step(3);
        const auto first = GlObjects::Live();
        EXPECT_GT(GlObjects::LiveTotal(), 0);
        for (int reload = 0; reload < 4; ++reload) {
            SceneManager::LoadScene(0);
            world.Step(3);
            const auto now = GlObjects::Live();
            for (int k = 0; k < GlObjects::kKinds; ++k)
                EXPECT_EQ(now[static_cast<size_t>(k)], first[static_cast<size_t>(k)])
                    << GlObjects::Name(static_cast<GlObjects::Kind>(k)) << " after reload " << reload;
        }
    }
    // The renderer's own objects go with the engine.
    EXPECT_EQ(GlObjects::Live(), before);
}
