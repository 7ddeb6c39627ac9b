/*
 * Registers menus by name and by class, opens and closes them, and tracks which one has the focus.
 * Opening activates the menu, notifies it, raises the open event and then selects it if asked.
 * Selecting pushes the previously focused menu onto a history, from which Close takes the menu to
 * focus next. The static calls look up the instance first and do nothing, or return a fallback,
 * without one.
 */
#include "game/menus/GUIManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game::Menus {

void GUIManager::AwakeSingletone() {
    // One history slot per listed entry to begin with; Enqueue adds more when they run out.
    selectQuene.assign(prebakeCashedListUI.size(), Ref<IUIMenu>());
    for (auto& entry : prebakeCashedListUI) {
        auto* menu = dynamic_cast<IUIMenu*>(entry.get());
        // Entries that are not menus are skipped and don't stop the set-up.
        if (!menu) continue;
        if (!Add(menu, true)) return;  // the set-up stops at a duplicate; earlier menus stay usable
    }
}

bool GUIManager::Add(IUIMenu* menu, bool checkClass) {
    std::string name = menu->Name();
    if (cashedUIList.contains(name)) {
        Debug::LogError("GUIManager: a menu named '" + name + "' is registered already; menu '" + name +
                            "' and the menus after it are not registered",
                        menu->component());
        return false;
    }
    cashedUIList[name] = MenuRef(menu);
    const Component& component = *menu->component();  // typeid of a call's result warns in clang
    std::type_index type(typeid(component));
    // With `checkClass` the first menu of a class keeps the class entry, and a second one can be
    // reached by name only. Without it the latest menu takes the entry over.
    if (!checkClass || !cashedUIListTyped.contains(type)) cashedUIListTyped[type] = MenuRef(menu);
    return true;
}

void GUIManager::RegisterSelf(IUIMenu* newMenu) {
    // A component already in the list was either handled by the set-up or registered here before,
    // so a repeated call changes nothing and logs nothing.
    for (auto& entry : prebakeCashedListUI)
        if (entry.get() == newMenu->component()) return;
    prebakeCashedListUI.emplace_back(newMenu->component());
    std::string name = newMenu->Name();
    const Component& component = *newMenu->component();
    std::type_index type(typeid(component));
    // Stricter than Add: a repeated class is refused here as well as a repeated name, so neither
    // table entry is ever replaced.
    if (cashedUIList.contains(name) || cashedUIListTyped.contains(type)) {
        Debug::LogError("GUIManager: menu '" + name +
                            "' repeats the name or the class of a registered menu; it is not registered",
                        newMenu->component());
        return;
    }
    cashedUIList[name] = MenuRef(newMenu);
    cashedUIListTyped[type] = MenuRef(newMenu);
    // Doubling an empty history leaves it at 0, a case Enqueue covers.
    selectQuene.resize(selectQuene.size() * 2);
}

Ref<IUIMenu> GUIManager::TypedEntry(std::type_index type) const {
    // The key is the component's exact run-time class, so a menu is not found under a base class.
    auto it = cashedUIListTyped.find(type);
    return it == cashedUIListTyped.end() ? Ref<IUIMenu>() : it->second;
}

IUIMenu* GUIManager::GetUI(const std::string& byName) {
    GUIManager* self = InstanceFor("GUIManager::GetUI");
    if (!self) return nullptr;
    auto it = self->cashedUIList.find(byName);
    return it == self->cashedUIList.end() ? nullptr : it->second.get();
}

IUIMenu* GUIManager::Selected() {
    GUIManager* self = InstanceFor("GUIManager::Selected");
    return self ? self->selectedUI.get() : nullptr;
}

UiEvent<IUIMenu*>& GUIManager::Event(UiEvent<IUIMenu*> GUIManager::*event, const char* what) {
    if (GUIManager* self = InstanceFor(std::string("GUIManager::On") + what + "MenuHandler"))
        return self->*event;
    static UiEvent<IUIMenu*> none;
    none.RemoveAllListeners();  // never raised: nothing is kept for it
    return none;
}

bool GUIManager::OverlayedSelectedUI() {
    GUIManager* self = InstanceFor("GUIManager::OverlayedSelectedUI");
    return self ? self->overlayedSelectedUI : kOverlayedByDefault;
}

void GUIManager::Open(IUIMenu* menu, bool select) {
    // A menu that is active already is left alone entirely, so `select` has no effect on it
    // either.
    if (!menu || menu->IsActive()) return;
    GUIManager* self = InstanceFor("GUIManager::Open");
    if (!self) return;
    // A menu with its own open logic replaces the plain activation; otherwise the object of its
    // rect is switched on, or that of its component when it has no rect.
    if (auto* custom = dynamic_cast<ICustomManageMenuProvider*>(menu))
        custom->ProvideOpen();
    else if (auto* rect = menu->rectTransform())
        rect->gameObject()->SetActive(true);
    else
        menu->component()->gameObject()->SetActive(true);
    if (auto* events = dynamic_cast<IEventUIMenu*>(menu)) events->OnOpen();
    self->onOpenMenuHandler.Invoke(menu);
    // Comes after the activation because Select refuses an inactive menu.
    if (select) Select(menu);
}

bool GUIManager::Close(IUIMenu* menu) {
    if (!menu || !menu->IsActive()) return false;
    GUIManager* self = InstanceFor("GUIManager::Close");
    if (!self) return false;
    if (auto* custom = dynamic_cast<ICustomManageMenuProvider*>(menu))
        custom->ProvideClose();
    else if (auto* rect = menu->rectTransform())
        rect->gameObject()->SetActive(false);
    else
        menu->component()->gameObject()->SetActive(false);
    // Taken before OnClosed runs, so the comparison uses the focus as it stood when the close
    // began, even if the handler moves it.
    IUIMenu* focused = self->selectedUI.get();
    if (auto* events = dynamic_cast<IEventUIMenu*>(menu)) {
        events->OnClosed();
        // If B was selected while A had the focus, the history's top is A, and closing B selects
        // A. An empty history gives null, which clears the focus.
        if (menu == focused) Select(self->Dequeue());
    }
    // Raised last, when the menu is inactive and the focus has been dealt with, so a listener such
    // as GUIConveyor can open the next menu from inside its handler.
    self->onCloseMenuHandler.Invoke(menu);
    return true;
}

void GUIManager::Select(IUIMenu* menu) {
    GUIManager* self = InstanceFor("GUIManager::Select");
    if (!self) return;
    IUIMenu* current = self->selectedUI.get();
    // Null passes this test on purpose, as it is the request to clear the focus. Selecting the
    // focused menu again would otherwise put it into its own history.
    if (menu && (menu == current || !menu->IsActive())) return;
    // With nothing focused the cast of null yields null, and no focus loss is sent.
    if (auto* events = dynamic_cast<IEventUIMenu*>(current)) events->OnFocused(false);
    if (menu) {
        // Clearing the focus adds nothing to the history; only a change to another menu does.
        self->Enqueue(current);
        self->selectedUI = MenuRef(menu);
        if (self->overlayedSelectedUI) self->BringToFront(menu);
    } else {
        self->selectedUI.reset();
    }
    if (auto* events = dynamic_cast<IEventUIMenu*>(menu)) events->OnFocused(true);
    self->onSelectMenuHandler.Invoke(menu);
}

void GUIManager::SetOverlayedSelectedUI(bool value) {
    GUIManager* self = InstanceFor("GUIManager::SetOverlayedSelectedUI");
    if (!self) return;
    self->overlayedSelectedUI = value;
    // Switching it on raises the focused menu at once instead of waiting for the next selection.
    // Switching it off leaves the present order alone.
    if (value)
        if (IUIMenu* focused = self->selectedUI.get()) self->BringToFront(focused);
}

void GUIManager::BringToFront(IUIMenu* menu) {
    if (auto* rect = menu->rectTransform()) rect->transform()->SetAsLastSibling();
}

void GUIManager::Enqueue(IUIMenu* menu) {
    // The history grows instead of overflowing (a manager set up with no menus starts at 0).
    if (quenePivot >= static_cast<int>(selectQuene.size()))
        selectQuene.resize(std::max<size_t>(4, selectQuene.size() * 2));
    selectQuene[static_cast<size_t>(quenePivot++)] = MenuRef(menu);
}

IUIMenu* GUIManager::Dequeue() {
    if (quenePivot == 0) return nullptr;
    // The newest entry comes out first, as from a stack: with two entries held, slot 1 is read and
    // the pivot drops to 1. The result is null if the reference there is empty.
    Ref<IUIMenu> entry = selectQuene[static_cast<size_t>(--quenePivot)];
    selectQuene[static_cast<size_t>(quenePivot)].reset();
    return entry.get();
}

}  // namespace game::Menus
