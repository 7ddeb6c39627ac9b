/*
 * Drives the settings store through its public calls and checks the results in memory, after a
 * fresh load and in the JSON text on disk. Many tests set values, save, call Reload and read
 * again, so that the second read shows what the file kept; others parse the file or its backup
 * directly with PlayerPrefsFile. The fixture provides the folder, the store's path in it and the
 * log that the failure tests search. Damaged, missing and unwritable files come after the plain
 * round trips, and the last tests use a TestWorld to check when a running engine writes changes
 * that nobody saved explicitly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PlayerPrefsFile.h"
#include "tests/engine/io/PlayerPrefsTestSupport.h"
#include "tests/support/TestWorld.h"

using engine::PlayerPrefs;
using engine::PlayerPrefsFile;
using prefs_test::FilesStartingWith;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;
namespace fs = std::filesystem;

namespace {
class PlayerPrefsTest : public prefs_test::PrefsFixture {};
}  // namespace

TEST_F(PlayerPrefsTest, AbsentKeysReadTheirDefaults) {
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinsCount"));
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsCount"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsCount", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Name", "none"), "none");
    EXPECT_FALSE(fs::exists(path)) << "reading creates no file";
}

// The first reads are answered from memory, the ones after Reload from the file, so a type lost in
// writing would show only in the second group.
TEST_F(PlayerPrefsTest, EachTypeIsStoredAndReadBack) {
    PlayerPrefs::SetInt("CoinsCount", 25);
    PlayerPrefs::SetFloat("Volume", 0.25f);
    PlayerPrefs::SetString("Name", "Ann");
    EXPECT_TRUE(PlayerPrefs::HasKey("CoinsCount"));
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsCount"), 25);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ann");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsCount"), 25);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ann");
}

// Values are not converted between types: a stored 2.5 read as an int gives the caller's default
// 7, not 2, while HasKey still reports the key. A key holds one value, so setting it as an int
// makes the float unreadable.
TEST_F(PlayerPrefsTest, AValueOfAnotherTypeReadsAsAbsentForTheAskedType) {
    PlayerPrefs::SetFloat("CoinsCount", 2.5f);
    EXPECT_TRUE(PlayerPrefs::HasKey("CoinsCount"));
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsCount", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("CoinsCount", "x"), "x");
    EXPECT_EQ(PlayerPrefs::GetFloat("CoinsCount"), 2.5f);
    PlayerPrefs::SetInt("CoinsCount", 3);  // a set replaces the type too
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsCount"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("CoinsCount", -1.0f), -1.0f);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist does nothing and must not disturb the others.
    PlayerPrefs::DeleteKey("missing");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    // A deletion is a change like any other and has to reach the file, or the key would be back
    // after the reload.
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, AnyUtf8TextAndKeyRoundTrips) {
    // The text with a NUL inside is built with its length of 10, because a plain literal would end
    // at the NUL. The one that looks like the file's own JSON has to come back as text and not as
    // an int entry.
    const std::vector<std::string> texts = {
        "",
        "plain",
        std::string("nul\0inside", 10),
        "quote \" backslash \\ slash / tab \t newline \n return \r",
        "\x01\x02\x1f\x7f control bytes",
        "Grüße, Ærøskøbing",
        "日本語のテキスト",
        "emoji 😀🚗💸 and a flag 🇳🇱",
        "עברית and العربية mixed",
        "\xe2\x80\xa8 line separator U+2028",
        "\xef\xbf\xbf U+FFFF and \xf4\x8f\xbf\xbf U+10FFFF",
        "{\"int\": 5}",
        std::string(100000, 'x'),
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        PlayerPrefs::SetString("text" + std::to_string(i), texts[i]);
        // Cuts the 100000-character text to a key of 200. The cut counts bytes, so a non-ASCII
        // text longer than that could be split inside a character and refused; those listed are
        // shorter. The empty text makes an empty key, which is valid too.
        PlayerPrefs::SetInt(texts[i].substr(0, 200), static_cast<int>(i));  // the texts as keys too
    }
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    for (size_t i = 0; i < texts.size(); ++i) {
        // The defaults "?" and -1 differ from every expected value, so a lost entry is not
        // mistaken for the empty text or for index 0.
        EXPECT_EQ(PlayerPrefs::GetString("text" + std::to_string(i), "?"), texts[i]) << i;
        EXPECT_EQ(PlayerPrefs::GetInt(texts[i].substr(0, 200), -1), static_cast<int>(i)) << i;
    }
}

TEST_F(PlayerPrefsTest, InvalidUtf8IsRefusedWithAnError) {
    Quiet();
    // Each of these breaks the encoding in its own way; the last is plain text that ends in the
    // middle of a character.
    const std::vector<std::string> bad = {"\xff", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                          "abc\xe2\x82"};
    for (auto& b : bad) {
        ClearLogs();
        // Bad bytes are refused both as a value and as a key, and a refused set leaves no entry
        // behind.
        PlayerPrefs::SetString("k", b);
        EXPECT_FALSE(PlayerPrefs::HasKey("k"));
        EXPECT_TRUE(Logged("SetString", "not valid UTF-8"));
        PlayerPrefs::SetInt(b, 1);
        EXPECT_FALSE(PlayerPrefs::HasKey(b));
    }
}

// GCC 12 at -O3 sees an overlapping copy in the inlined std::string insert of "text" + std::string;
// there is none (a false positive of that compiler).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
TEST_F(PlayerPrefsTest, FloatsRoundTripExactlyIncludingSpecialValues) {
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 0.1f,
                                 -3.75f,
                                 1e-45f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    // Draws random bit patterns instead of random numbers, which spreads the values over all
    // exponents, very small and very large ones included. NaNs are skipped here, because the
    // comparison below is by bytes; one is checked separately.
    std::uniform_int_distribution<std::uint32_t> bits;
    while (values.size() < 500) {
        std::uint32_t b = bits(rng);
        float f;
        // Copies the bits, as reading an integer through a float pointer would break the aliasing
        // rules.
        std::memcpy(&f, &b, sizeof f);
        if (!std::isnan(f)) values.push_back(f);
    }
    for (size_t i = 0; i < values.size(); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), values[i]);
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    for (size_t i = 0; i < values.size(); ++i) {
        float back = PlayerPrefs::GetFloat("f" + std::to_string(i), 12345.0f);
        // Compares bytes because == takes -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &values[i], sizeof back), 0) << values[i];
    }
    // A NaN is not equal even to itself, so it can only be recognised with isnan.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
}

TEST_F(PlayerPrefsTest, IntegersKeepTheirWholeRange) {
    // The smallest int is the delicate one: its magnitude, 2147483648 for a 32-bit int, does not
    // fit an int, so reading the digits first and negating them afterwards would overflow.
    for (int v : {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        PlayerPrefs::SetInt("i" + std::to_string(v), v);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    for (int v : {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(v), 42), v);
}
#pragma GCC diagnostic pop

// The keys are set in the order b, a, c and written as a, b, c. Each value carries the name of its
// type, which is how a load knows which getter may return it. The comparison is exact, so any
// change of spacing or line breaks in the format fails here.
TEST_F(PlayerPrefsTest, TheFileIsOneEntryPerLineInKeyOrder) {
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("c", 0.5f);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ReadBytes(path),
              "{\n\"a\": {\"int\": 1},\n\"b\": {\"string\": \"x\"},\n\"c\": {\"float\": 0.5}\n}\n");
}

TEST_F(PlayerPrefsTest, SaveWithoutChangesWritesNothing) {
    // Nothing was set, so there is nothing to write: the save succeeds without creating the file.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(path));
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    auto before = fs::last_write_time(path);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    PlayerPrefs::SetInt("a", 1);  // the same value is no change
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(fs::last_write_time(path), before);
    // A second check besides the time, which may be too coarse to show a quick rewrite: a second
    // write would have kept the first file as a backup.
    EXPECT_FALSE(fs::exists(path + ".bak"));
}

// The first save writes generation 1 and the second moves it to the backup and writes 2, so the
// backup is always one save behind the file here.
TEST_F(PlayerPrefsTest, TheReplacedFileIsKeptAsTheBackupAndNoTempFileStays) {
    PlayerPrefs::SetInt("gen", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("gen", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    auto backup = PlayerPrefsFile::Parse(ReadBytes(path + ".bak"));
    ASSERT_TRUE(backup.ok);
    EXPECT_EQ(std::get<int>(backup.entries.at("gen")), 1);
    EXPECT_EQ(std::get<int>(PlayerPrefsFile::Parse(ReadBytes(path)).entries.at("gen")), 2);
    // Lists everything that begins with the file's name, so a leftover temporary would appear as
    // an extra entry. The listing is sorted because a folder has no fixed order. The lock file is
    // expected to be there.
    auto files = FilesStartingWith(dir, "prefs.json");
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"prefs.json", "prefs.json.bak", "prefs.json.lock"}));
}

TEST_F(PlayerPrefsTest, TheFolderIsCreatedWhenMissing) {
    std::string nested = (dir / "a" / "b" / "prefs.json").string();
    PlayerPrefs::SetPath(nested);
    PlayerPrefs::SetInt("x", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(nested));
}

// Three generations tell the sources apart: the backup holds 1, the file held 2 and the damaged
// text mentions 3. Reading 1 shows that the backup was used and that nothing was salvaged from the
// cut-off file.
TEST_F(PlayerPrefsTest, ADamagedFileIsMovedAsideAndTheBackupIsUsed) {
    Quiet();
    PlayerPrefs::SetInt("gen", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("gen", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    WriteBytes(path, "{\"gen\": {\"int\": 3");  // cut short
    ClearLogs();
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("gen"), 1);
    auto aside = FilesStartingWith(dir, "prefs.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // The damaged file is kept byte for byte under its new name, and the log gives that name so
    // that a user can find it.
    EXPECT_EQ(ReadBytes(dir / aside[0]), "{\"gen\": {\"int\": 3");
    EXPECT_TRUE(Logged(path, "not valid JSON"));
    EXPECT_TRUE(Logged(path, aside[0]));
    // The next save restores the file and keeps the good backup.
    ASSERT_TRUE(PlayerPrefs::Save());
    // No value was set after the load, yet the save wrote the file. Settings that came from the
    // backup therefore count as still to be written, unlike those from a good file.
    EXPECT_EQ(std::get<int>(PlayerPrefsFile::Parse(ReadBytes(path)).entries.at("gen")), 1);
    EXPECT_EQ(std::get<int>(PlayerPrefsFile::Parse(ReadBytes(path + ".bak")).entries.at("gen")), 1);
}

TEST_F(PlayerPrefsTest, AMissingFileWithABackupReadsTheBackup) {
    Quiet();
    PlayerPrefs::SetInt("gen", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("gen", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    fs::remove(path);
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("gen"), 1);
    // Nothing was damaged, so there is nothing to move aside, unlike in the test above.
    EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.corrupt-").empty());
}

TEST_F(PlayerPrefsTest, BothBadGivesDefaultsAndMovesBothAside) {
    Quiet();
    WriteBytes(path, "garbage");
    // This is valid JSON but an array, so it is refused for another reason than the garbage in the
    // main file, and the log has to say which.
    WriteBytes(path + ".bak", "[1, 2]");
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("gen"));
    EXPECT_EQ(FilesStartingWith(dir, "prefs.json.corrupt-").size(), 1u);
    EXPECT_EQ(FilesStartingWith(dir, "prefs.json.bak.corrupt-").size(), 1u);
    EXPECT_TRUE(Logged(path + ".bak", "not an object"));
    EXPECT_TRUE(Logged("no usable file or backup"));
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheChangesAndLogsTheReason) {
    Quiet();
    std::string blocked = (dir / "file" / "prefs.json").string();
    // A plain file stands where the folder would have to be, so the save fails for root as well,
    // which a lack of permissions would not ensure.
    WriteBytes(dir / "file", "a file, not a folder");
    PlayerPrefs::SetPath(blocked);
    PlayerPrefs::SetInt("x", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(Logged("cannot save", blocked));
    // The change stays pending after the failure, so a later save can try again.
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
}

TEST_F(PlayerPrefsTest, AnEmptyPathKeepsEverythingInMemory) {
    PlayerPrefs::SetPath("");
    PlayerPrefs::SetInt("x", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 4);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(PlayerPrefs::Save());
    // Without a path not even a lock file is made.
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(PlayerPrefs::Path(), "");
}

// There is no call to Save: the change of path has to write x to the old file before it lets go of
// it. The other file starts empty, and going back loads the 9 from disk.
TEST_F(PlayerPrefsTest, SetPathSavesPendingChangesToTheOldFileFirst) {
    PlayerPrefs::SetInt("x", 9);
    PlayerPrefs::SetPath((dir / "other.json").string());
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    PlayerPrefs::SetPath(path);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 9);
}

TEST_F(PlayerPrefsTest, TheDefaultPathIsTheUserDataFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, since the setenv below may invalidate the pointer that getenv returned.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/some/where", 1);
    EXPECT_EQ(PlayerPrefs::DefaultPath(), "/some/where/tollrace/prefs.json");
    unsetenv("XDG_DATA_HOME");
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (!home.empty()) {
        EXPECT_EQ(PlayerPrefs::DefaultPath(), home + "/.local/share/tollrace/prefs.json");
    }
    // Restores the variable for the tests that run after this one in the same process. If it was
    // not set before, it is already unset again.
    if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    {
        // While an engine exists, the folder set on its platform is used as it is, without the
        // "tollrace" subfolder that the environment paths get.
        testing_support::TestWorld w;
        w.platform().SetUserDataPath((dir / "data").string());
        EXPECT_EQ(PlayerPrefs::DefaultPath(), (dir / "data" / "prefs.json").string());
    }
}

// With an engine, a change is written 2 s of real time after it, before a scene is unloaded, and
// when the engine goes.
TEST_F(PlayerPrefsTest, AChangeIsWrittenShortlyAfterwards) {
    testing_support::TestWorld w(0.1);
    w.LoadScene([] {});
    w.Step(2);
    PlayerPrefs::SetInt("CoinsCount", 25);
    w.Step(19);  // 1.9 s
    EXPECT_FALSE(fs::exists(path));
    // Each step is 0.1 s, so these two bring the time since the change to 2.1 s, just past the
    // delay of 2 s.
    w.Step(2);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(std::get<int>(PlayerPrefsFile::Parse(ReadBytes(path)).entries.at("CoinsCount")), 25);
}

TEST_F(PlayerPrefsTest, ASceneReloadWritesPendingChanges) {
    testing_support::TestWorld w;
    w.LoadScene([] {});
    w.Step(1);
    PlayerPrefs::SetInt("CurrentLevel", 1);
    // The call only asks for the scene; the old one is unloaded during the next step. That is why
    // the file is still missing right after it and present one step later.
    engine::SceneManager::LoadScene(0);
    EXPECT_FALSE(fs::exists(path));
    w.Step(1);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(std::get<int>(PlayerPrefsFile::Parse(ReadBytes(path)).entries.at("CurrentLevel")), 1);
}

TEST_F(PlayerPrefsTest, TheEngineGoingWritesPendingChanges) {
    {
        testing_support::TestWorld w;
        w.LoadScene([] {});
        w.Step(1);
        // No step and no save follow, so only the destruction of the world at the end of the block
        // can write this.
        PlayerPrefs::SetString("Name", "Bo");
    }
    // Checked before Reload, which changes the store's state, so that the file is known to come
    // from the engine's end.
    ASSERT_TRUE(fs::exists(path));
    Reload();
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Bo");
}
