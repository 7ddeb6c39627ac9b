// The language files the game ships: complete, and drawable with their own fonts.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/localization/LanguageManager.h"
#include "game/scene/GameContent.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

// Fixture that loads the real content once per test and hands it to a LanguageManager inside a
// scene. The builder runs during a frame, not inside LoadScene, so `manager` stays null until
// SetUp has stepped the world.
struct ShippedLanguages : ::testing::Test {
    testing_support::TestWorld world;
    LanguageManager* manager = nullptr;

    void SetUp() override {
        auto content = GameContent::Load();
        // `content` is captured by value because the builder is stored and runs later.
        world.LoadScene([this, content] {
            manager = GameObject::Create("GameManager")->AddComponent<LanguageManager>();
            manager->artInstaller = content->art;
            manager->overridesInstaller = content->overrides;
        });
        world.Step();
    }
    // Returns null when no language has the code "en", so callers must check before reading its
    // dictionary.
    const LanguageManager::Language* English() const {
        for (auto& l : manager->Languages)
            if (l->Code == "en") return l.get();
        return nullptr;
    }
};

}  // namespace

TEST_F(ShippedLanguages, ThirteenLanguagesEachWithEveryKeyOfEnglish) {
    std::vector<std::string> codes;
    for (auto& l : manager->Languages) codes.push_back(l->Code);
    // The vectors are compared element by element, so this pins the order of the codes as well as
    // the set.
    EXPECT_EQ(codes, (std::vector<std::string>{"de", "en", "es", "fr", "it", "ja", "ko", "pl", "pt", "ru",
                                               "tr", "uk", "zh"}));
    const auto* english = English();
    ASSERT_NE(english, nullptr);
    for (auto& l : manager->Languages) {
        // Checking both directions makes the key sets equal: the first loop finds keys a language
        // lacks, the second finds keys that English lacks.
        for (auto& [key, value] : english->Dictionary)
            EXPECT_TRUE(l->Dictionary.count(key)) << l->Name << " lacks \"" << key << "\"";
        for (auto& [key, value] : l->Dictionary)
            EXPECT_TRUE(english->Dictionary.count(key))
                << l->Name << " has \"" << key << "\", English has not";
    }
    EXPECT_FALSE(world.Logged("warning")) << "a shipped file has a broken line or a repeated key";
    EXPECT_FALSE(world.Logged("error"));
}

TEST_F(ShippedLanguages, EveryTextDrawsWithItsLanguagesFontWithoutAMissingGlyph) {
    auto* go = GameObject::Create("Canvas");
    go->AddComponent<Canvas>();
    auto* rect = GameObject::Create("Label", go->transform())->AddComponent<RectTransform>();
    rect->SetSizeDelta({4000, 200});
    auto* label = rect->gameObject()->AddComponent<TextLabel>();
    label->wrap = false;
    int drawn = 0;
    for (auto& l : manager->Languages) {
        ASSERT_TRUE(l->Font) << l->Name;
        label->SetFont(l->Font);
        for (auto& [key, value] : l->Dictionary) {
            label->SetText(value);
            const TextLayout& layout = label->layout();
            // The streamed operands are evaluated only when the expectation fails, so `front()` is
            // never called on an empty list.
            EXPECT_TRUE(layout.missingGlyphs.empty())
                << l->Name << " \"" << key << "\" has " << layout.missingGlyphs.size() << " characters that "
                << l->Font->name << " lacks, the first U+" << std::hex
                << static_cast<unsigned>(layout.missingGlyphs.front());
            for (auto& item : layout.items) {
                EXPECT_EQ(item.kind, TextLayout::Item::Kind::Glyph) << l->Name << " " << key;
                // The comparison adds 1 for an item with a visible width and 0 otherwise.
                drawn += item.region.width > 0;
            }
        }
    }
    // Without this total, empty dictionaries or layouts with no items would pass the loops above
    // without checking anything.
    EXPECT_GT(drawn, 1000);
}
