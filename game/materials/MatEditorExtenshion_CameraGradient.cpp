/*
 * Follows the material selector's pattern index and copies the matching gradient to the camera's
 * sky. It subscribes on waking and unsubscribes on destruction.
 */
#include "game/materials/MatEditorExtenshion_CameraGradient.h"

#include "game/materials/MaterialSelector.h"

namespace game::MatEditor {

void MatEditorExtenshion_CameraGradient::Awake() {
    auto* selector = MaterialSelector::Self();
    if (!selector) {
        MaterialSelector::ReportMissing();
        return;
    }
    selector->OnSelectedIndexChangeHandler.Subscribe({this, &MatEditorExtenshion_CameraGradient::ChangeGrad});
    // The subscription reports only later changes, so the index already selected is applied by
    // hand.
    ChangeGrad(selector->selectedIndex);
}

void MatEditorExtenshion_CameraGradient::OnDestroy() {
    if (auto* selector = MaterialSelector::Self())
        selector->OnSelectedIndexChangeHandler.Unsubscribe(
            {this, &MatEditorExtenshion_CameraGradient::ChangeGrad});
}

void MatEditorExtenshion_CameraGradient::ChangeGrad(int selIndex) {
    // A pattern without a gradient leaves the last one showing: with two gradients, index 2
    // changes nothing.
    if (selIndex < 0 || selIndex >= static_cast<int>(gradientPatterns.size()) || !gradCam) return;
    gradCam->gradient = gradientPatterns[static_cast<size_t>(selIndex)];
}

}  // namespace game::MatEditor
