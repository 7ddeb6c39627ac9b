// A language file of Resources/Lang: registered as the language manager reads it at start-up, made
// the current language when it made one, and used to localize texts with keys.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/TextAsset.h"
#include "engine/platform/HeadlessPlatform.h"
#include "fuzz/FuzzSupport.h"
#include "game/localization/LanguageManager.h"

namespace {
game::LanguageManager* manager = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    static engine::Engine engine(std::make_unique<engine::HeadlessPlatform>());
    // Made once: waking, it reads the shipped languages and their fonts.
    manager = engine::GameObject::Create("GameManager")->AddComponent<game::LanguageManager>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    manager->Languages.clear();
    engine::TextAsset asset = engine::TextAsset::FromFile("fuzz.txt", std::string(fuzz::Text(data, size)));
    manager->RegisterLangFile(asset);
    manager->RegisterLangFile(asset);  // merged into itself: every key is there already
    if (!manager->Languages.empty()) {
        manager->SetLanguage(manager->Languages.front());
        for (auto& [key, value] : manager->Languages.front()->Dictionary) {
            fuzz::Require(manager->GetValue(key) == value, "a registered key that reads another text");
            manager->Localize("[" + key + "] and [" + key + "]");
        }
    }
    manager->Localize(std::string(fuzz::Text(data, size)));
    return 0;
}
