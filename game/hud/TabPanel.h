#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/Game.h"

namespace game {

// Pages under `tabPagesParent`, one shown at a time, chosen by the buttons under
// `tabButtonsParent` (numbered by buttons only, other children skipped).
class TabPanel : public Component {
public:
    std::function<void(int)> OnPageSelected;
    Ref<Transform> tabButtonsParent;
    Ref<Transform> tabPagesParent;
    std::vector<Ref<GameObject>> pages;

    const std::vector<Ref<GameObject>>& Pages() const { return pages; }
    // An index outside the pages is logged and changes nothing.
    void SelectPage(int index);

    void Start() override;
};

}  // namespace game
