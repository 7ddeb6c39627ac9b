// A damaged file never crashes the load: it is moved aside and the backup (or nothing) is read; a
// damaged entry in a file that still parses loses only that entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/PlayerPrefsFile.h"
#include "tests/engine/io/PlayerPrefsTestSupport.h"

using engine::PlayerPrefs;
using engine::PlayerPrefsFile;
using prefs_test::FilesStartingWith;
using prefs_test::WriteBytes;
namespace fs = std::filesystem;

namespace {

// Keys differ from each other in at least two bytes, so one flipped byte cannot turn one entry
// into another existing one.
PlayerPrefsFile::Entries Sample() {
    return {{"CoinsCount", 25},
            {"CurrentLevel", 3},
            {"LowRes", 1},
            {"Volume", 0.75f},
            {"Name", std::string("Ann Smith")},
            {"Motto", std::string("\xF0\x9F\x9A\x97 fast")}};
}
PlayerPrefsFile::Entries Backup() {
    return {{"CoinsCount", 10}, {"CurrentLevel", 2}, {"Volume", 0.5f}, {"Name", std::string("Old")}};
}

class PlayerPrefsCorruption : public prefs_test::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        Quiet();
    }
    void ClearFolder() {
        for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    }
    // Puts `main` (and the backup, when given) in place and reads them as a fresh store would.
    void LoadFrom(const std::string& main, const std::string* backup) {
        Reload();  // a store that read a backup writes the file back: let it do so before the folder is
                   // cleared
        ClearFolder();
        WriteBytes(path, main);
        if (backup) WriteBytes(path + ".bak", *backup);
        Reload();
        PlayerPrefs::HasKey("");  // the first access reads the file
    }
    bool MainWasMovedAside() { return !FilesStartingWith(dir, "prefs.json.corrupt-").empty(); }

    // The store holds `entry` under `key`, with its type.
    static bool Holds(const std::string& key, const PlayerPrefsFile::Entry& entry) {
        if (auto* i = std::get_if<int>(&entry)) return PlayerPrefs::GetInt(key, *i + 1) == *i;
        if (auto* f = std::get_if<float>(&entry)) return PlayerPrefs::GetFloat(key, *f + 1) == *f;
        const auto& s = std::get<std::string>(entry);
        return PlayerPrefs::GetString(key, s + "?") == s;
    }
    static bool HoldsExactly(const PlayerPrefsFile::Entries& expected) {
        for (auto& [k, v] : expected)
            if (!Holds(k, v)) return false;
        for (auto& [k, v] : Sample())
            if (!expected.contains(k) && PlayerPrefs::HasKey(k)) return false;
        return true;
    }
};

}  // namespace

TEST_F(PlayerPrefsCorruption, TruncatedAtEveryOffsetReadsTheBackup) {
    const std::string text = PlayerPrefsFile::Serialize(Sample());
    const std::string backup = PlayerPrefsFile::Serialize(Backup());
    for (size_t cut = 0; cut < text.size(); ++cut) {
        LoadFrom(text.substr(0, cut), &backup);
        if (cut + 1 == text.size()) {  // only the final newline is gone: still the whole file
            EXPECT_TRUE(HoldsExactly(Sample())) << cut;
            EXPECT_FALSE(MainWasMovedAside());
        } else {
            EXPECT_TRUE(HoldsExactly(Backup())) << "cut at " << cut;
            EXPECT_TRUE(MainWasMovedAside()) << cut;
        }
    }
}

TEST_F(PlayerPrefsCorruption, TruncatedWithoutABackupGivesDefaults) {
    const std::string text = PlayerPrefsFile::Serialize(Sample());
    for (size_t cut = 0; cut + 1 < text.size(); ++cut) {
        LoadFrom(text.substr(0, cut), nullptr);
        EXPECT_TRUE(HoldsExactly({})) << cut;
    }
}

TEST_F(PlayerPrefsCorruption, AFlippedByteLosesAtMostItsOwnEntry) {
    const auto sample = Sample();
    const std::string text = PlayerPrefsFile::Serialize(sample);
    const std::string backup = PlayerPrefsFile::Serialize(Backup());
    // The line of each entry: Serialize writes "{", then one entry per line in key order, then "}".
    std::vector<std::pair<size_t, size_t>> lines;  // [begin, end] including the newline
    for (size_t begin = 0; begin < text.size();) {
        size_t end = text.find('\n', begin);
        lines.emplace_back(begin, end);
        begin = end + 1;
    }
    ASSERT_EQ(lines.size(), sample.size() + 2);
    int parsedWithALostEntry = 0, parsedIntact = 0, movedAside = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        for (unsigned mask : {0x01u, 0x02u, 0x04u, 0x20u, 0x40u, 0x80u, 0xFFu}) {
            std::string damaged = text;
            damaged[at] = static_cast<char>(static_cast<unsigned char>(damaged[at]) ^ mask);
            LoadFrom(damaged, &backup);
            if (MainWasMovedAside()) {
                ++movedAside;
                EXPECT_TRUE(HoldsExactly(Backup())) << at << " " << mask;
                continue;
            }
            size_t index = 0;
            bool lost = false;
            for (auto& [key, value] : sample) {
                ++index;  // line 0 is "{"
                bool hit = at >= lines[index].first && at <= lines[index].second;
                if (hit) {
                    lost = lost || !Holds(key, value);
                    continue;
                }
                EXPECT_TRUE(Holds(key, value)) << "flip at " << at << " mask " << mask << " lost " << key;
            }
            (lost ? parsedWithALostEntry : parsedIntact)++;
        }
    }
    // The damage took both paths: files refused whole, and files that lost one entry.
    EXPECT_GT(movedAside, 0);
    EXPECT_GT(parsedWithALostEntry, 0);
    std::printf("[ stats    ] %d flips refused the file, %d lost one entry, %d changed nothing\n", movedAside,
                parsedWithALostEntry, parsedIntact);
}

TEST_F(PlayerPrefsCorruption, BinaryGarbageReadsTheBackup) {
    const std::string backup = PlayerPrefsFile::Serialize(Backup());
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 3000);
    for (int round = 0; round < 300; ++round) {
        std::string junk(static_cast<size_t>(length(rng)), '\0');
        for (char& c : junk) c = static_cast<char>(byte(rng));
        if (round % 3 == 1 && !junk.empty()) junk[0] = '{';  // gets past the first byte of the parser
        LoadFrom(junk, &backup);
        if (!MainWasMovedAside()) {
            // Random bytes that happen to parse as an object of entries: nothing to check but survival.
            continue;
        }
        EXPECT_TRUE(HoldsExactly(Backup())) << round;
    }
    for (int round = 0; round < 50; ++round) {  // both files garbage
        std::string a(static_cast<size_t>(length(rng)), '\0'), b(static_cast<size_t>(length(rng)), '\0');
        for (char& c : a) c = static_cast<char>(byte(rng));
        for (char& c : b) c = static_cast<char>(byte(rng));
        LoadFrom(a, &b);
        EXPECT_TRUE(HoldsExactly({}));
    }
}

TEST_F(PlayerPrefsCorruption, AWrongShapeReadsTheBackup) {
    const std::string backup = PlayerPrefsFile::Serialize(Backup());
    const std::vector<std::string> shapes = {
        "",
        " \n",
        "[]",
        "[{\"CoinsCount\": {\"int\": 25}}]",
        "42",
        "\"text\"",
        "null",
        "true",
        "{",
        "{}}",
        "{} {}",
        "{\"a\": {\"int\": 1},}",
        "{'a': 1}",
        std::string(100000, '['),
        std::string(100000, '[') + std::string(100000, ']'),
        std::string("{\"a\":") + std::string(50000, '{'),
        std::string("\0\0\0\0", 4),
    };
    for (auto& s : shapes) {
        LoadFrom(s, &backup);
        EXPECT_TRUE(MainWasMovedAside()) << s.substr(0, 40);
        EXPECT_TRUE(HoldsExactly(Backup())) << s.substr(0, 40);
    }
}

TEST_F(PlayerPrefsCorruption, ABadEntryLosesOnlyThatEntry) {
    const std::vector<std::string> bad = {
        "5",
        "\"text\"",
        "[1]",
        "null",
        "{}",
        "{\"int\": 1, \"float\": 2}",
        "{\"int\": \"1\"}",
        "{\"int\": 1.5}",
        "{\"int\": 2147483648}",
        "{\"int\": -2147483649}",
        "{\"int\": 18446744073709551615}",
        "{\"int\": true}",
        "{\"int\": null}",
        "{\"float\": \"abc\"}",
        "{\"float\": 1e300}",
        "{\"float\": [1]}",
        "{\"string\": 5}",
        "{\"string\": null}",
        "{\"bool\": true}",
        "{\"Int\": 1}",
    };
    for (auto& value : bad) {
        ClearLogs();
        LoadFrom("{\n\"Keep\": {\"int\": 1},\n\"Bad\": " + value + ",\n\"Also\": {\"string\": \"s\"}\n}\n",
                 nullptr);
        EXPECT_FALSE(MainWasMovedAside()) << value;
        EXPECT_EQ(PlayerPrefs::GetInt("Keep"), 1) << value;
        EXPECT_EQ(PlayerPrefs::GetString("Also"), "s") << value;
        EXPECT_FALSE(PlayerPrefs::HasKey("Bad")) << value;
        EXPECT_TRUE(Logged(path, "\"Bad\"")) << value;
    }
}

TEST_F(PlayerPrefsCorruption, EdgeValuesThatAreNotDamage) {
    LoadFrom(
        "\xEF\xBB\xBF{\"max\": {\"int\": 2147483647}, \"min\": {\"int\": -2147483648}, \"three\": "
        "{\"float\": 3},"
        " \"inf\": {\"float\": \"-Infinity\"}}",
        nullptr);
    EXPECT_FALSE(MainWasMovedAside());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), 2147483647);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("three"), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
}

TEST_F(PlayerPrefsCorruption, AStoredValueOfTheWrongTypeReadsAsAbsent) {
    LoadFrom("{\"CoinsCount\": {\"float\": 2.0}, \"Name\": {\"int\": 4}}", nullptr);
    EXPECT_TRUE(PlayerPrefs::HasKey("CoinsCount"));
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsCount", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("CoinsCount"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("Name", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("Name"), 4);
}
