#include "game/hud/SensitivityText.h"

#include <cmath>

namespace game {

void SensitivityText::Update() {
    if (!slider || !text) return;
    // In the slider's own float, as the setting is: 0.0075f x 200 is 1.5 there, and shows "02".
    std::string shown = Format(slider->value() * 200.0f);
    if (shown != text->text()) text->SetText(std::move(shown));
}

std::string SensitivityText::Format(float value) {
    const long long n = std::llround(value);  // half away from zero
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (digits.size() < 2) digits = "0" + digits;
    std::string out = n < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace game
