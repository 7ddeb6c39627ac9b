/*
 * Checks how language files are parsed, merged into languages, selected and used to expand texts.
 * The first test hands strings straight to the parser; the others write files, load the scene and
 * question the manager. A full header holds name, code, system language number and font index. A
 * stored choice goes before the configured code, "system" stands for the device's language, and
 * English is the fallback.
 */
#include <gtest/gtest.h>

#include "game/localization/LanguageFile.h"
#include "tests/game/localization/LanguageFixture.h"

using namespace game;
using lang_test::LanguageFixture;
using Entries = std::vector<std::pair<std::string, std::string>>;

// CR LF, a lone CR and a lone LF each end a line, and lines of blanks are skipped. A # starts a
// comment only in the first column, so " #c=2" is an entry with the key " #c". Keys and texts keep
// their outer spaces. A text ends at the next equals sign, so a=b=c gives b, and a==b gives b too.
// The row with three warnings drops "=b", "a=" and "ab" but still reads k=v.
TEST(LanguageFile, LinesCommentsAndEntries) {
    struct Case {
        const char* text;
        Entries entries;
        int warnings;
    };
    const Case cases[] = {
        {"H;x;1;0\r\na=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}, 0},
        {"H;x;1;0\ra=1\rb=2", {{"a", "1"}, {"b", "2"}}, 0},
        {"# top\n\n   \n\t\nH;x;1;0\n\n\na=1\n  \nb=2\n", {{"a", "1"}, {"b", "2"}}, 0},
        {"H;x;1;0\n#c=1\n #c=2\n", {{" #c", "2"}}, 0},
        {"H;x;1;0\na=b=c\n", {{"a", "b"}}, 0},
        {"H;x;1;0\na==b\n", {{"a", "b"}}, 0},
        {"H;x;1;0\n=b\na=\nab\nk=v\n", {{"k", "v"}}, 3},
        {"H;x;1;0\n a = b \n", {{" a ", " b "}}, 0},
        {"H;x;1;0\nlevel=LEVEL [n]\n", {{"level", "LEVEL [n]"}}, 0},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps the warnings of earlier cases out of the count.
        testing_support::TestWorld world;
        LanguageFile f = LanguageFile::Parse(c.text, "t.txt");
        EXPECT_EQ(f.header, (std::vector<std::string>{"H", "x", "1", "0"})) << c.text;
        EXPECT_EQ(f.entries, c.entries) << c.text;
        int warnings = 0;
        // rfind from position 0 matches only at the start of the line; the comparison adds 1 or 0.
        for (auto& l : world.logs()) warnings += l.rfind("warning: t.txt:", 0) == 0;
        EXPECT_EQ(warnings, c.warnings) << c.text;
    }
    testing_support::TestWorld world;
    LanguageFile::Parse("H\n=b\r\n\r\nab", "t.txt");
    EXPECT_TRUE(world.Logged("t.txt:2: \"=b\" is not key=text"));
    EXPECT_TRUE(world.Logged("t.txt:4: \"ab\" is not key=text"));  // CR LF counts as one line end
    // Leading, doubled and trailing semicolons produce no empty fields, so four fields remain.
    EXPECT_EQ(LanguageFile::Parse(";;English;;en;10;0;", "t").header,
              (std::vector<std::string>{"English", "en", "10", "0"}));
    EXPECT_TRUE(LanguageFile::Parse("# only\n\n", "t").header.empty());
}

// The name in the header decides which language a file belongs to, not the code. Both English
// files fill one dictionary with hello and bye, while British becomes a second language although
// its code is also en. The expectations need a_en.txt to be read before the other two, since the
// first file of a name fixes code, system language and font.
TEST_F(LanguageFixture, FilesOfOneNameMergeAndOneCodeUnderTwoNamesMakesTwoLanguages) {
    Write("a_en.txt", "English;en;10;0\nhello=Hello\n");
    Write("b_en_more.txt", "English;xx;30;1\nbye=Bye\n");
    Write("c_brit.txt", "British;en;10;1\nhello=Hallo there\n");
    auto* m = Load();
    ASSERT_EQ(m->Languages.size(), 2u);
    const auto& english = *m->Languages[0];
    EXPECT_EQ(english.Code, "en");  // the second file's header fields are ignored
    EXPECT_EQ(english.System, SystemLanguage::English);
    EXPECT_EQ(english.Font, art->LanguageFonts[0]);
    EXPECT_EQ(english.Dictionary.size(), 2u);
    EXPECT_EQ(m->Languages[1]->Name, "British");
    EXPECT_EQ(m->Languages[1]->Font, art->LanguageFonts[1]);
    EXPECT_EQ(m->CurrentLanguage.Value().get(), &english);  // by code: the first registered
    EXPECT_EQ(m->GetValue("bye"), "Bye");
}

// A file that cannot give a language adds none of its entries: c_few has three header fields
// instead of four, d_word has a word where a number belongs, and e_empty has no header. That
// leaves English and German. A repeated key keeps its first text, whether the repeat is in the
// same file or in a later one.
TEST_F(LanguageFixture, BrokenFilesAreSkippedWholeAndDuplicatesKeepTheFirstText) {
    Write("a_en.txt", "English;en;10;0\nk=first\nk=second\n");
    // The name alone is enough here because a_en.txt has already created English; the other fields
    // are needed only for a new language.
    Write("b_more.txt", "English\nk=third\nnew=New\n");
    Write("c_few.txt", "Spanish;es;34\nk=uno\n");
    Write("d_word.txt", "French;fr;ten;0\nk=un\n");
    Write("e_empty.txt", "# nothing here\n\n");
    Write("f_font.txt", "German;de;15;7\nk=eins\n");
    auto* m = Load();
    ASSERT_EQ(m->Languages.size(), 2u);
    EXPECT_EQ(m->GetValue("k"), "first");
    EXPECT_EQ(m->GetValue("new"), "New");
    EXPECT_TRUE(world.Logged("a_en.txt: the key \"k\" of English is there already"));
    EXPECT_TRUE(world.Logged("b_more.txt: the key \"k\" of English is there already"));
    for (const char* file : {"c_few.txt", "d_word.txt"})
        EXPECT_TRUE(world.Logged(std::string(file) + ": the header of a new language needs")) << file;
    EXPECT_TRUE(world.Logged("e_empty.txt: no header line"));
    // A font index outside the list keeps the language, on the default font.
    EXPECT_EQ(m->Languages[1]->Code, "de");
    EXPECT_EQ(m->Languages[1]->Font, engine::Font::Default());
    EXPECT_TRUE(world.Logged("f_font.txt: font index 7 is not in the art configuration's LanguageFonts (2)"));
}

TEST_F(LanguageFixture, SelectionFromTheDeviceTheConfigurationAndThePlayersChoice) {
    Write("en.txt", "English;en;10;0\nk=en\n");
    Write("ru.txt", "Russian;ru;30;0\nk=ru\n");
    Write("zh.txt", "Chinese;zh;40;1\nk=zh\n");
    struct Case {
        const char* configured;
        SystemLanguage device;
        const char* stored;  // null: nothing stored
        const char* expected;
    };
    // A code that no language has falls through: "xx" in the configuration ends at English even on
    // a Russian device, while a stored "xx" gives way to the configured "system" and so to
    // Russian. A stored "system" follows the device as well.
    const Case cases[] = {
        {"system", SystemLanguage::Russian, nullptr, "ru"},
        {"system", SystemLanguage::German, nullptr, "en"},
        {"system", SystemLanguage::Chinese, nullptr, "zh"},  // 6 finds the file declaring 40
        {"system", SystemLanguage::ChineseSimplified, nullptr, "zh"},
        {"system", SystemLanguage::ChineseTraditional, nullptr, "en"},  // 41 stands in for 6 only
        {"ru", SystemLanguage::English, nullptr, "ru"},
        {"xx", SystemLanguage::Russian, nullptr, "en"},
        {"System", SystemLanguage::Russian, nullptr, "en"},  // compared exactly
        {"system", SystemLanguage::English, "ru", "ru"},
        {"en", SystemLanguage::English, "zh", "zh"},
        {"system", SystemLanguage::Russian, "system", "ru"},
        {"system", SystemLanguage::Russian, "xx", "ru"},
    };
    for (const Case& c : cases) {
        // Preferences outlive a scene, so the previous row's choice has to go before this row's is
        // stored. All inputs must be in place before Load, which makes the selection.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetString("Language", c.stored);
        overrides->LanguageCode = c.configured;
        device = c.device;
        auto* m = Load();
        EXPECT_EQ(Code(m), c.expected)
            << c.configured << " " << static_cast<int>(c.device) << " " << (c.stored ? c.stored : "-");
    }
}

// The subscription comes after Load, so the language selected at start is not counted. Choosing
// "en" and then "system" gives the two notifications, and the second choice goes back to the
// device's Russian.
TEST_F(LanguageFixture, ThePlayersChoiceIsStoredAndFollowsTheDeviceWithSystem) {
    Write("en.txt", "English;en;10;0\nk=en\n");
    Write("ru.txt", "Russian;ru;30;1\nk=ru\n");
    device = SystemLanguage::Russian;
    auto* m = Load();
    int notified = 0;
    m->CurrentLanguage.Subscribe([&] { ++notified; });
    m->ChooseLanguage("en");
    EXPECT_EQ(Code(m), "en");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "en");
    m->ChooseLanguage("system");
    EXPECT_EQ(Code(m), "ru");
    EXPECT_EQ(notified, 2);
    m->SetLanguage(m->CurrentLanguage.Value());  // the same language notifies too
    EXPECT_EQ(notified, 3);
    // A predicate that matches no language returns false and leaves the current one in place.
    EXPECT_FALSE(m->SetLanguage([](const LanguageManager::Language& l) { return l.Code == "fr"; }));
    EXPECT_EQ(Code(m), "ru");
}

// German has no file and there is no English to fall back on, so the current language stays null.
// The loaded Russian text for k is not used: lookups return the key itself, and brackets are still
// removed around it.
TEST_F(LanguageFixture, WithoutEnglishNothingIsChosenAndKeysShowThemselves) {
    Write("ru.txt", "Russian;ru;30;0\nk=ru\n");
    device = SystemLanguage::German;
    auto* m = Load();
    EXPECT_EQ(m->CurrentLanguage.Value(), nullptr);
    EXPECT_TRUE(world.Logged("no language file with the code \"en\""));
    EXPECT_EQ(m->GetValue("k"), "k");
    EXPECT_EQ(m->Localize("[k] and [j]"), "k and j");
    EXPECT_EQ(m->CurrentFont(), nullptr);
}

// The file includes keys that contain brackets, to pin down where a bracketed key starts and ends.
TEST_F(LanguageFixture, LocalizeExpandsBracketedKeysOnce) {
    Write("en.txt",
          "English;en;10;0\na=Alpha\nb=B\nc=[a]\nx=whole key\nlong key=L\n[a=bracket key\na[b=odd key\n");
    auto* m = Load();
    struct Case {
        const char* text;
        const char* expected;
    };
    // A text without brackets is looked up whole. Otherwise a key runs from the first opening
    // bracket to the next closing one, so "[a[b]c" looks up "a[b" and gives "odd keyc", and the
    // unknown "a[z" shows itself. An unclosed "[a" stays as it is although the file has that very
    // key. The result is not expanded again: "[c]" gives "[a]", not Alpha. An empty pair of
    // brackets disappears.
    for (Case c : {Case{"", ""}, Case{"x", "whole key"}, Case{"not a key", "not a key"},
                   Case{"[a] x [b]", "Alpha x B"}, Case{"[long key]:[b]", "L:B"}, Case{"[c]", "[a]"},
                   Case{"[a", "[a"}, Case{"[a[b]c", "odd keyc"}, Case{"[a[z]c", "a[zc"}, Case{"x]y", "x]y"},
                   Case{"[]", ""}, Case{"[missing] ok", "missing ok"}, Case{"[a]]", "Alpha]"}})
        EXPECT_EQ(m->Localize(c.text), c.expected) << c.text;
}
