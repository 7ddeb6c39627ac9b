#include "game/hud/ProgressBar.h"

#include <string>

#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/CMath.h"

namespace game {
namespace {

// Past the digit table the number itself, rather than a failure.
std::string NumberText(int n) {
    return n >= 0 && n < CMath::Digits.size() ? CMath::Digits[n] : std::to_string(n);
}

}  // namespace

// As it wakes, so the bar shows its numbers from the first frame the menu is drawn.
void ProgressBar::Awake() {
    auto* levels = LevelManager::Instance();
    // The level played and the next, as "LEVEL n" counts them.
    const int won = levels ? levels->LevelCounter() : 0;
    if (currentLevelText) currentLevelText->SetText(NumberText(won + 1));
    if (nextLevelText) nextLevelText->SetText(NumberText(won + 2));
    SetFill(0.0f);
}

void ProgressBar::Update() {
    if (!target || !Level::InstanceIsNotNull()) return;
    if (const engine::Spline* track = Level::Instance()->Spline())
        SetFill(static_cast<float>(track->Project(target->position())));
}

void ProgressBar::SetFill(float value) {
    if (fillImage) fillImage->SetFillAmount(value);
}

}  // namespace game
