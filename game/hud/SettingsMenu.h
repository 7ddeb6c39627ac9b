#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/hud/TabPanel.h"
#include "game/menus/UIMenu.h"

namespace game {

// The settings the player changes from the start menu: steering sensitivity and sound on the
// first page, the language on the second ("system" follows the device). Every change is stored
// at once.
class SettingsMenu : public Menus::UIMenu {
public:
    struct LanguageChoice {
        std::string code;  // a language code, or "system"
        Ref<Image> background;
    };

    Ref<TabPanel> tabs;
    std::vector<Ref<Image>> tabBackgrounds;  // highlighted for the page shown
    Ref<Slider> sensitivitySlider;           // the sensitivity factor / 2, so the text shows it x 100
    Ref<TextLabel> soundCaption;
    std::vector<LanguageChoice> languages;
    Color normalColor = Color::white;
    Color chosenColor = Color::white;

    void ToggleSound();
    void ChooseLanguage(const std::string& code);
    void CloseClick();

    void OnOpen() override;
    void OnDestroy() override;

protected:
    void UIAwake() override;

private:
    void Refresh();
    void ShowPage(int index);
};

}  // namespace game
