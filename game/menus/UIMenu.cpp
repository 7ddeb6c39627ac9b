/*
 * Answers questions about a menu from its scene object, and on Awake lets a menu created at run
 * time register itself.
 */
#include "game/menus/UIMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/GUIManager.h"

namespace game::Menus {

std::string UIMenu::Name() const {
    return gameObject()->name;
}

bool UIMenu::IsActive() const {
    return gameObject()->activeSelf();
}

RectTransform* UIMenu::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

void UIMenu::Awake() {
    if (!IsConst)
        if (GUIManager* manager = GUIManager::InstanceFor("UIMenu " + Name() + " registering itself"))
            manager->RegisterSelf(this);
    // Runs after any registration, and even when no manager exists.
    UIAwake();
}

}  // namespace game::Menus
