/*
 * Builds a scene with a menu manager and three closed menus, and turns menu callbacks and the
 * manager's static events into strings in one shared log, so that their relative order can be read
 * from a single list. AddMenu creates each menu under the canvas and registers it with the
 * manager. MenuScene loads the scene, runs one step, hooks up its listeners and then empties the
 * log, so a test starts from a blank record.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/menus/GUIManager.h"
#include "game/menus/UIMenu.h"
#include "tests/support/TestWorld.h"

namespace menus_test {

using namespace game;
using namespace game::Menus;

// One list for the whole program: entries outlive a scene and stay until someone clears them,
// which MenuScene does on construction.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

struct RecordingMenu : UIMenu {
    void OnOpen() override { Log().push_back(Name() + ".OnOpen"); }
    void OnClosed() override { Log().push_back(Name() + ".OnClosed"); }
    void OnFocused(bool f) override { Log().push_back(Name() + (f ? ".Focused" : ".Unfocused")); }
};
struct MenuA : RecordingMenu {};
struct MenuB : RecordingMenu {};
struct MenuC : RecordingMenu {};
struct PlainMenuWithEvents : RecordingMenu {};
// A menu that is not told of opens and closes.
struct PlainMenu : Component, IUIMenu {
    std::string Name() const override { return gameObject()->name; }
    bool IsActive() const override { return gameObject()->activeSelf(); }
    RectTransform* rectTransform() const override { return gameObject()->GetComponent<RectTransform>(); }
    Component* component() override { return this; }
};

// The active state is set last, so a menu that starts closed is registered with the manager as
// well.
template <class T>
T* AddMenu(GUIManager* manager, Transform* canvas, const std::string& name, bool active = false) {
    auto* go = GameObject::Create(name, canvas);
    go->AddComponent<RectTransform>();
    T* menu = go->AddComponent<T>();
    manager->prebakeCashedListUI.emplace_back(menu);
    go->SetActive(active);
    return menu;
}

// A scene with a manager and the menus A, B, C (closed), all pre-registered; events are logged.
struct MenuScene {
    testing_support::TestWorld world;
    GUIManager* manager = nullptr;
    MenuA* a = nullptr;
    MenuB* b = nullptr;
    MenuC* c = nullptr;

    MenuScene() {
        Log().clear();
        world.LoadScene([this] {
            auto* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<RectTransform>();
            manager = GameObject::Create("GUIManager")->AddComponent<GUIManager>();
            a = AddMenu<MenuA>(manager, canvas->transform(), "A");
            b = AddMenu<MenuB>(manager, canvas->transform(), "B");
            c = AddMenu<MenuC>(manager, canvas->transform(), "C");
        });
        world.Step();
        // Copied into the listeners by [=], because they run after this constructor has returned.
        // A null menu is logged as "none", for example "select:none".
        auto name = [](IUIMenu* m) { return m ? m->Name() : std::string("none"); };
        GUIManager::OnOpenMenuHandler()
            .AddListener([=](IUIMenu* m) { Log().push_back("open:" + name(m)); })
            .Detach();
        GUIManager::OnCloseMenuHandler()
            .AddListener([=](IUIMenu* m) { Log().push_back("close:" + name(m)); })
            .Detach();
        GUIManager::OnSelectMenuHandler()
            .AddListener([=](IUIMenu* m) { Log().push_back("select:" + name(m)); })
            .Detach();
        // Drops whatever the first step and the hooking up logged.
        Log().clear();
    }
};

}  // namespace menus_test
