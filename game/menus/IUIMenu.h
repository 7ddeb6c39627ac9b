#pragma once
#include <string>

#include "game/foundation/Game.h"

namespace engine {
class Component;
class RectTransform;
}  // namespace engine

namespace game::Menus {

// A menu of the UI canvas as the menu manager sees it.
class IUIMenu {
public:
    virtual ~IUIMenu() = default;
    virtual std::string Name() const = 0;
    // The scene object's own active flag: a menu under an inactive parent still counts as active.
    virtual bool IsActive() const = 0;
    // The menu's UI rect (the `transform` of the menu), or null when its object has none.
    virtual RectTransform* rectTransform() const = 0;
    // The component behind the menu: its liveness is the menu's.
    virtual Component* component() = 0;
};

// A menu told when it is opened, closed and focused.
class IEventUIMenu : public virtual IUIMenu {
public:
    virtual void OnOpen() = 0;
    virtual void OnClosed() = 0;
    virtual void OnFocused(bool focused) = 0;
};

// A menu that shows and hides itself (an animation, say) instead of being (de)activated.
class ICustomManageMenuProvider : public virtual IUIMenu {
public:
    virtual void ProvideOpen() = 0;
    virtual void ProvideClose() = 0;
};

}  // namespace game::Menus
