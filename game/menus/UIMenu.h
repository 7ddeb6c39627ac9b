#pragma once
#include "engine/routine/MonoBehaviour.h"
#include "game/menus/IUIMenu.h"

namespace game::Menus {

// Base of every menu. A menu is shown by activating its object and hidden by deactivating it,
// through GUIManager. Derived menus set themselves up in UIAwake, not in Awake.
class UIMenu : public MonoBehaviour, public virtual IEventUIMenu {
public:
    // While true the menu is expected in the manager's pre-registered list; when false it
    // registers itself when created (a menu instantiated at run time).
    bool IsConst = true;

    std::string Name() const override;
    bool IsActive() const override;
    RectTransform* rectTransform() const override;
    Component* component() override { return this; }

    void OnOpen() override {}
    void OnClosed() override {}
    void OnFocused(bool focused) override { (void)focused; }

    void Awake() final;

protected:
    virtual void UIAwake() {}
};

}  // namespace game::Menus
