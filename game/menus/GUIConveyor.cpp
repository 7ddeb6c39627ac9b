/*
 * Plays a queue of menus in order, with the manager's close event as the signal to advance.
 * StartConveyor must come first, since adding or moving is refused until then. The first menu
 * added opens immediately and later ones wait for their turn.
 */
#include "game/menus/GUIConveyor.h"

#include "engine/core/Debug.h"

namespace game::Menus {

GUIConveyor* GUIConveyor::StartConveyor(std::function<void()> callback) {
    onConveyorEnd = std::move(callback);
    conveyor.clear();
    isStarted = true;
    return this;
}

GUIConveyor* GUIConveyor::AddEntry(IUIMenu* menu) {
    if (!isStarted) {
        Debug::LogError("You tried to add menu in conveyor, but it didn't start", this);
        return this;
    }
    conveyor.push_back(MenuRef(menu));
    // With no current menu there is nothing to close, so this only opens the entry just queued.
    if (!currentMenu) MoveConveyor(true);
    return this;
}

void GUIConveyor::MoveConveyor(bool closeCurrent) {
    if (!isStarted) {
        Debug::LogError("You tried to conveyor, but it didn't start", this);
        return;
    }
    if (closeCurrent && currentMenu) {
        // Close raises the close event before it returns. Without this mark OnMenuClosed would
        // advance as well, and one menu would be passed over.
        closingByMove_ = currentMenu.get();
        GUIManager::Close(closingByMove_);
        closingByMove_ = nullptr;
    }
    Ref<IUIMenu> next;
    bool exhausted = conveyor.empty();
    if (!exhausted) {
        next = conveyor.front();
        conveyor.pop_front();
        exhausted = !next;
    }
    if (exhausted) {
        // A copy runs: the callback may start a new sequence, which replaces the stored one.
        if (auto end = onConveyorEnd) end();
        currentMenu.reset();
        isStarted = false;
        return;
    }
    // Set before Open, so that a close raised during the opening is already recognised as this
    // menu's.
    currentMenu = next;
    GUIManager::Open(next.get(), false);
}

void GUIConveyor::ResetConveyor() {
    // The menu on screen stays open and the end callback is not run. Entries still queued remain
    // until StartConveyor clears them.
    currentMenu.reset();
    isStarted = false;
}

void GUIConveyor::OnMenuClosed(IUIMenu* menu) {
    if (menu == closingByMove_) return;
    // Closes of unrelated menus are ignored. False is passed because the menu is closed already.
    if (currentMenu && currentMenu.get() == menu) MoveConveyor(false);
}

void GUIConveyor::OnEnable() {
    closeSubscription_ =
        GUIManager::OnCloseMenuHandler().AddListener([this](IUIMenu* m) { OnMenuClosed(m); });
}

void GUIConveyor::OnDisable() {
    closeSubscription_.Disconnect();
}

}  // namespace game::Menus
