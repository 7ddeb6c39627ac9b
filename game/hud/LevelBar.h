#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/Game.h"

namespace game {

// A row of level dots, 100 units apart: the levels passed in this row show `onSprite`, the
// current one and those ahead `offSprite`, and only the dots ahead show their level number. The
// current dot is drawn larger. The dots count from the stored counter of levels won.
class LevelBar : public Component {
public:
    static constexpr float kDotSpacing = 100.0f;
    static constexpr float kCurrentScale = 1.35f;

    Prefab circleTemplate;  // one dot: an image, maybe with a text label among its children
    std::shared_ptr<Sprite> offSprite;
    std::shared_ptr<Sprite> onSprite;
    bool initAtStart = true;
    int startMaxValue = 5;
    Ref<RectTransform> rectTransform;
    int firstLevelNumber = 1;  // the number of dot 0; Start sets it from the counter

    int Value() const { return value; }
    int MaxValue() const { return maxValue; }

    // Grows or shrinks the row to `maxValue` dots (0 or more) and the bar to maxValue x 100 wide.
    void SetMaxValue(int maxValue);
    // Marks the dots before `value` passed; dot i shows the number firstLevelNumber + i.
    void SetValue(int value);

    void Start() override;

private:
    int value = 0;
    int maxValue = 0;
};

}  // namespace game
