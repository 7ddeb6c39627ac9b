#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/SdlPlatform.h"
#include "engine/platform/SystemLanguage.h"

using namespace engine;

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
    setenv("SDL_PREFERRED_LOCALES", "fr_CA", 1);
    EXPECT_EQ(DetectSystemLanguage(), SystemLanguage::French);
    unsetenv("SDL_PREFERRED_LOCALES");
}

TEST(SdkLevel, UnavailableOffAndroid) {
    EXPECT_FALSE(SdlPlatform::AndroidSdkLevel().has_value());
    EXPECT_EQ(SdlPlatform::SdkLevelText(), "unavailable");
}
