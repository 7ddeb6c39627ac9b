/*
 * Pins down how bad configuration data is turned away. ParseConfig and LoadConfigFile answer a
 * broken document with a JSON null and a logged error, while ConfigReader leaves a field untouched
 * when its value does not fit. The fixture collects the logged errors during each test, so both
 * the result and its explanation can be checked.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "game/content/ConfigReader.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

struct ConfigReaderTest : ::testing::Test {
    std::vector<std::string> errors;
    // Declared after errors on purpose: members are destroyed in reverse order, so the connection
    // goes before the vector its callback writes to.
    engine::Connection listener =
        engine::Debug::AddListener([this](engine::LogType t, const std::string& m, const std::string&) {
            if (t == engine::LogType::Error) errors.push_back(m);
        });
    bool Logged(const std::string& fragment) const {
        for (auto& e : errors)
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    }
    // The name "data.json" is just a label for the messages; the text comes from the argument and
    // no file is opened.
    nlohmann::json Parse(const std::string& text) {
        return ConfigReader::ParseConfig(engine::JsonDocument::Parse(text, "data.json"));
    }
};

}  // namespace

TEST_F(ConfigReaderTest, ABrokenFileGivesTheDefaultsWithTheFilePathAndReason) {
    EXPECT_TRUE(Parse(R"({"botTakeChance": 1e400})").is_null());
    EXPECT_TRUE(Logged("data.json: $.botTakeChance: number out of range at line 1, column 19: 1e400"));
    // The brackets balance, so depth is the one thing wrong with this text.
    EXPECT_TRUE(
        Parse(R"({"GradientSky": )" + std::string(100000, '[') + std::string(100000, ']') + "}").is_null());
    EXPECT_TRUE(Logged("data.json: $.GradientSky[0]"));
    EXPECT_TRUE(Logged("nested deeper than 64 levels; the built-in defaults are used"));
    EXPECT_TRUE(Parse("[1]").is_null());
    EXPECT_TRUE(Logged("data.json: $: expected a JSON object"));
    EXPECT_EQ(Parse(R"({"a": 1})"), nlohmann::json({{"a", 1}}));
}

TEST_F(ConfigReaderTest, AConfigurationPathThatIsNotARegularFileIsRefused) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("tollrace_config_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "config" / "art.json");
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // loader that just opened it would hang the test.
    ASSERT_EQ(::mkfifo((root / "config" / "data.json").c_str(), 0600), 0);
    engine::Resources::SetRoot(root);
    EXPECT_TRUE(ConfigReader::LoadConfigFile("art").is_null());
    EXPECT_TRUE(ConfigReader::LoadConfigFile("data").is_null());  // a FIFO: refused, not waited on
    engine::Resources::SetRoot({});
    EXPECT_TRUE(Logged((root / "config" / "art.json").string() + ": $: is a folder, not a file"));
    EXPECT_TRUE(Logged((root / "config" / "data.json").string() + ": $: is a FIFO, not a regular file"));
    fs::remove_all(root);
}

TEST_F(ConfigReaderTest, ANumberThatDoesNotFitItsFieldKeepsTheDefault) {
    // 1e39 is above the largest float, about 3.4e38. "i" is 2^64 - 1, which becomes -1 when cut to
    // 32 bits, and "j" is one more than the largest int. "k" is the smallest int and must still be
    // accepted.
    auto config = nlohmann::json::parse(
        R"({"f": 1e39, "i": 18446744073709551615, "j": 2147483648, "k": -2147483648, "g": -0.5})");
    float f = 1.5f, g = 0.0f;
    int i = 7, j = 8, k = 9;
    ConfigReader r(config, "c.json");
    r.Read("f", f);
    r.Read("g", g);
    r.Read("i", i);
    r.Read("j", j);
    r.Read("k", k);
    r.Finish();
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(g, -0.5f);
    EXPECT_EQ(i, 7);  // not -1
    EXPECT_EQ(j, 8);
    // Written as a subtraction because 2147483648 does not fit an int, so the plain negative
    // literal would have a wider type.
    EXPECT_EQ(k, -2147483647 - 1);
    EXPECT_TRUE(Logged("c.json: \"f\" should be a number within the range of a float; the default is kept"));
    EXPECT_TRUE(Logged("c.json: \"i\" should be a 32-bit whole number"));
    // One error each for "f", "i" and "j"; the two good values and Finish add none.
    EXPECT_EQ(errors.size(), 3u);
}
