/*
 * Checks how text assets are loaded from a content root: which files of a folder are taken and in
 * what order, how their bytes become text, which folders are refused, and where the root is looked
 * for. Each test writes real files under a temporary root, loads them through Resources, and
 * compares both the assets and the log lines. The root and the TOLLRACE_CONTENT variable are
 * process-wide state, so the fixture resets the one and the tests that touch the other put it
 * back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/io/FileRead.h"
#include "engine/io/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A content root of its own in a temporary folder, and the log lines written meanwhile.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's folders.
        root = fs::temp_directory_path() / ("tollrace_resources_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Resources" / "Lang");
        Resources::SetRoot(root);
        // The listener captures this fixture, so it has to be disconnected before the fixture is
        // destroyed.
        listener = Debug::AddListener([this](LogType t, const std::string& m, const std::string&) {
            logs.push_back((t == LogType::Error     ? "error: "
                            : t == LogType::Warning ? "warning: "
                                                    : "log: ") +
                           m);
        });
    }
    void TearDown() override {
        listener.Disconnect();
        // Clears the process-wide root before its folder is deleted, so that a later test does not
        // inherit a path that is gone.
        Resources::SetRoot({});
        fs::remove_all(root);
    }
    void Write(const fs::path& relative, const std::string& bytes) {
        fs::create_directories((root / "Resources" / relative).parent_path());
        // Binary mode writes the bytes as given, which the tests on line ends and embedded zeros
        // depend on.
        std::ofstream(root / "Resources" / relative, std::ios::binary) << bytes;
    }
    bool Logged(const std::string& fragment) const {
        for (const auto& l : logs)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    static std::vector<std::string> Names(const std::vector<TextAsset>& assets) {
        std::vector<std::string> names;
        for (const auto& a : assets) names.push_back(a.name);
        return names;
    }

    fs::path root;
    std::vector<std::string> logs;
    Connection listener;
};

TEST_F(ResourcesTest, LoadsEveryFileOfTheFolderInFileNameOrder) {
    Write("Lang/ru.txt", "ru");
    Write("Lang/en.txt", "en");
    Write("Lang/Extra.txt", "extra");
    Write("Lang/en_2.txt", "en 2");
    Write("Lang/.hidden", "no");
    Write("Lang/sub/deep.txt", "no");
    Write("Other/x.txt", "no");
    const auto assets = Resources::LoadAll<TextAsset>("Lang");
    // The order is by byte value, so the capital in "Extra" sorts before "en". Names lose their
    // extension, and hidden files and subfolders are not taken.
    EXPECT_EQ(Names(assets), (std::vector<std::string>{"Extra", "en", "en_2", "ru"}));
    EXPECT_EQ(assets[1].text, "en");
    EXPECT_EQ(assets[1].path, root / "Resources" / "Lang" / "en.txt");
    EXPECT_TRUE(logs.empty());
}

TEST_F(ResourcesTest, AFileLargerThanContentMayBeIsLeftOutAndNamed) {
    Write("Lang/en.txt", "en");
    Write("Lang/huge.txt", std::string(kContentFileMaxBytes + 1, 'x'));
    // A device reports no useful size yet never runs out of bytes, so checking the reported size
    // alone would not stop this read.
    fs::create_symlink("/dev/zero", root / "Resources" / "Lang" / "zero.txt");
    const auto assets = Resources::LoadAll<TextAsset>("Lang");
    EXPECT_EQ(Names(assets), std::vector<std::string>{"en"});
    EXPECT_TRUE(Logged("error: Resources: " + (root / "Resources" / "Lang" / "huge.txt").string() + " is " +
                       std::to_string(kContentFileMaxBytes + 1) + " bytes, more than the"));
}

TEST_F(ResourcesTest, KeepsTheBytesAndGivesCleanUtf8Text) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string greek = "\xCE\xB1\xCE\xB2";  // alpha beta
    Write("Lang/a.txt", bom + "key=" + greek + "\r\n");
    // The explicit length is needed: built from the literal alone, the string would end at the
    // zero byte.
    Write("Lang/b.bin", std::string("x\0y", 3));
    // The literal is split because a hex escape takes every hex digit that follows, and the "e" of
    // "end" would join \x80.
    Write("Lang/c.txt",
          "ok\xFF\xC0\x80"
          "end");
    const auto assets = Resources::LoadAll<TextAsset>("Lang");
    ASSERT_EQ(assets.size(), 3u);
    EXPECT_EQ(assets[0].bytes, bom + "key=" + greek + "\r\n");
    // The text drops the three-byte mark that the raw bytes keep; the line end stays as it was.
    EXPECT_EQ(assets[0].text, "key=" + greek + "\r\n");
    EXPECT_EQ(assets[1].bytes.size(), 3u);
    EXPECT_EQ(assets[1].text, std::string("x\0y", 3));
    EXPECT_EQ(logs.size(), 1u) << "only the broken file is reported";
    // Invalid bytes (and an overlong encoding) become replacement characters, and the file is named.
    EXPECT_EQ(assets[2].text,
              "ok\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
              "end");
    // "ok" fills offsets 0 and 1, so the first bad byte is at 2.
    EXPECT_TRUE(Logged("warning: Resources: " + (root / "Resources" / "Lang" / "c.txt").string() +
                       " is not valid UTF-8 (first bad byte at offset 2)"));
}

TEST_F(ResourcesTest, RefusesFoldersThatLeaveTheContentRoot) {
    fs::create_directories(root / "Secret");
    // The file really exists, so an empty result cannot come from a missing target.
    std::ofstream(root / "Secret" / "key.txt") << "secret";
    // "Lang/.." only leads back to the Resources folder itself, yet it is refused like the others.
    for (const char* folder : {"../Secret", "Lang/../../Secret", "/etc", "..", "Lang/.."}) {
        // Each folder has to produce its own message, not pass on the one before.
        logs.clear();
        EXPECT_TRUE(Resources::LoadAll<TextAsset>(folder).empty()) << folder;
        EXPECT_TRUE(Logged(std::string("error: Resources: refused folder \"") + folder + "\"")) << folder;
    }
}

TEST_F(ResourcesTest, AMissingFolderGivesNothingAndSaysWhere) {
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Nope").empty());
    EXPECT_TRUE(Logged("warning: Resources: no folder " + (root / "Resources" / "Nope").string()));
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Lang").empty()) << "an empty folder is not an error";
}

TEST_F(ResourcesTest, TheRootComesFromSetRootThenTheEnvironment) {
    EXPECT_EQ(Resources::Root(), root);
    // A root that was set wins over the environment, so it is cleared before the variable can be
    // seen.
    Resources::SetRoot({});
    const char* before = std::getenv("TOLLRACE_CONTENT");
    // Copied because setenv may invalidate the pointer from getenv; afterwards the pointer only
    // tells whether the variable was set at all.
    const std::string saved = before ? before : "";
    ::setenv("TOLLRACE_CONTENT", root.c_str(), 1);
    Write("Lang/en.txt", "en");
    EXPECT_EQ(Resources::Root(), root);
    EXPECT_EQ(Names(Resources::LoadAll<TextAsset>("Lang")), (std::vector<std::string>{"en"}));
    if (before)
        ::setenv("TOLLRACE_CONTENT", saved.c_str(), 1);
    else
        ::unsetenv("TOLLRACE_CONTENT");
}

TEST_F(ResourcesTest, ThePlacesAreTheEnvironmentThenBesideTheProgramThenTheSourceTree) {
    const char* before = std::getenv("TOLLRACE_CONTENT");
    const std::string saved = before ? before : "";
    ::unsetenv("TOLLRACE_CONTENT");
    // With the variable unset, two places remain: beside the program, then the source tree.
    const auto places = Resources::Places();
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], fs::read_symlink("/proc/self/exe").parent_path() / "content");
    EXPECT_TRUE(fs::exists(places[1] / "levels")) << places[1] << " is not the source tree's content";
    ::setenv("TOLLRACE_CONTENT", (root / "missing").c_str(), 1);
    // A set variable comes first even though its folder does not exist; skipping it is left to the
    // search.
    EXPECT_EQ(Resources::Places().front(), root / "missing");
    Resources::SetRoot({});
    std::string why;
    EXPECT_TRUE(Resources::Found(&why)) << "a missing place is passed over: " << why;
    // Expecting the last place also relies on there being no usable content folder beside the test
    // program.
    EXPECT_EQ(Resources::Root(), places[1]);
    if (before)
        ::setenv("TOLLRACE_CONTENT", saved.c_str(), 1);
    else
        ::unsetenv("TOLLRACE_CONTENT");
}

}  // namespace
