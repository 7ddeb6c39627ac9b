/*
 * Checks what ArtInstaller::Apply does with art settings that point at unusable files or hold an
 * unusable number: a bad font keeps its slot with the default font, a bad picture is dropped, and
 * a bad sky leaves the setting empty. The fixture builds a temporary content root and gathers
 * error messages through a Debug listener, while the last test relies on TestWorld and its log.
 * Messages are matched by fragment.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "game/config/ArtInstaller.h"
#include "tests/support/TestWorld.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// A content root of its own, with files that are not what their names promise.
struct ArtInstallerTest : ::testing::Test {
    // The process id keeps two test programs that run at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("tollrace_art_" + std::to_string(::getpid()));
    std::vector<std::string> errors;
    engine::Connection listener;
    void SetUp() override {
        // mkfifo and copy_file both fail on a name that already exists, so leftovers of an earlier
        // run have to go first.
        fs::remove_all(root);
        fs::create_directories(root / "fonts");
        std::ofstream(root / "fonts" / "cut.ttf") << "\x00\x01\x00\x00\x00\x0c";
        // Opening a FIFO for reading waits for a writer, so a loader that opens the file before
        // checking its kind would hang here.
        ASSERT_EQ(::mkfifo((root / "fonts" / "pipe.ttf").c_str(), 0600), 0);
        fs::copy_file(engine::Font::kDefaultPath, root / "fonts" / "good.ttf");
        engine::Resources::SetRoot(root);
        // The lambda keeps a pointer to the fixture, so TearDown has to disconnect it before the
        // fixture is destroyed.
        listener =
            engine::Debug::AddListener([this](engine::LogType t, const std::string& m, const std::string&) {
                if (t == engine::LogType::Error) errors.push_back(m);
            });
    }
    void TearDown() override {
        listener.Disconnect();
        engine::Resources::SetRoot({});
        fs::remove_all(root);
    }
    bool Logged(const std::string& fragment) const {
        for (auto& e : errors)
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(ArtInstallerTest, AFontThatCannotBeLoadedKeepsItsPlaceWithTheDefaultFont) {
    ArtInstaller art;
    art.Apply(
        nlohmann::json::parse(
            R"({"LanguageFonts": ["fonts/cut.ttf", "fonts/good.ttf", "fonts/pipe.ttf", "fonts/none.ttf"]})"),
        "art.json");
    // Bad entries may not shift good ones: the font listed second must still be found at index 1.
    ASSERT_EQ(art.LanguageFonts.size(), 4u);
    EXPECT_EQ(art.LanguageFonts[0], engine::Font::Default());
    ASSERT_TRUE(art.LanguageFonts[1]);
    EXPECT_EQ(art.LanguageFonts[1]->name, (root / "fonts" / "good.ttf").string());
    EXPECT_EQ(art.LanguageFonts[2], engine::Font::Default());
    EXPECT_EQ(art.LanguageFonts[3], engine::Font::Default());
    EXPECT_TRUE(Logged("art.json: the font \"fonts/cut.ttf\" cannot be loaded"));
    EXPECT_TRUE(Logged("pipe.ttf: is a FIFO, not a regular file"));
}

TEST_F(ArtInstallerTest, AnEmojiThatIsNotAPictureIsLeftOutAndASkyKeyOutOfRangeKeepsTheDefaultSky) {
    ArtInstaller art;
    // 1e39 is a valid double but lies past the largest float, about 3.4e38, so it has to be caught
    // rather than narrowed. The bare "fonts" names the folder made in SetUp.
    art.Apply(nlohmann::json::parse(R"({"PositiveEmoji": ["fonts/pipe.ttf", "fonts"],
                                        "GradientSky": [{"color": "#ffffff", "time": 1e39}]})"),
              "art.json");
    EXPECT_TRUE(art.PositiveEmoji.empty());
    EXPECT_TRUE(Logged("pipe.ttf: is a FIFO, not a regular file; the picture is not used"));
    EXPECT_TRUE(Logged("fonts: is a folder, not a file; the picture is not used"));
    EXPECT_FALSE(art.GradientSky);
    EXPECT_TRUE(Logged("art.json: \"GradientSky\" should be a list"));
}

TEST(ArtInstaller, AFontThatCannotBeHadKeepsItsSlotWithTheDefaultFont) {
    testing_support::TestWorld world;
    ArtInstaller art;
    // The first path needs the DejaVu fonts installed on the machine that runs the test.
    art.Apply(nlohmann::json::parse(R"({"LanguageFonts": [
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/none/Missing.ttc",
        "/etc/passwd",
        "../../outside.ttf",
        "/usr/share/fonts/../../../etc/hostname"]})"),
              "art.json");
    ASSERT_EQ(art.LanguageFonts.size(), 5u);
    EXPECT_EQ(art.LanguageFonts[0]->name, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(art.LanguageFonts[i], Font::Default()) << i;
    EXPECT_TRUE(
        world.Logged("art.json: the font \"/usr/share/fonts/truetype/none/Missing.ttc\" cannot be loaded"));
    // These are refused for where they lie, not for their content. The last one starts with
    // /usr/share/fonts/ but resolves to /etc/hostname, so comparing the start of the raw text
    // would not be enough.
    for (const char* refused : {"/etc/passwd", "../../outside.ttf", "/usr/share/fonts/../../../etc/hostname"})
        EXPECT_TRUE(
            world.Logged(std::string("art.json: the font \"") + refused + "\" is neither under content/"))
            << refused;
}
