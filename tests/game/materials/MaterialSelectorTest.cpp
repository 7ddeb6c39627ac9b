/*
 * Checks how one selector switches the renderers of a scene between material patterns. The store
 * keeps a material list for each label and pattern, a setter finds its slot there with LookUp, and
 * ChangeGlobalIndex has the listed setters put the new pattern's materials on their renderers. The
 * static calls act on the scene's single selector. Results are read from the red channel of the
 * worn material.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/MeshRenderer.h"
#include "game/materials/MatEditorExtenshion_CameraGradient.h"
#include "game/materials/MatEditorExtenshion_LevelPatternSelector.h"
#include "game/materials/MaterialSelector.h"
#include "tests/support/TestWorld.h"

using namespace game;
using namespace game::MatEditor;
using testing_support::TestWorld;

namespace {

// A selector over three patterns and `count` setters on objects "Level/Prop<i>", each with a mesh
// renderer whose colour tells which pattern it wears (pattern p: red = p / 10).
struct PatternScene {
    TestWorld world;
    MaterialSelector* selector = nullptr;
    std::vector<engine::MeshRenderer*> renderers;
    std::vector<MaterialSetter*> setters;

    explicit PatternScene(int count, InitializeMode mode = InitializeMode::Script) {
        world.LoadScene([this, count, mode] {
            selector = GameObject::Create("Selector")->AddComponent<MaterialSelector>();
            selector->data = std::make_shared<MaterialInstallerData>();
            // A new store already has pattern 0, so Sunset becomes 1 and Night becomes 2.
            selector->data->WriteIndex("Sunset");
            selector->data->WriteIndex("Night");
            auto* root = GameObject::Create("Level");
            for (int i = 0; i < count; ++i) {
                auto* go = GameObject::Create("Prop" + std::to_string(i), root->transform());
                auto* r = go->AddComponent<engine::MeshRenderer>();
                // Red 0.9 belongs to none of the patterns, which use 0.0, 0.1 and 0.2, so a
                // renderer that was never changed can be recognized.
                r->SetSharedMaterial(std::make_shared<engine::Material>("start", Color(0.9f, 0, 0)));
                // The label includes the renderer's type, so the renderer has to be on the object
                // before LabelOf is called.
                for (int p = 0; p < 3; ++p)
                    selector->data->Write(MaterialSetter::LabelOf(*go),
                                          {std::make_shared<engine::Material>("p", Color(p / 10.0f, 0, 0))},
                                          p);
                auto* s = go->AddComponent<MaterialSetter>();
                s->_InitializeMode = mode;
                // LookUp needs the label to be in the store, so it follows the writes.
                s->LookUp(*selector->data);
                selector->allSetters.emplace_back(s);
                renderers.push_back(r);
                setters.push_back(s);
            }
        });
        world.Step();
    }
    float Worn(int i) const { return renderers[static_cast<size_t>(i)]->sharedMaterial()->color.r; }
};

}  // namespace

// Valid indexes are 0 to 2. A rejected index throws and leaves the selection at 0; an accepted one
// reaches both setters within the call and passes the new index to the subscriber.
TEST(MaterialSelector, ChangesApplyToEverySetterAndRaiseTheEvent) {
    PatternScene s(2);
    EXPECT_EQ(s.setters[1]->Lable(), "Level/Prop1::MeshRenderer");
    int raised = -1;
    s.selector->OnSelectedIndexChangeHandler.Subscribe([&](int i) { raised = i; });
    EXPECT_THROW(MaterialSelector::ChangeGlobalIndex(3), std::out_of_range);
    EXPECT_THROW(MaterialSelector::ChangeGlobalIndex(-1), std::out_of_range);
    EXPECT_EQ(MaterialSelector::SelectedIndex(), 0);
    MaterialSelector::ChangeGlobalIndex(2);
    EXPECT_EQ(raised, 2);
    EXPECT_FLOAT_EQ(s.Worn(0), 0.2f);
    EXPECT_FLOAT_EQ(s.Worn(1), 0.2f);
    EXPECT_EQ(MaterialSelector::SelectedPattern(), "Night");
}

TEST(MaterialSelector, AGradualChangeTakesOneSetterPerFrameAndASecondOneStopsTheFirst) {
    PatternScene s(3);
    // The first setter changes within the call and each frame takes one more, so setter 1 still
    // wears its starting 0.9 here and setter 2 still does after one step.
    MaterialSelector::ChangeGlobalIndex(1, true);
    EXPECT_FLOAT_EQ(s.Worn(0), 0.1f);
    EXPECT_FLOAT_EQ(s.Worn(1), 0.9f);
    s.world.Step();
    EXPECT_FLOAT_EQ(s.Worn(1), 0.1f);
    EXPECT_FLOAT_EQ(s.Worn(2), 0.9f);
    MaterialSelector::ChangeGlobalIndex(2, true);  // starts over from the first setter
    EXPECT_FLOAT_EQ(s.Worn(0), 0.2f);
    // Setters 1 and 2 need two of these frames. The first change had setter 2 still to do; if it
    // went on running, it could put 0.1 over the new 0.2.
    s.world.Step(3);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s.Worn(i), 0.2f) << i;
}

// Covers an index that was never registered, a slot that now belongs to another label, and a
// renderer that no longer exists.
TEST(MaterialSelector, SettersThatCannotApplyKeepTheirMaterials) {
    PatternScene s(2, InitializeMode::OnCreate);
    EXPECT_FLOAT_EQ(s.Worn(0), 0.0f);  // applied pattern 0 as it woke

    // A negative index marks a setter without a slot; applying logs a message and touches no
    // renderer.
    s.setters[0]->index = -1;
    s.setters[0]->ApplyAllMaterials();
    EXPECT_TRUE(s.world.Logged("Invalid material index. Use ToHash previosly for registration item"));

    // The field goes and another label takes its slot: not this setter's materials.
    int slot = s.setters[1]->index;
    s.selector->data->RemoveProperty(slot);
    // The new field goes into the freed slot, so the setter's index is in range again but leads to
    // a different label. The setter has to compare labels, or it would wear another object's
    // materials.
    s.selector->data->InsertNewPropField({"Other::MeshRenderer", 1, {std::make_shared<engine::Material>()}});
    MaterialSelector::ChangeGlobalIndex(1);
    EXPECT_FLOAT_EQ(s.Worn(1), 0.0f);
    EXPECT_TRUE(s.world.Logged("Unknow index [" + std::to_string(slot) + "]"));

    // A destroyed renderer in the list is skipped.
    s.setters[0]->LookUp(*s.selector->data);
    Object::DestroyImmediate(s.renderers[0]);
    // Nothing is compared afterwards: the test passes if this call returns without a crash or an
    // exception.
    MaterialSelector::ChangeGlobalIndex(2);
}

// A forced index of 0 or more goes before the supported list, and -1 leaves the choice to the
// list. An empty list, or an index outside 0 to 2 from either source, is reported and the
// selection stays at 0. The lists hold at most one entry, so the outcome does not depend on how an
// entry is picked.
TEST(MaterialSelector, TheLevelChoosesItsPattern) {
    struct Case {
        int force;
        std::vector<int> supported;
        int expected;
        bool error;
    };
    for (const Case& c : std::vector<Case>{{1, {0}, 1, false},
                                           {-1, {2}, 2, false},
                                           {-1, {}, 0, true},
                                           {-1, {5}, 0, true},
                                           {7, {0}, 0, true}}) {
        // Used here for its world; the scene loaded next brings its own selector, again with three
        // patterns.
        PatternScene s(1);
        s.world.LoadScene([&] {
            auto* selector = GameObject::Create("Selector")->AddComponent<MaterialSelector>();
            selector->data = std::make_shared<MaterialInstallerData>();
            selector->data->WriteIndex("Sunset");
            selector->data->WriteIndex("Night");
            auto* chooser =
                GameObject::Create("Level")->AddComponent<MatEditorExtenshion_LevelPatternSelector>();
            chooser->forcePatternIndex = c.force;
            chooser->supportedPatternsIndexes = c.supported;
        });
        s.world.Step(2);
        EXPECT_EQ(MaterialSelector::SelectedIndex(), c.expected) << c.force;
        EXPECT_EQ(s.world.Logged("Invalid pattern index"), c.error) << c.force;
    }
}

TEST(MaterialSelector, ASecondSelectorRemovesItselfAndTheSkyFollowsListedPatterns) {
    PatternScene s(1);
    MaterialSelector* first = s.selector;
    MaterialSelector* second = GameObject::Create("Another")->AddComponent<MaterialSelector>();
    (void)second;
    // Gives the second selector a frame to remove itself before the first is checked.
    s.world.Step();
    EXPECT_EQ(MaterialSelector::Self(), first);

    auto* camera = GameObject::Create("Camera");
    auto* sky = camera->AddComponent<engine::GradientSkyBackground>();
    auto* follow = camera->AddComponent<MatEditorExtenshion_CameraGradient>();
    follow->gradCam = Ref(sky);
    // Two gradients for three patterns: index 1 is black and index 2 has none. Entry 0 is white,
    // so falling back to it would show as red 1 in the last check.
    follow->gradientPatterns = {engine::Gradient(Color::white, Color::white),
                                engine::Gradient(Color::black, Color::black)};
    MaterialSelector::ChangeGlobalIndex(1);
    EXPECT_EQ(sky->gradient.Evaluate(0.5f).r, 0.0f);
    MaterialSelector::ChangeGlobalIndex(2);  // no gradient listed: the sky stays
    EXPECT_EQ(sky->gradient.Evaluate(0.5f).r, 0.0f);
}

TEST(MaterialSelector, WithoutASelectorSettersSayItOnceAndKeepTheirMaterials) {
    TestWorld world;
    engine::MeshRenderer* r = nullptr;
    world.LoadScene([&] {
        auto* go = GameObject::Create("Prop");
        r = go->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(std::make_shared<engine::Material>("mine"));
        // Two setters on one object, so that a message logged by each of them would be counted
        // twice.
        for (int i = 0; i < 2; ++i) go->AddComponent<MaterialSetter>()->index = 0;
    });
    world.Step();
    EXPECT_EQ(r->sharedMaterial()->name, "mine");
    int lines = 0;
    for (auto& l : world.logs()) lines += l.find("No MaterialSelector") != std::string::npos;
    EXPECT_EQ(lines, 1);
}
