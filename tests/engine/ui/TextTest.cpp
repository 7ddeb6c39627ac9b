/*
 * Follows text from UTF-8 bytes to code points, then to laid out items, and at last to a label's
 * mesh and log. The layout tests share a fixture with the default font and a small sprite sheet,
 * and call the layout builder directly through one helper. The label test instead steps a world,
 * so that the label does its own layout and reporting.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiScene.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Kind = TextLayout::Item::Kind;

namespace {

TEST(Utf8, DecodesValidTextAndReplacesEachBadSequence) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    // In these cases a bad sequence gives one U+FFFD per byte: the cut off E2 82 gives two and the
    // surrogate ED A0 80 gives three. The stray byte literal is split before b because b is a hex
    // digit, and \x80b would be read as a single escape.
    const Case cases[] = {
        {"ascii", "Cash 10", U"Cash 10"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
        {"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8", U"\u041F\u0440\u0438"},
        {"stray continuation byte",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"truncated at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        auto got = Utf8::Decode(c.bytes);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expected) << c.what;
    }
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(0x1F600)), std::vector<char32_t>{0x1F600});
}

TEST(Utf8, APrefixOfCodePointsNeverSplitsACharacter) {
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80\x80z";  // a, é, an emoji, a stray byte, z
    // Entry n is the byte length of the first n characters. The sizes 1, 2, 4, 1 and 1 add up to
    // 1, 3, 7, 8 and 9, with the stray byte counted as a character of its own. Asking for 6 of the
    // 5 characters gives the whole length, 9.
    const size_t expected[] = {0, 1, 3, 7, 8, 9, 9};
    for (size_t n = 0; n < std::size(expected); ++n) EXPECT_EQ(Utf8::PrefixBytes(text, n), expected[n]) << n;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = Font::Default();
        ASSERT_TRUE(font_) << "DejaVu Sans is expected at " << Font::kDefaultPath;
        // Four 20 by 20 cells in a row, with red rising from 0 to 0.75, cut by Create into 4
        // columns and 1 row. Valid sprite indices are therefore 0 to 3, and the tests use 9 as a
        // missing one.
        RgbaImage flags(80, 20);
        for (int i = 0; i < 4; ++i) flags.Fill(i * 20, 0, 20, 20, Color(i / 4.0f, 0.5f, 1, 1));
        sheet_ = SpriteSheet::Create(flags, 4, 1, "flags");
    }
    // The default area is wide enough to keep short texts on one line. The default minSize of -1
    // leaves the font size as set, which the auto size test needs when it tries one size up.
    TextLayout Lay(const std::string& text, TextSettings s = {}, Rect area = {0, 0, 1000, 200},
                   float minSize = -1) {
        return TextLayout::Build(text, font_.get(), sheet_.get(), s, area, minSize);
    }
    std::shared_ptr<Font> font_;
    std::shared_ptr<SpriteSheet> sheet_;
};

TEST_F(TextLayoutTest, ASpriteTagBecomesAnInlinePictureOfTheSheetBetweenTheGlyphs) {
    // One item for the tag and one for each of the four letters.
    TextLayout l = Lay("<sprite=2>Nick");
    ASSERT_EQ(l.items.size(), 5u);
    EXPECT_EQ(l.items[0].kind, Kind::Sprite);
    EXPECT_EQ(l.items[0].spriteIndex, 2);
    EXPECT_EQ(l.items[0].region.x, sheet_->Get(2)->region.x);
    EXPECT_NEAR(l.items[0].rect.width, l.items[0].rect.height, 0.01f);  // square cells stay square
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(l.items[i].kind, Kind::Glyph);
        // Glyph quads reach over their pen position by the distance field's padding.
        const float padding = Font::kFieldPadding * TextSettings{}.fontSize / Font::kBaseSize;
        EXPECT_GE(l.items[i].rect.x + padding, l.items[0].rect.xMax() - 0.01f) << "text follows the sprite";
    }
    EXPECT_EQ(l.items[1].codepoint, U'N');

    // Without rich text, or with a broken tag, the characters are drawn as typed.
    TextSettings plain;
    plain.richText = false;
    // Each typed character becomes an item: 10 for the whole tag, and 9 below where the closing
    // bracket is missing.
    EXPECT_EQ(Lay("<sprite=2>", plain).items.size(), 10u);
    EXPECT_EQ(Lay("<sprite=x>a").items.front().codepoint, U'<');
    EXPECT_EQ(Lay("<sprite=1").items.size(), 9u);
}

TEST_F(TextLayoutTest, AMissingGlyphOrSpriteIsAVisibleBoxAndIsReported) {
    TextLayout l = Lay(std::string("a") + "\xE4\xB8\x80" + "<sprite=9>b");  // CJK "one"; DejaVu Sans has none
    // The four items are a, a box for the glyph, a box for the sprite, and b. A missing item keeps
    // its place in the line instead of being dropped.
    ASSERT_EQ(l.items.size(), 4u);
    EXPECT_EQ(l.items[1].kind, Kind::MissingBox);
    EXPECT_GT(l.items[1].rect.width, 5.0f);
    EXPECT_GT(l.items[1].rect.height, 10.0f);
    EXPECT_EQ(l.items[2].kind, Kind::MissingBox);
    EXPECT_EQ(l.missingGlyphs, std::vector<char32_t>{0x4E00});
    EXPECT_EQ(l.missingSprites, std::vector<int>{9});

    // No font at all still lays out boxes instead of failing.
    TextLayout none = TextLayout::Build("ab", nullptr, nullptr, {}, {0, 0, 100, 100});
    ASSERT_EQ(none.items.size(), 2u);
    EXPECT_EQ(none.items[0].kind, Kind::MissingBox);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAlignsLinesAndCutsAWordLongerThanTheLine) {
    TextSettings s;
    s.fontSize = 40;
    const Rect area{0, 0, 160, 400};
    // The same text in a wide area is the control: it takes one line, so the extra lines in
    // wrapped come from the 160 width.
    TextLayout one = Lay("Tap to start", s, {0, 0, 1000, 400});
    TextLayout wrapped = Lay("Tap to start", s, area);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_GE(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.preferredSize.x, 160.0f);
    EXPECT_TRUE(wrapped.fits);
    // The second line starts at the left edge with the next word.
    const auto& first = wrapped.items.front();
    // y grows upwards, so a later line has a smaller y. The margin of 20, half the font size,
    // keeps glyphs of the first line that sit slightly lower from being taken for the second.
    auto secondLine = std::find_if(wrapped.items.begin(), wrapped.items.end(),
                                   [&](const auto& it) { return it.rect.y < first.rect.y - 20; });
    ASSERT_NE(secondLine, wrapped.items.end());
    EXPECT_LT(secondLine->rect.x, 10.0f);

    s.alignment = TextAlignment::Right;
    TextLayout right = Lay("Hi", s, area);
    // The tolerances here and below leave room for the difference between a glyph's quad and its
    // pen position. The targets come from the area: right edge 160, centre 80 and 200.
    EXPECT_NEAR(right.items.back().rect.xMax(), 160.0f, 8.0f);
    s.alignment = TextAlignment::Center;
    s.verticalAlignment = VerticalAlignment::Middle;
    TextLayout mid = Lay("H", s, area);
    EXPECT_NEAR(mid.items[0].rect.center().x, 80.0f, 3.0f);
    EXPECT_NEAR(mid.items[0].rect.center().y, 200.0f, 20.0f);

    s.alignment = TextAlignment::Left;
    TextLayout cut = Lay("Supercalifragilistic", s, {0, 0, 120, 400});
    EXPECT_GT(cut.lineCount, 1);
    // Cutting inside a word counts as not fitting, even though the pieces stay within the width.
    // Wrapping at spaces, as above, leaves fits true.
    EXPECT_FALSE(cut.fits);
    for (const auto& it : cut.items) EXPECT_LE(it.rect.xMax(), 125.0f);
}

TEST_F(TextLayoutTest, AutoSizeShrinksToTheLargestWholeSizeThatFitsAndStopsAtTheMinimum) {
    TextSettings s;
    s.fontSize = 80;
    // With wrapping off, a line that is too wide can't be broken, so shrinking is the way left to
    // make it fit.
    s.wrap = false;
    const Rect area{0, 0, 200, 100};
    TextLayout l = Lay("Level 12", s, area, 10);
    EXPECT_TRUE(l.fits);
    EXPECT_LT(l.fontSize, 80.0f);
    EXPECT_EQ(l.fontSize, std::floor(l.fontSize));
    // Laid out again without a minimum size, so the text stays at exactly one size above the
    // result. Its failure to fit shows that the search didn't stop too low.
    s.fontSize = l.fontSize + 1;
    EXPECT_FALSE(Lay("Level 12", s, area).fits) << "one size up does not fit";

    s.fontSize = 80;
    TextLayout floor = Lay("A very long caption that cannot fit", s, area, 30);
    // The search ends at the minimum of 30 and reports that the text still doesn't fit, instead of
    // shrinking further.
    EXPECT_EQ(floor.fontSize, 30.0f);
    EXPECT_FALSE(floor.fits);
}

TEST(TextLabel, DrawsAMissingGlyphAsABoxAndLogsItOnceThoughTheTextChanges) {
    testing_support::TestWorld world(1.0 / 60.0, 1080, 1920);
    Canvas* canvas = ui_test::MakeCanvas();
    auto* label = GameObject::Create("price", canvas->transform())->AddComponent<TextLabel>();
    label->rectTransform()->SetSizeDelta({600, 100});
    label->SetText("\xE4\xB8\x80");
    world.Step();
    // A different text with the same missing character forces a new layout, which must not log
    // U+4E00 again.
    label->SetText("1 \xE4\xB8\x80");
    world.Step(2);
    EXPECT_TRUE(world.Logged("TextLabel 'price': the font"));
    EXPECT_TRUE(world.Logged("U+4E00"));
    int warnings = 0;
    // The comparison adds 1 for each log line that names the code point and 0 for the others.
    for (auto& line : world.logs()) warnings += line.find("U+4E00") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // With the missing character alone in the text, each quad in the mesh belongs to its box.
    label->SetText("\xE4\xB8\x80");
    UiMesh mesh;
    label->Populate(mesh);
    EXPECT_EQ(mesh.quadCount(), 4) << "an outlined box is four bars";

    // The label was given no sprite sheet, so even index 0 is missing. No world step follows:
    // Populate by itself must produce the message.
    label->SetText("<sprite=0>");
    label->Populate(mesh);
    EXPECT_TRUE(world.Logged("<sprite=0> is not in the sprite sheet (the label has none)"));
}

}  // namespace
