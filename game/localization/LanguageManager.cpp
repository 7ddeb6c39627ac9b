/*
 * Loads the language files into a list of languages, picks the current one and turns keys into its
 * texts. RegisterLangFile merges files that share a name, so a language may be spread over
 * several. SelectLanguage then tries the player's stored choice, the configured or device
 * language, and "en", in that order. Lookups read whichever language is in CurrentLanguage, and a
 * key without a text comes back as itself.
 */
#include "game/localization/LanguageManager.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "game/config/ArtInstaller.h"
#include "game/config/OverridesInstaller.h"
#include "game/localization/LanguageFile.h"

namespace game {
namespace {

// A decimal integer, spaces around it allowed.
bool ParseInt(const std::string& field, int& out) {
    size_t begin = field.find_first_not_of(' ');
    size_t end = field.find_last_not_of(' ');
    // A field that is empty or all spaces ends here, before the positions are used as offsets.
    if (begin == std::string::npos) return false;
    const char* first = field.data() + begin;
    const char* last = field.data() + end + 1;
    auto [ptr, ec] = std::from_chars(first, last, out);
    // The whole field must be used up: "12a" reads 12 but stops before the "a", so it is refused.
    return ec == std::errc() && ptr == last;
}

// Where a Chinese device finds a file declaring another of the three numbers.
std::vector<SystemLanguage> ChineseStandIns(SystemLanguage device) {
    // The order is the order of trial: a plain Chinese device tries simplified before traditional.
    // Simplified and traditional never stand in for each other.
    switch (device) {
        case SystemLanguage::Chinese:
            return {SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional};
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return {SystemLanguage::Chinese};
        default:
            return {};
    }
}

}  // namespace

// Every file is registered before a language is selected, because the selection searches only the
// languages already in the list.
void LanguageManager::AwakeSingletone() {
    for (const TextAsset& asset : Resources::LoadAll<TextAsset>(kFolder)) RegisterLangFile(asset);
    SelectLanguage();
}

// With no installer, an index out of range or an empty slot, this logs an error and returns the
// default font, so the language is still registered.
std::shared_ptr<engine::Font> LanguageManager::FontAt(const std::string& field,
                                                      const std::string& where) const {
    int index = 0;
    // The result needs no test: RegisterLangFile has already parsed this same field successfully.
    ParseInt(field, index);
    const auto* fonts = artInstaller ? &artInstaller->LanguageFonts : nullptr;
    if (fonts && index >= 0 && index < static_cast<int>(fonts->size()) &&
        (*fonts)[static_cast<size_t>(index)])
        return (*fonts)[static_cast<size_t>(index)];
    Debug::LogError(where + ": font index " + field + " is not in the art configuration's LanguageFonts (" +
                        std::to_string(fonts ? fonts->size() : 0) + "); the language uses the default font",
                    this);
    return engine::Font::Default();
}

void LanguageManager::RegisterLangFile(const engine::TextAsset& asset) {
    const std::string where = asset.path.empty() ? asset.name : asset.path.string();
    LanguageFile file = LanguageFile::Parse(asset.text, where);
    if (file.header.empty()) {
        Debug::LogError(
            where + ": no header line (name;code;system language;font index); the file is skipped", this);
        return;
    }
    const std::string& name = file.header[0];
    // Names are unique in the list, since a file with a known name extends that language instead
    // of adding another.
    std::shared_ptr<Language> language;
    for (auto& l : Languages)
        if (l->Name == name) language = l;

    // Checked whole before anything is registered, so a broken file leaves no half-built language.
    int system = 0, fontIndex = 0;
    // Only the first file of a language needs all four fields. A later one is matched by name
    // alone, and its code, system number and font index are not read.
    if (!language) {
        if (file.header.size() < 4 || !ParseInt(file.header[2], system) ||
            !ParseInt(file.header[3], fontIndex)) {
            Debug::LogError(where +
                                ": the header of a new language needs name;code;system language number;font "
                                "index; the file is skipped",
                            this);
            return;
        }
    }
    std::map<std::string, std::string, std::less<>> dictionary;
    if (language) dictionary = language->Dictionary;
    for (auto& [key, value] : file.entries) {
        // Catches a key repeated within one file as well as one from an earlier file.
        if (dictionary.count(key)) {
            Debug::LogWarning(
                where + ": the key \"" + key + "\" of " + name + " is there already; the first text is kept",
                this);
            continue;
        }
        dictionary.emplace(std::move(key), std::move(value));
    }
    if (language) {
        language->Dictionary = std::move(dictionary);
        return;
    }
    auto added = std::make_shared<Language>();
    added->Name = name;
    added->Code = file.header[1];
    added->System = static_cast<SystemLanguage>(system);
    added->Font = FontAt(file.header[3], where);
    added->Dictionary = std::move(dictionary);
    Languages.push_back(std::move(added));
}

// Takes the first match in order of registration; with no match the current language is left
// unchanged.
bool LanguageManager::SetLanguage(const std::function<bool(const Language&)>& predicate) {
    for (auto& l : Languages)
        if (predicate(*l)) {
            SetLanguage(LanguagePtr(l));
            return true;
        }
    return false;
}

void LanguageManager::SetLanguage(LanguagePtr language) {
    CurrentLanguage.SetValue(std::move(language));
}

bool LanguageManager::SetDefaultLanguage() {
    return SetLanguage([](const Language& l) { return l.Code == "en"; });
}

bool LanguageManager::SetLanguageForDevice(SystemLanguage device) {
    if (SetLanguage([device](const Language& l) { return l.System == device; })) return true;
    for (SystemLanguage standIn : ChineseStandIns(device))
        if (SetLanguage([standIn](const Language& l) { return l.System == standIn; })) return true;
    return false;
}

void LanguageManager::SelectLanguage() {
    auto byCode = [this](const std::string& code) {
        return SetLanguage([&code](const Language& l) { return l.Code == code; });
    };
    const std::string& stored = StoredLanguage.Value();
    // A stored code that no loaded language has falls through to the next choice, and the stored
    // value is left as it is.
    if (stored != kSystem && byCode(stored)) return;
    const std::string configured = overridesInstaller ? overridesInstaller->LanguageCode : kSystem;
    // A configured code that is not found goes straight to "en"; the device's language is tried
    // only when the configuration says kSystem.
    if (configured == kSystem ? SetLanguageForDevice(systemLanguage()) : byCode(configured)) return;
    if (SetDefaultLanguage()) return;
    Debug::LogError("LanguageManager: no language file with the code \"en\" in Resources/" +
                        std::string(kFolder) + " to fall back on; labels show their keys",
                    this);
}

void LanguageManager::ChooseLanguage(const std::string& code) {
    // Stored first, because SelectLanguage reads the choice back from StoredLanguage.
    StoredLanguage.SetValue(code);
    SelectLanguage();
}

std::string LanguageManager::GetValue(std::string_view key) const {
    const LanguagePtr& current = CurrentLanguage.Value();
    if (current) {
        auto it = current->Dictionary.find(key);
        if (it != current->Dictionary.end()) return it->second;
    }
    return std::string(key);
}

// Without a '[' the whole text is one key. Otherwise each bracketed part is a key and the rest is
// copied: "Lv [a] [b" gives "Lv ", the text of "a", then " [b" unchanged.
std::string LanguageManager::Localize(std::string_view original) const {
    if (original.find('[') == std::string_view::npos) return GetValue(original);
    std::string out;
    out.reserve(original.size());
    size_t i = 0;
    while (i < original.size()) {
        if (original[i] != '[') {
            out += original[i++];
            continue;
        }
        size_t close = original.find(']', i + 1);
        if (close == std::string_view::npos) {
            out += original.substr(i);  // never closed: the rest stays as it is
            break;
        }
        // The brackets are dropped even when the key is unknown, so "[x]" then shows as "x".
        // Brackets inside a looked-up text are not expanded again.
        out += GetValue(original.substr(i + 1, close - i - 1));
        i = close + 1;
    }
    return out;
}

// Null until a language has been set, so callers have to allow for it.
std::shared_ptr<engine::Font> LanguageManager::CurrentFont() const {
    const LanguagePtr& current = CurrentLanguage.Value();
    return current ? current->Font : nullptr;
}

}  // namespace game
