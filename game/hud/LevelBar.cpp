#include "game/hud/LevelBar.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/LevelManager.h"

namespace game {

void LevelBar::Start() {
    rectTransform = Ref<RectTransform>(gameObject()->GetComponent<RectTransform>());
    if (!initAtStart) return;
    SetMaxValue(startMaxValue);
    if (maxValue == 0) return;  // no dots: nothing to mark
    auto* levels = LevelManager::Instance();
    const int won = levels ? levels->LevelCounter() : 0;
    const int inRow = won % maxValue;
    firstLevelNumber = won - inRow + 1;
    SetValue(inRow);
}

void LevelBar::SetMaxValue(int newMax) {
    if (newMax < 0) {
        Debug::LogError("LevelBar: " + std::to_string(newMax) + " dots asked for; the bar is left empty",
                        this);
        newMax = 0;
    }
    if (newMax == maxValue) return;
    Transform* row = transform();
    // Dots destroyed now are gone only at the end of the frame: they leave the row first, so the
    // counts here and in a SetValue of the same frame see the live dots only.
    while (row->childCount() > newMax) {
        GameObject* doomed = row->GetChild(row->childCount() - 1)->gameObject();
        doomed->SetActive(false);
        doomed->transform()->SetParent(nullptr, false);
        Object::Destroy(doomed);
    }
    while (row->childCount() < newMax && circleTemplate) Object::Instantiate(circleTemplate, row);
    for (int i = 0; i < row->childCount(); ++i) {
        auto* dot = row->GetChild(i)->gameObject()->GetComponent<RectTransform>();
        if (!dot) continue;
        dot->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        // Measured from the row's left edge, the dots fall at 50, 150, 250 and so on, so 5 of them
        // spread evenly over a bar 500 wide.
        dot->SetAnchoredPosition({(static_cast<float>(i) + 0.5f) * kDotSpacing, 0.0f});
    }
    if (rectTransform)
        rectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                                 static_cast<float>(newMax) * kDotSpacing);
    maxValue = newMax;
}

void LevelBar::SetValue(int newValue) {
    value = newValue;
    Transform* row = transform();
    for (int i = 0; i < maxValue && i < row->childCount(); ++i) {
        GameObject* dot = row->GetChild(i)->gameObject();
        if (auto* label = dot->GetComponentInChildren<TextLabel>(true)) {
            label->SetEnabled(i > value);
            label->SetText(std::to_string(firstLevelNumber + i));
        }
        if (auto* image = dot->GetComponent<Image>()) {
            image->sprite = i < value ? onSprite : offSprite;
            if (image->sprite) image->SetNativeSize();
        }
        // The current dot stays off with no number, drawn larger: "you are here".
        dot->transform()->SetLocalScale(Vector3{i == value ? kCurrentScale : 1.0f});
    }
}

}  // namespace game
