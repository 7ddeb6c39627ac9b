#pragma once
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "game/foundation/Singleton.h"
#include "game/menus/IUIMenu.h"

namespace game::Menus {

// The registry of the canvas menus: opens, closes and focuses them by name or by exact class,
// keeps a history of focused menus, and raises an event for each open, close and selection.
// Every operation is static and acts on the one instance of the scene.
class GUIManager : public Singleton<GUIManager> {
public:
    static constexpr const char* kWhereInScene = "to an object under the canvas that holds the menus";

    static constexpr bool kOverlayedByDefault = true;
    bool overlayedSelectedUI = kOverlayedByDefault;
    // The menus of the scene, in the order they are registered; filled by the scene builder.
    std::vector<Ref<Component>> prebakeCashedListUI;

    // With no manager in the scene every operation logs what is missing and does nothing: lookups
    // find no menu, the events are never raised.
    static IUIMenu* GetUI(const std::string& byName);
    template <class T>
    static T* GetUI(const std::string& byName) {
        return dynamic_cast<T*>(GetUI(byName));
    }
    template <class T>
    static T* GetUI() {
        GUIManager* self = InstanceFor("GUIManager::GetUI");
        return self ? self->Typed<T>() : nullptr;
    }
    static IUIMenu* Selected();
    template <class T>
    static T* Selected() {
        return dynamic_cast<T*>(Selected());
    }
    static void Select(const std::string& byName) { Select(GetUI(byName)); }
    static void Select(IUIMenu* menu);
    static void Open(const std::string& byName, bool select = false) { Open(GetUI(byName), select); }
    static void Open(IUIMenu* menu, bool select = false);
    template <class T>
    static void Open(bool select = false) {
        if (GUIManager* self = InstanceFor("GUIManager::Open")) Open(self->Typed<T>(), select);
    }
    static bool Close(const std::string& byName) { return Close(GetUI(byName)); }
    static bool Close(IUIMenu* menu);
    template <class T>
    static bool Close() {
        GUIManager* self = InstanceFor("GUIManager::Close");
        return self && Close(self->Typed<T>());
    }
    static bool OverlayedSelectedUI();
    static void SetOverlayedSelectedUI(bool value);

    static UiEvent<IUIMenu*>& OnOpenMenuHandler() { return Event(&GUIManager::onOpenMenuHandler, "Open"); }
    static UiEvent<IUIMenu*>& OnCloseMenuHandler() { return Event(&GUIManager::onCloseMenuHandler, "Close"); }
    static UiEvent<IUIMenu*>& OnSelectMenuHandler() {
        return Event(&GUIManager::onSelectMenuHandler, "Select");
    }

    void RegisterSelf(IUIMenu* newMenu);
    void Enqueue(IUIMenu* menu);
    IUIMenu* Dequeue();
    int selectHistorySize() const { return quenePivot; }

protected:
    void AwakeSingletone() override;

private:
    template <class T>
    T* Typed() const {
        return dynamic_cast<T*>(TypedEntry(typeid(T)).get());
    }
    Ref<IUIMenu> TypedEntry(std::type_index type) const;
    // The manager's event, or with no manager an event that is never raised.
    static UiEvent<IUIMenu*>& Event(UiEvent<IUIMenu*> GUIManager::*event, const char* what);
    bool Add(IUIMenu* menu, bool checkDuplicates);
    void BringToFront(IUIMenu* menu);

    Ref<IUIMenu> selectedUI;
    std::map<std::string, Ref<IUIMenu>> cashedUIList;
    std::map<std::type_index, Ref<IUIMenu>> cashedUIListTyped;
    std::vector<Ref<IUIMenu>> selectQuene;
    int quenePivot = 0;
    UiEvent<IUIMenu*> onOpenMenuHandler;
    UiEvent<IUIMenu*> onCloseMenuHandler;
    UiEvent<IUIMenu*> onSelectMenuHandler;
};

// A live reference to a menu (empty once its object is destroyed).
inline Ref<IUIMenu> MenuRef(IUIMenu* menu) {
    return menu ? Ref<IUIMenu>(menu, menu->component()) : Ref<IUIMenu>();
}

}  // namespace game::Menus
