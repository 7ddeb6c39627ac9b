/*
 * Checks the store that maps a renderer label and a pattern index to a list of materials, and the
 * JSON reader that fills it. Each label has a field in a numbered slot, and each field has one
 * list for each pattern. Callers keep slot numbers, so adding and removing fields must not move
 * the others.
 */
#include <gtest/gtest.h>

#include "game/materials/MaterialInstallerData.h"
#include "game/materials/MaterialPatterns.h"

using namespace game::MatEditor;

namespace {
// Makes a new material on each call, so two with the same name are still different pointers; the
// tests compare pointers.
MaterialRef M(const char* name) {
    return std::make_shared<engine::Material>(name);
}
}  // namespace

TEST(MaterialStore, ANewStoreHasOnlyTheDefaultPatternAndGrowsFieldsWithNewPatterns) {
    MaterialInstallerData store;
    ASSERT_EQ(store.SupportPatternsCount(), 1);
    EXPECT_EQ(store.ReadIndex(0), "Default");
    EXPECT_EQ(store.begin(), store.end());

    int at = store.Write("Level/Road::MeshRenderer", {M("road")}, 0);
    store.WriteIndex("Night");
    // A name that is already there adds no pattern, so the count stays at 2. The field written
    // earlier has grown from one list to two.
    store.WriteIndex("Night");
    EXPECT_EQ(store.SupportPatternsCount(), 2);
    EXPECT_EQ(store.EnumerateIndexes()[1].index, 1);
    EXPECT_EQ(store.Read(at)->SupportSchemes(), 2);

    // An index below or above the range returns a placeholder text and does not throw. A name made
    // only of spaces reads back as "[null]".
    EXPECT_EQ(store.ReadIndex(-1), "Unknow pattern");
    EXPECT_EQ(store.ReadIndex(2), "Unknow pattern");
    store.WriteIndex(1, "   ");
    EXPECT_EQ(store.ReadIndex(1), "[null]");
}

// The labels take slots 0 to 3. Removing c empties slot 2 without moving d from 3, and the next
// insert fills that gap. Removing an empty slot, or one past the end, returns false.
TEST(MaterialStore, RemovedSlotsKeepPositionsAndAreReused) {
    MaterialInstallerData store;
    for (const char* label : {"a", "b", "c", "d"}) store.Write(label, {M(label)}, 0);
    EXPECT_TRUE(store.RemoveProperty(2));
    EXPECT_FALSE(store.RemoveProperty(2));
    EXPECT_FALSE(store.RemoveProperty(9));
    EXPECT_EQ(store.InsertNewPropField({"e", 0, {M("e")}}), 2);
    EXPECT_EQ(store.Read(0)->Lable(), "a");
    EXPECT_EQ(store.Read(3)->Lable(), "d");
}

TEST(MaterialStore, WriteForANewLabelUnderAHigherPatternPadsWithEmptyLists) {
    MaterialInstallerData store;
    // Pattern 2 needs lists at 0, 1 and 2, so the new field gets two empty ones in front of the
    // one written.
    int at = store.Write("wall", {M("w")}, 2);
    auto* field = store.Read(at);
    ASSERT_EQ(field->SupportSchemes(), 3);
    EXPECT_EQ(field->ReadArray(0).Size(), 0);
    EXPECT_EQ(field->ReadArray(1).Size(), 0);
    EXPECT_EQ(field->ReadArray(2).Size(), 1);
    // An empty list is no pattern at all for a renderer: reported, not handed out.
    EXPECT_EQ(field->MaterialsFor(0, "test"), nullptr);
    EXPECT_EQ(field->MaterialsFor(5, "test"), nullptr);
    EXPECT_NE(field->MaterialsFor(2, "test"), nullptr);
}

TEST(MaterialStore, ArraysResizeAndReplaceTheFirstMatch) {
    auto a = M("a"), b = M("b"), c = M("c");
    MaterialInstallerData::PropertyField::MaterialsArray list({a, b, a});
    // Only the first a is replaced, giving c, b, a. Shrinking to 2 then drops the last entry, and
    // growing to 4 fills up with null: c, b, null, null.
    list.Replace(a, c);
    EXPECT_EQ(list.materials()[0], c);
    EXPECT_EQ(list.materials()[2], a);
    list.ChangeArraySize(2);
    EXPECT_EQ(list.Size(), 2);
    list.ChangeArraySize(4);
    EXPECT_EQ(list.materials()[1], b);
    EXPECT_EQ(list.materials()[3], nullptr);
}

// A label needs a valid list for each pattern. Bad has one list for two patterns and Worse has a
// colour that is not in the # form; both are left out while Road stays. The null gradient keeps
// its place in the list, so that gradient indexes still match pattern indexes.
TEST(MaterialPatterns, TheFileGivesNamesGradientsAndMaterialsAndLeavesBadEntriesOut) {
    auto doc = nlohmann::json::parse(R"({
        "patterns": ["Default", "Night"],
        "gradients": [null, [{"color": "#000010", "time": 0}, {"color": "#000040", "time": 1}]],
        "Level/Road::MeshRenderer": [["#ffffff"], [{"color": "#8090c0", "lit": false}]],
        "Level/Bad::MeshRenderer": [["#ffffff"]],
        "Level/Worse::MeshRenderer": [["#ffffff"], ["blue"]]
    })");
    auto p = MaterialPatterns::FromJson(doc, "patterns.json");
    EXPECT_EQ(p.store->SupportPatternsCount(), 2);
    ASSERT_EQ(p.gradients.size(), 2u);
    EXPECT_FALSE(p.gradients[0]);
    EXPECT_TRUE(p.gradients[1]);
    auto* road = p.store->Read("Level/Road::MeshRenderer");
    ASSERT_NE(road, nullptr);
    EXPECT_FALSE(road->ReadArray(1).materials()[0]->lit);
    EXPECT_EQ(p.store->Read("Level/Bad::MeshRenderer"), nullptr);
    EXPECT_EQ(p.store->Read("Level/Worse::MeshRenderer"), nullptr);

    auto bad =
        MaterialPatterns::FromJson(nlohmann::json::parse(R"({"patterns": ["Night"]})"), "patterns.json");
    // The list with only Night adds no second pattern to the store.
    EXPECT_EQ(bad.store->SupportPatternsCount(), 1);
}
