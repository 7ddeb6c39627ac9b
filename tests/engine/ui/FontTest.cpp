/*
 * Loads fonts from the default path, from raw bytes and from files that arrive late, then checks
 * glyph lookups and the errors logged on the way. The fixture gathers error messages, so a test
 * can demand an exact list or none. The file source and the shared atlas's pixel setting outlive a
 * single test, so the tests that change them put them back at the end. Glyphs are made by lookups,
 * so the order of lookups and setting changes matters.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/platform/FileFetch.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/Utf8.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Reads through stream buffer iterators, which keep whitespace bytes that formatted input would
// skip. A file that can't be opened gives an empty vector instead of a failure, so callers must
// check what they got.
std::vector<unsigned char> DefaultFontBytes() {
    std::ifstream in(Font::kDefaultPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// errors is declared before listener, so it exists before the callback can push into it and is
// destroyed after the connection.
struct FontTest : ::testing::Test {
    std::vector<std::string> errors;
    Connection listener = Debug::AddListener([this](LogType t, const std::string& m, const std::string&) {
        if (t == LogType::Error) errors.push_back(m);
    });
};

}  // namespace

TEST_F(FontTest, TheDefaultFontHasItsMetricsAndDistanceFieldGlyphs) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    EXPECT_NEAR(font->ascent(), 44.55f, 0.01f);
    EXPECT_NEAR(font->descent(), -11.32f, 0.01f);
    EXPECT_NEAR(font->Kerning(U'A', U'V'), -3.07f, 0.01f);
    const Font::Glyph* a = font->GetGlyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->advance, 32.84f, 0.01f);
    // The field reaches kFieldPadding texels past the outline on every side.
    EXPECT_EQ(a->left, -Font::kFieldPadding);
    EXPECT_EQ(a->width, 45.0f);
    EXPECT_EQ(a->top, 41.0f);
    EXPECT_TRUE(a->region.valid());
    // A blank glyph and a missing one differ: the space has a glyph with an advance but no atlas
    // region, while a missing code point gives a null pointer.
    const Font::Glyph* space = font->GetGlyph(U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_FALSE(space->region.valid());
    EXPECT_GT(space->advance, 10.0f);
    // Even with its fallback the default font lacks U+4E00. The fetch test below depends on that
    // to provoke a request.
    EXPECT_FALSE(font->HasGlyph(0x4E00));
    EXPECT_EQ(font->GetGlyph(0x4E00), nullptr);
}

TEST_F(FontTest, GlyphsAFontLacksComeFromTheShippedFallbackSoEveryLanguageNameDraws) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    // Made from the default font's own bytes but with no fallback behind it, so a glyph that font
    // has and bare lacks must be borrowed.
    auto bare = Font::FromBytes(DefaultFontBytes(), "bare");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->HasGlyph(U'日'));
    EXPECT_EQ(bare->GetGlyph(U'日'), nullptr);
    const Font::Glyph* borrowed = font->GetGlyph(U'日');
    ASSERT_NE(borrowed, nullptr);
    EXPECT_TRUE(borrowed->region.valid());
    // A language file whose name changed without scripts/make-fonts shows boxes in the picker.
    int names = 0;
    for (const auto& entry : fs::directory_iterator(Resources::Root() / "Resources" / "Lang")) {
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            // rfind with position 0 can match at the start of the line alone, so this is a prefix
            // test. The prefix is 14 characters long, which is the substr offset below.
            if (line.rfind("language.name=", 0) != 0) continue;
            ++names;
            for (char32_t cp : Utf8::Decode(line.substr(14)))
                EXPECT_NE(font->GetGlyph(cp), nullptr) << entry.path() << ": U+" << std::hex << unsigned(cp);
        }
    }
    // Without this count the loops would pass even if no name line was found.
    EXPECT_GE(names, 13);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FontTest, AFontFetchedOnDemandDrawsWithTheDefaultUntilItArrives) {
    const fs::path folder = fs::temp_directory_path() / ("tollrace-font-fetch-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::vector<std::string> asked;
    // The first function claims paths under this test's folder and the second just records the
    // request. Nothing is fetched: the test plays the fetcher by calling Arrived itself.
    FileFetch::SetSource({[&](const std::string& path) { return path.find(folder.string()) == 0; },
                          [&](const std::string& path) { asked.push_back(path); }});
    const std::string later = (folder / "Later.ttc").string(), lost = (folder / "Lost.ttc").string();
    auto font = Font::Load(later);
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->waiting());
    const int version = font->version();
    EXPECT_NE(font->GetGlyph(U'A'), nullptr) << "the default draws meanwhile";
    EXPECT_TRUE(asked.empty()) << "nothing the default has sends for the file";
    EXPECT_EQ(font->GetGlyph(0x4E00), nullptr);
    EXPECT_EQ(font->GetGlyph(0x4E01), nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{later}) << "one fetch, at the first glyph the default lacks";

    // The file must be in place before Arrived is called, because that call carries a path and a
    // success flag but no bytes.
    fs::copy_file(Resources::Root() / "fonts" / "cjk" / "WenQuanYiMicroHei.ttc", later);
    FileFetch::Arrived(later, true);
    EXPECT_FALSE(font->waiting());
    EXPECT_NE(font->version(), version) << "labels must lay out again";
    EXPECT_NE(font->GetGlyph(0x4E00), nullptr);
    // Compares shared pointers, so a second Load of the path must return the same Font object, not
    // an equal copy.
    EXPECT_EQ(Font::Load(later), font);

    auto missing = Font::Load(lost);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->GetGlyph(0x4E00), nullptr);
    FileFetch::Arrived(lost, false);
    EXPECT_FALSE(missing->waiting());
    // errors isn't cleared in this test, so a count of one also shows that the successful fetch
    // logged nothing.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not be fetched"), std::string::npos) << errors[0];
    // The source's functions hold references to folder and asked, so it is replaced before those
    // locals go out of scope.
    FileFetch::SetSource({});
    fs::remove_all(folder);
}

TEST_F(FontTest, ATruncatedOrGarbledFontIsRefusedOrDrawsWhatItCanNeverCrashing) {
    const auto bytes = DefaultFontBytes();
    // The cuts below need a long file: with an empty one, begin() + 4 would run past the end and
    // size() - 1 would wrap round.
    ASSERT_GT(bytes.size(), 100000u);
    for (size_t length : {size_t{0}, size_t{4}, size_t{12}, size_t{200}, size_t{5000}, bytes.size() / 10,
                          bytes.size() / 2, bytes.size() * 9 / 10, bytes.size() - 1}) {
        errors.clear();
        auto font = Font::FromBytes({bytes.begin(), bytes.begin() + static_cast<long>(length)}, "cut.ttf");
        if (!font) {
            ASSERT_EQ(errors.size(), 1u) << length;
            EXPECT_EQ(errors[0].rfind("cut.ttf: ", 0), 0u) << errors[0];
            continue;
        }
        // Ranging over the literal includes its terminating zero, so code point 0 is looked up
        // too.
        for (char32_t c : U"Aa1@\u00E9\u0416 ") font->GetGlyph(c);
    }
    std::vector<unsigned char> noise(4096);
    // Repeatable noise: the product is taken first, then shifted, and the cast keeps the low 8
    // bits. Index 1 gives 2654435761 >> 13 = 324027, stored as 187.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<unsigned char>(i * 2654435761u >> 13);
    errors.clear();
    EXPECT_FALSE(Font::FromBytes(noise, "noise.ttf"));
    EXPECT_EQ(errors, std::vector<std::string>{"noise.ttf: not a font that can be read"});
}

TEST_F(FontTest, LoadRefusesWhatIsNotARegularFile) {
    const fs::path dir = fs::temp_directory_path() / ("tollrace_font_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since mkfifo fails if the
    // name exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "font.ttf").c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero has no end,
    // so a Load that didn't check the file type first could hang here.
    for (const std::string& path : {(dir / "font.ttf").string(), std::string("/dev/zero"), dir.string()})
        EXPECT_FALSE(Font::Load(path)) << path;
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  (dir / "font.ttf").string() + ": is a FIFO, not a regular file; the font is not used",
                  "/dev/zero: is a device, not a regular file; the font is not used",
                  dir.string() + ": is a folder, not a file; the font is not used"}));
    fs::remove_all(dir);
}

// A program that never draws keeps no atlas pixels and makes no distance fields; its glyphs
// must still have the boxes the fields would have had, or its layouts would differ.
TEST_F(FontTest, GlyphsWithoutPixelsHaveTheBoxesOfTheirDistanceFields) {
    const auto bytes = DefaultFontBytes();
    auto drawn = Font::FromBytes(bytes, "drawn.ttf");
    auto undrawn = Font::FromBytes(bytes, "undrawn.ttf");
    ASSERT_TRUE(drawn && undrawn);
    std::vector<char32_t> sample;
    // Both ends of a range are included, so 0x20 to 0x7e gives 95 code points and the seven ranges
    // give 647.
    for (auto [from, to] : {std::pair<char32_t, char32_t>{0x20, 0x7e},
                            {0xa0, 0x17f},
                            {0x391, 0x3c9},
                            {0x400, 0x45f},
                            {0x5d0, 0x5ea},
                            {0x627, 0x64a},
                            {0x2190, 0x21ff}})
        for (char32_t c = from; c <= to; ++c) sample.push_back(c);
    UiAtlas& atlas = UiAtlas::Shared();
    ASSERT_TRUE(atlas.keepsPixels());
    for (char32_t c : sample) drawn->GetGlyph(c);
    // Must be off while undrawn makes its glyphs and on again afterwards, as the atlas is shared
    // with other tests. The comparison then reads back glyphs made under the two settings.
    atlas.SetKeepPixels(false);
    for (char32_t c : sample) undrawn->GetGlyph(c);
    atlas.SetKeepPixels(true);
    int compared = 0;
    for (char32_t c : sample) {
        const Font::Glyph* a = drawn->GetGlyph(c);
        const Font::Glyph* b = undrawn->GetGlyph(c);
        ASSERT_EQ(a == nullptr, b == nullptr) << std::hex << static_cast<unsigned>(c);
        if (!a) continue;
        ++compared;
        EXPECT_EQ(a->advance, b->advance);
        EXPECT_EQ(std::tie(a->left, a->top, a->width, a->height),
                  std::tie(b->left, b->top, b->width, b->height))
            << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(a->region.valid(), b->region.valid());
    }
    // Code points that both fonts lack are skipped, so this makes sure that enough of the 647 were
    // really compared.
    EXPECT_GT(compared, 500);
}
