#pragma once
#include <string>

#include "game/menus/GUIManager.h"

namespace game::Menus {

// Lookups that read as operations of the manager; they always go to the singleton.
struct GUIExtentions {
    static bool TryGetUI(GUIManager* instance, const std::string& byName, IUIMenu*& result) {
        (void)instance;
        result = GUIManager::GetUI(byName);
        return result != nullptr;
    }
    template <class T>
    static bool TryGetUI(GUIManager* instance, const std::string& byName, T*& result) {
        (void)instance;
        result = GUIManager::GetUI<T>(byName);
        return result != nullptr;
    }
    template <class T>
    static bool TryGetByType(GUIManager* instance, T*& menu) {
        (void)instance;
        menu = GUIManager::GetUI<T>();
        return menu != nullptr;
    }
};

// Operations that read as operations of a menu.
struct UIExtentions {
    static void Open(IUIMenu* menu, bool select = false) { GUIManager::Open(menu, select); }
    static bool Close(IUIMenu* menu) { return GUIManager::Close(menu); }
    static void Focus(IUIMenu* menu) { GUIManager::Select(menu); }
    template <class T>
    static T* As(IUIMenu* menu) {
        return dynamic_cast<T*>(menu);
    }
};

}  // namespace game::Menus
