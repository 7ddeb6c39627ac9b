/*
 * Turns the user's locale into a SystemLanguage value. DetectSystemLanguage finds the locale,
 * through SDL on Android and from environment variables elsewhere, and passes it to
 * SystemLanguageFromLocale. That lowers the text, splits it into language, script and region, and
 * looks the language up in kCodes, while Chinese is told apart by script and region. A locale that
 * matches nothing ends as Unknown.
 */
#include "engine/platform/SystemLanguage.h"

#ifdef __ANDROID__
#include <SDL.h>
#endif

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engine {
namespace {

// Both the table and the comparisons below are in lower case. The cast to unsigned char is needed
// because std::tolower is undefined for negative values.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Several codes may share one language, but a code should appear once, since the search stops at
// the first match.
struct Code {
    const char* iso;
    SystemLanguage language;
};

// ISO 639-1 codes, with the old and regional codes phones still report (iw, in, nb, nn, sr...).
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"mo", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

// Expects lower-case arguments. Here "mo" is a country, unrelated to the language code "mo" in the
// table. When neither script nor country decides, the answer is plain Chinese.
SystemLanguage Chinese(const std::string& script, const std::string& country) {
    if (script == "hant" || country == "tw" || country == "hk" || country == "mo")
        return SystemLanguage::ChineseTraditional;
    if (script == "hans" || country == "cn" || country == "sg") return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view language, std::string_view country) {
    // "zh-Hant-TW", "pt_BR.UTF-8", "sr@latin": language, then an optional script and country.
    std::string text = Lower(language);
    // Drops encoding and modifier: "pt_br.utf-8" becomes "pt_br". Without either mark
    // find_first_of gives npos and the text stays whole.
    text = text.substr(0, text.find_first_of(".@"));
    std::string parts[3];
    int n = 0;
    size_t start = 0;
    // Splits off at most three parts and ignores the rest. Empty text gives one empty part, which
    // matches no code.
    while (n < 3 && start <= text.size()) {
        size_t end = text.find_first_of("-_", start);
        parts[n++] = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::string script, region = Lower(country);
    // A part of four letters is a script, other parts are regions. The country argument wins over
    // a region in the text, and the first region found wins over later ones. "zh-hant-tw" thus
    // gives script "hant" and region "tw".
    for (int i = 1; i < n; ++i) {
        if (parts[i].size() == 4)
            script = parts[i];
        else if (region.empty())
            region = parts[i];
    }
    // Handled before the table, which has no "zh" entry because the code alone does not settle the
    // answer.
    if (parts[0] == "zh") return Chinese(script, region);
    for (const Code& c : kCodes)
        if (parts[0] == c.iso) return c.language;
    return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage() {
#ifdef __ANDROID__
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // The list ends with an entry whose language is null, so an empty list leaves Unknown. The
    // country may be null too, and a string_view must not be built from null.
    SystemLanguage result = SystemLanguage::Unknown;
    if (locales && locales[0].language)
        result = SystemLanguageFromLocale(locales[0].language, locales[0].country ? locales[0].country : "");
    // Freed only after the conversion, which reads the strings inside this block.
    SDL_free(locales);
    return result;
#else
    // What SDL reports on desktops, read without loading it: its hint, then LANG, then the
    // fallbacks of LANGUAGE. The "C" locale names no language.
    auto first = [](const char* list, char separator) -> std::string {
        // Walks the list to the first item that names a language; an unset variable counts as
        // empty. "C.UTF-8:de_DE.UTF-8:en" split at ':' gives "de_DE", as the first item is cut to
        // "C" and skipped.
        for (std::string_view rest = list ? list : ""; !rest.empty();) {
            const size_t end = rest.find(separator);
            std::string_view item = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            item = item.substr(0, item.find_first_of(".@"));
            if (!item.empty() && item != "C") return std::string(item);
        }
        return {};
    };
    std::string locale = first(std::getenv("SDL_PREFERRED_LOCALES"), ',');
    // Each further variable is read only if those before it gave no usable item.
    if (locale.empty()) locale = first(std::getenv("LANG"), ':');
    if (locale.empty()) locale = first(std::getenv("LANGUAGE"), ':');
    return locale.empty() ? SystemLanguage::Unknown : SystemLanguageFromLocale(locale);
#endif
}

}  // namespace engine
