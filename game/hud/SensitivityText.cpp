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
    if (digits.size() < 2) digits.insert(0, "0");
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return n < 0 ? "-" + digits : digits;
}

}  // namespace game
