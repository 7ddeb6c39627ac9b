/*
 * Checks how a manager builds render units from registered models, places them, retires them and
 * writes them out as pictures. Each test makes its own Manager, which loads a small world holding
 * one ModelRenderManager and steps it once, then registers coloured squares under string keys. The
 * world must be stepped for frame-dependent effects to show. The capture test also needs an
 * offscreen GL context, created before the manager.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/platform/GlContext.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RgbaImage.h"
#include "game/device/ModelRenderManager.h"
#include "tests/support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;

namespace {

// Each unit is a root with a RenderUnit and a child holding its camera. The black background makes
// any pixel the model leaves uncovered read as zero in the colour channels.
Prefab UnitTemplate() {
    return {"Unit", [](Transform* parent) {
                auto* unit = GameObject::Create("Unit", parent);
                unit->AddComponent<RenderUnit>();
                auto* cam = GameObject::Create("Camera", unit->transform());
                auto* camera = cam->AddComponent<Camera>();
                camera->clearFlags = CameraClearFlags::SolidColor;
                camera->backgroundColor = Color::black;
                camera->SetEnabled(false);  // drawn on demand only, in these tests
                return unit;
            }};
}

// A flat, unlit square of one colour that fills the unit camera's view.
Prefab Square(Color color) {
    return {"Square", [color](Transform* parent) {
                auto* go = GameObject::Create("Square", parent);
                auto* r = go->AddComponent<MeshRenderer>();
                r->mesh = MeshBuilder::Box({20.0f, 20.0f, 0.1f});
                r->SetSharedMaterial(std::make_shared<Material>("Flat", color, false));
                return go;
            }};
}

// The manager pointer is not owned here: the component lives in the scene of the world member, so
// it may be used only while that world exists.
struct Manager {
    TestWorld world;
    ModelRenderManager* manager = nullptr;
    Manager() {
        world.LoadScene([this] {
            auto* parent = GameObject::Create("Units");
            manager = parent->AddComponent<ModelRenderManager>();
            // Parent and template are assigned inside the scene callback, before the first step,
            // so they are in place when frames begin to run.
            manager->modelRenderUnitsParent = Ref(parent->transform());
            manager->modelRenderUnitTemplate = UnitTemplate();
        });
        world.Step();
    }
    // Places the model three units along z and asks for a 16 by 24 picture, sizes that the tests
    // check later.
    RenderUnit* Add(const std::string& key, bool once = false, Color c = Color::white) {
        return manager->RegisterModel(key, Square(c), {0, 0, 3}, Quaternion(1, 0, 0, 0), Vector3(1.0f),
                                      {16, 24}, once);
    }
};

}  // namespace

TEST(ModelRender, UnitsStackUpwardsAndReuseTheLowestFreeSlot) {
    Manager m;
    auto* a = m.Add("A");
    auto* b = m.Add("B");
    auto* c = m.Add("C");
    EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(c->transform()->localPosition().y, 20.0f);
    EXPECT_EQ(b->RenderCamera()->cullingMask, 0x7FFFFFFF);
    EXPECT_EQ(b->RenderTexture()->width(), 16);
    EXPECT_EQ(b->RenderModel()->transform()->localPosition().z, 3.0f);

    // Removing B frees the height 10 between A at 0 and C at 20. D must take that gap, not 30.
    m.manager->UnRegisterModel(b);
    m.world.Step();
    EXPECT_EQ(m.manager->GetModel("B"), nullptr);
    auto* d = m.Add("D");
    EXPECT_FLOAT_EQ(d->transform()->localPosition().y, 10.0f) << "no two units at one height";
}

TEST(ModelRender, KeysThatCannotNameAFileOrRepeatAreRefused) {
    Manager m;
    ASSERT_NE(m.Add("Hero"), nullptr);
    // The list covers an empty key, a repeated one, both path separators and two dots in a row,
    // alone or inside a name.
    for (const char* key : {"", "Hero", "a/b", "a\\b", "..", "x..y"}) EXPECT_EQ(m.Add(key), nullptr) << key;
    EXPECT_EQ(m.manager->registeredModels.size(), 1u);
    EXPECT_EQ(m.world.world().FindObjectsOfType<RenderUnit>().size(), 1u)
        << "nothing built for a refused key";
}

TEST(ModelRender, ARenderOnceUnitStopsAfterTwoFrames) {
    Manager m;
    auto* once = m.Add("Icon", true);
    m.world.Step();
    EXPECT_TRUE(once->gameObject()->activeSelf());
    m.world.Step();
    EXPECT_FALSE(once->gameObject()->activeSelf());
    // Stopping only deactivates the object, so the unit can be switched on again.
    once->ToggleRender(true);
    EXPECT_TRUE(once->gameObject()->activeSelf());
}

TEST(ModelRender, CaptureWritesOnePngPerUnit) {
    auto context = engine::GlContext::CreateOffscreen(64, 64);
    ASSERT_TRUE(context) << "no offscreen GL context";
    Manager m;
    m.Add("Red", false, Color(1, 0, 0));
    m.Add("Blue", false, Color(0, 0, 1));
    // The process id keeps parallel runs apart, and the removal below clears what an earlier run
    // may have left.
    auto folder = std::filesystem::temp_directory_path() / ("tollrace-capture-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // Neither level of this path exists yet, so the capture has to create both.
    m.manager->captureFolder = (folder / "nested").string();
    m.manager->CaptureRender();
    for (auto [key, red] : {std::pair{"Red", true}, std::pair{"Blue", false}}) {
        auto image = engine::RgbaImage::Load((folder / "nested" / (std::string(key) + ".png")).string());
        ASSERT_FALSE(image.empty()) << key;
        EXPECT_EQ(image.width, 16);
        EXPECT_EQ(image.height, 24);
        // Pixel (8, 12) is the centre of the 16 by 24 picture. Channel 0 is red and channel 2 is
        // blue, so a swap of channels or of units fails here.
        EXPECT_EQ(image.at(8, 12)[0] > 200, red) << key;
        EXPECT_EQ(image.at(8, 12)[2] > 200, !red) << key;
    }
    std::filesystem::remove_all(folder);
}
