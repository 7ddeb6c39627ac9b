#pragma once
#include <deque>
#include <functional>

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "game/foundation/Singleton.h"
#include "game/menus/GUIManager.h"

namespace game::Menus {

// Shows menus one after another: each close of the open one opens the next, and the end
// callback runs when the sequence is exhausted.
class GUIConveyor : public Singleton<GUIConveyor> {
public:
    bool IsStarted() const { return isStarted; }
    GUIConveyor* StartConveyor(std::function<void()> onConveyorEnd);
    template <class T>
    GUIConveyor* AddMenu() {
        return AddEntry(GUIManager::GetUI<T>());
    }
    void MoveConveyor(bool closeCurrent = true);
    void ResetConveyor();
    void OnMenuClosed(IUIMenu* menu);

    void OnEnable() override;
    void OnDisable() override;

private:
    GUIConveyor* AddEntry(IUIMenu* menu);

    std::deque<Ref<IUIMenu>> conveyor;
    Ref<IUIMenu> currentMenu;
    std::function<void()> onConveyorEnd;
    bool isStarted = false;
    IUIMenu* closingByMove_ = nullptr;  // the close this conveyor caused must not advance it again
    Connection closeSubscription_;
};

}  // namespace game::Menus
