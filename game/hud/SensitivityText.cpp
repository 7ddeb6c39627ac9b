/*
 * Polls the slider every frame and touches the label only when the formatted string differs.
 */
#include "game/hud/SensitivityText.h"

#include <cmath>

namespace game {

void SensitivityText::Update() {
    if (!slider || !text) return;
    std::string shown = Format(static_cast<double>(slider->value()) * 200.0);
    if (shown != text->text()) text->SetText(std::move(shown));
}

std::string SensitivityText::Format(double value) {
    const long long n = std::llround(value);
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (digits.size() < 2) digits = "0" + digits;
    std::string out = n < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1250 has three left at i
        // = 1, giving "1,250". The sign is kept out of the count, so -5 becomes "-05".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace game
