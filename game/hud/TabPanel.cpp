/*
 * Pairs buttons with pages by order: Start collects the pages and gives each button its number.
 * SelectPage hides whatever is active, shows one page and reports it last, so a listener runs with
 * the new page already active.
 */
#include "game/hud/TabPanel.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/Extensions.h"

namespace game {

void TabPanel::Start() {
    pages.clear();
    for (Transform* page : Extensions::GetChildes(tabPagesParent.get()))
        pages.emplace_back(page->gameObject());
    int k = 0;
    for (Transform* child : Extensions::GetChildes(tabButtonsParent.get()))
        if (auto* button = child->gameObject()->GetComponent<Button>()) {
            // k is copied into the handler, so each button keeps its own number; a button beyond
            // the last page ends in SelectPage's range check.
            button->onClick.AddListener([this, k] { SelectPage(k); }).Detach();
            ++k;
        }
}

void TabPanel::SelectPage(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) {
        Debug::LogError("TabPanel: page " + std::to_string(index) + " asked for, but there are " +
                            std::to_string(pages.size()) + " pages; nothing changes",
                        this);
        return;
    }
    for (auto& page : pages)
        if (page && page->activeSelf()) page->SetActive(false);
    if (pages[static_cast<size_t>(index)]) pages[static_cast<size_t>(index)]->SetActive(true);
    if (OnPageSelected) OnPageSelected(index);
}

}  // namespace game
