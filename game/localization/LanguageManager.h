#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/TextAsset.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Font.h"
#include "game/foundation/PrefsValue.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/ValueObservable.h"

namespace game {

class ArtInstaller;
class OverridesInstaller;

// Reads the language files of the resource folder "Lang", picks the current language and answers
// text lookups by key. The current language is observable: labels follow a change at once.
//
// The choice, in order: the player's stored choice ("Language": a language code, or "system"),
// then the configured OverridesInstaller::LanguageCode ("system" or a code), where "system" is the
// device's language; then English. Chinese devices report 6, 40 or 41: when no file declares the
// exact number, 6 and 40 or 41 stand for each other.
class LanguageManager : public Singleton<LanguageManager> {
public:
    static constexpr const char* kFolder = "Lang";
    static constexpr const char* kSystem = "system";
    static constexpr const char* kStoredKey = "Language";

    struct Language {
        std::string Name;
        std::string Code;
        SystemLanguage System = SystemLanguage::Unknown;
        std::shared_ptr<engine::Font> Font;
        std::map<std::string, std::string, std::less<>> Dictionary;
    };
    using LanguagePtr = std::shared_ptr<const Language>;

    std::vector<std::shared_ptr<Language>> Languages;
    ValueObservable<LanguagePtr> CurrentLanguage;
    std::shared_ptr<const OverridesInstaller> overridesInstaller;
    std::shared_ptr<const ArtInstaller> artInstaller;
    PrefsValue<std::string> StoredLanguage{kStoredKey, kSystem};

    // Parses one file and adds a language, or adds the entries to the language of the same name.
    // A broken file is logged and changes nothing.
    void RegisterLangFile(const engine::TextAsset& asset);

    // Makes the first language that satisfies `predicate` current; false (nothing changes) if none.
    bool SetLanguage(const std::function<bool(const Language&)>& predicate);
    // Notifies the observers also when the language is the current one already.
    void SetLanguage(LanguagePtr language);
    bool SetDefaultLanguage();
    // The player's choice: a language code or "system". Stored, then the language is chosen again.
    void ChooseLanguage(const std::string& code);

    // The current language's text for the key; the key itself when it has none.
    std::string GetValue(std::string_view key) const;
    // Every "[key]" of the text replaced by GetValue(key); a text without '[' is one key.
    std::string Localize(std::string_view original) const;
    // The font of the current language; null before one is chosen.
    std::shared_ptr<engine::Font> CurrentFont() const;

    // The device's language; tests set it to stand for a device.
    static inline std::function<SystemLanguage()> systemLanguage = engine::DetectSystemLanguage;

protected:
    void AwakeSingletone() override;

private:
    void SelectLanguage();
    bool SetLanguageForDevice(SystemLanguage device);
    std::shared_ptr<engine::Font> FontAt(const std::string& field, const std::string& where) const;
};

}  // namespace game
