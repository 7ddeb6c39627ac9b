/*
 * Keeps the settings controls and the stored settings in step. Each control writes its setting at
 * once, and Refresh then redraws the sound caption and language highlights from what is stored, so
 * the menu holds no copy of its own.
 */
#include "game/hud/SettingsMenu.h"

#include "game/config/GameSettings.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/Localize.h"
#include "game/menus/GUIManager.h"
#include "game/sound/GameSounds.h"

namespace game {

void SettingsMenu::UIAwake() {
    if (sensitivitySlider) {
        // The slider works in halves of the factor: a sensitivity of 1.5 sits at 0.75, and the
        // listener doubles it back.
        sensitivitySlider->SetRange(GameSettings::kMinSensitivity / 2.0f,
                                    GameSettings::kMaxSensitivity / 2.0f);
        sensitivitySlider->SetValueWithoutNotify(GameSettings::Sensitivity() / 2.0f);
        sensitivitySlider->onValueChanged.AddListener([](float v) { GameSettings::SetSensitivity(v * 2.0f); })
            .Detach();
    }
    if (tabs) tabs->OnPageSelected = [this](int index) { ShowPage(index); };
    if (auto* manager = LanguageManager::Instance())
        manager->CurrentLanguage.Subscribe({this, &SettingsMenu::Refresh});
    Refresh();
}

void SettingsMenu::OnOpen() {
    // Set without notifying, so that opening the menu does not write the setting back.
    if (sensitivitySlider) sensitivitySlider->SetValueWithoutNotify(GameSettings::Sensitivity() / 2.0f);
    Refresh();
}

void SettingsMenu::OnDestroy() {
    // Undoes the subscription made in UIAwake, so a later language change cannot call a destroyed
    // menu.
    if (LanguageManager::InstanceIsNotNull())
        LanguageManager::Instance()->CurrentLanguage.UnSubscribe({this, &SettingsMenu::Refresh});
}

void SettingsMenu::ToggleSound() {
    GameSettings::SetSoundOn(!GameSettings::SoundOn());
    GameSounds::SetEnabled(GameSettings::SoundOn());
    Refresh();
}

void SettingsMenu::ChooseLanguage(const std::string& code) {
    if (auto* manager = LanguageManager::Instance()) manager->ChooseLanguage(code);
    // The stored choice can change while the language does not, as from "en" to "system" on an
    // English device.
    Refresh();
}

void SettingsMenu::CloseClick() {
    Menus::GUIManager::Close(this);
}

void SettingsMenu::Refresh() {
    Extensions::SetLocalizedText(soundCaption.get(),
                                 GameSettings::SoundOn() ? "[settings.on]" : "[settings.off]");
    const std::string chosen =
        LanguageManager::InstanceIsNotNull() ? LanguageManager::Instance()->StoredLanguage.Value() : "";
    for (auto& choice : languages)
        if (choice.background) choice.background->color = choice.code == chosen ? chosenColor : normalColor;
}

void SettingsMenu::ShowPage(int index) {
    for (size_t i = 0; i < tabBackgrounds.size(); ++i)
        if (tabBackgrounds[i])
            tabBackgrounds[i]->color = static_cast<int>(i) == index ? chosenColor : normalColor;
}

}  // namespace game
