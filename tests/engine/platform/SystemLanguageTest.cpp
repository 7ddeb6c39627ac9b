/*
 * Checks how locale names become language values, first through the mapping alone and then through
 * detection from the environment. The second test changes variables of the whole process, so it
 * saves them before its cases and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/SdlPlatform.h"
#include "engine/platform/SystemLanguage.h"

using namespace engine;

// The numbers themselves are fixed here, so reordering the enum breaks the test. Upper case,
// encodings and regions inside the language text are accepted. Chinese needs more than the
// language: plain "zh" is 6, China or Hans 40, Taiwan, Hong Kong or Hant 41. Unknown names give
// 42.
TEST(SystemLanguage, LocalesMapToTheirNumbers) {
    struct Case {
        const char* language;
        const char* country;
        int expected;
    };
    const Case cases[] = {
        {"af", "", 0},     {"en", "US", 10},       {"EN", "gb", 10}, {"pt_BR.UTF-8", "", 28},
        {"de-AT", "", 15}, {"iw", "", 17},         {"he", "IL", 17}, {"in", "", 20},
        {"nb", "NO", 26},  {"nn", "", 26},         {"sr", "RS", 31}, {"hr", "", 31},
        {"zh", "", 6},     {"zh", "CN", 40},       {"zh", "TW", 41}, {"zh-Hant", "", 41},
        {"zh_HK", "", 41}, {"zh-Hans-SG", "", 40}, {"uk", "UA", 38}, {"vi", "", 39},
        {"fo", "", 12},    {"eu", "ES", 2},        {"C", "", 42},    {"xx", "", 42},
        {"", "", 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(SystemLanguageFromLocale(c.language, c.country)), c.expected)
            << c.language << " / " << c.country;
}

TEST(SystemLanguage, DetectedFromTheEnvironmentLocale) {
    struct Case {
        // In order of precedence: the first one that names a language wins. A null means the
        // variable is not set.
        const char *hint, *lang, *language;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {"fr_CA", "de_DE.UTF-8", "es", SystemLanguage::French},
        {nullptr, "de_DE.UTF-8", "es", SystemLanguage::German},
        {nullptr, "C.UTF-8", "pt_BR:es", SystemLanguage::Portuguese},  // "C" names no language
        {nullptr, nullptr, ":sr@latin", SystemLanguage::SerboCroatian},
        {nullptr, "C", nullptr, SystemLanguage::Unknown},
    };
    const char* names[] = {"SDL_PREFERRED_LOCALES", "LANG", "LANGUAGE"};
    std::string saved[3];
    bool had[3];
    // The values are copied because setenv may invalidate the pointer getenv returned, and the
    // flags tell an unset variable from one set to nothing.
    for (int i = 0; i < 3; ++i)
        if ((had[i] = std::getenv(names[i]) != nullptr)) saved[i] = std::getenv(names[i]);
    for (const Case& c : cases) {
        const char* values[] = {c.hint, c.lang, c.language};
        for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(DetectSystemLanguage(), c.expected)
            << (c.lang ? c.lang : "") << " / " << (c.language ? c.language : "");
    }
    for (int i = 0; i < 3; ++i) had[i] ? setenv(names[i], saved[i].c_str(), 1) : unsetenv(names[i]);
}

TEST(SdkLevel, UnavailableOffAndroid) {
    EXPECT_FALSE(SdlPlatform::AndroidSdkLevel().has_value());
    EXPECT_EQ(SdlPlatform::SdkLevelText(), "unavailable");
}
