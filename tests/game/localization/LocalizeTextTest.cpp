/*
 * Checks that labels take their text and font from the current language and follow a change of it.
 * SetUp loads the manager before a label is made, so the localizing components find a language
 * when they wake. Those components observe CurrentLanguage, while SetLocalizedText works once for
 * each call and is repeated after a switch.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/Localize.h"
#include "game/localization/LocalizeFontOnly.h"
#include "game/localization/LocalizeText.h"
#include "tests/game/localization/LanguageFixture.h"

using namespace game;
using lang_test::LanguageFixture;

namespace {

// The text is set before the caller adds a localizing component, because that component takes the
// text it finds on waking as its key.
TextLabel* MakeLabel(const std::string& text) {
    auto* go = GameObject::Create("Label");
    go->AddComponent<RectTransform>();
    auto* label = go->AddComponent<TextLabel>();
    label->SetText(text);
    return label;
}

}  // namespace

struct LocalizeTextTest : LanguageFixture {
    LanguageManager* manager = nullptr;
    // The two files name different font indexes, so a switch shows in the font as well as in the
    // text. The fixture's device is English, which makes en the starting language.
    void SetUp() override {
        Write("en.txt", "English;en;10;0\ntitle=LEVEL COMPLETE\nlevel=LEVEL\n");
        Write("ru.txt", "Russian;ru;30;1\ntitle=УРОВЕНЬ ПРОЙДЕН\nlevel=УРОВЕНЬ\n");
        manager = Load();
    }
    void Russian() {
        manager->SetLanguage([](const LanguageManager::Language& l) { return l.Code == "ru"; });
    }
};

TEST_F(LocalizeTextTest, LabelsFollowTheLanguageFromTheirOriginalText) {
    auto* title = MakeLabel("title");
    title->gameObject()->AddComponent<LocalizeText>();
    auto* caption = MakeLabel("[level] 3");
    caption->gameObject()->AddComponent<LocalizeText>();
    auto* digits = MakeLabel("17");
    digits->gameObject()->AddComponent<LocalizeFontOnly>();
    // Localized as they wake, before any frame is drawn.
    EXPECT_EQ(title->text(), "LEVEL COMPLETE");
    EXPECT_EQ(caption->text(), "LEVEL 3");
    EXPECT_EQ(title->font(), art->LanguageFonts[0]);

    // The Russian caption has to be built from "[level] 3"; the displayed "LEVEL 3" no longer
    // contains a key.
    Russian();
    EXPECT_EQ(title->text(), "УРОВЕНЬ ПРОЙДЕН");
    EXPECT_EQ(caption->text(), "УРОВЕНЬ 3");
    EXPECT_EQ(title->font(), art->LanguageFonts[1]);
    EXPECT_EQ(digits->text(), "17");
    EXPECT_EQ(digits->font(), art->LanguageFonts[1]);

    // A destroyed label leaves the observers.
    int before = manager->CurrentLanguage.ObserverCount();
    // Immediate destruction lets the observer count be checked without waiting for a frame.
    Object::DestroyImmediate(title->gameObject());
    EXPECT_EQ(manager->CurrentLanguage.ObserverCount(), before - 1);
    // Notifies the remaining observers after the title is gone, and brings the caption back to
    // English.
    manager->SetDefaultLanguage();
    EXPECT_EQ(caption->text(), "LEVEL 3");
}

TEST_F(LocalizeTextTest, SetLocalizedTextSetsTheFontOnlyWhenItDiffers) {
    auto* label = MakeLabel("");
    Extensions::SetLocalizedText(label, "[level] 12");
    EXPECT_EQ(label->text(), "LEVEL 12");
    EXPECT_EQ(label->font(), art->LanguageFonts[0]);
    Russian();
    Extensions::SetLocalizedText(label, "[level] 12");
    EXPECT_EQ(label->text(), "УРОВЕНЬ 12");
    EXPECT_EQ(label->font(), art->LanguageFonts[1]);
    Extensions::SetLocalizedText(nullptr, "[level]");  // nothing to set, no crash
}
