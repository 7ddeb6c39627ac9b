#include "game/cash/GateEffect.h"

#include <cstdlib>

namespace game {

std::optional<GateEffect> GateEffectFromName(std::string_view name) {
    if (name == "Minus") return GateEffect::Minus;
    if (name == "Plus") return GateEffect::Plus;
    if (name == "Multiply") return GateEffect::Multiply;
    return std::nullopt;
}

std::string GateCaption(GateEffect effect, std::int32_t value) {
    const char sign = effect == GateEffect::Minus ? '-' : effect == GateEffect::Plus ? '+' : 'x';
    // A multiplier shows its own sign; the others show how many bills.
    long long shown = effect == GateEffect::Multiply ? value : std::llabs(static_cast<long long>(value));
    std::string caption(1, sign);
    caption.append(std::to_string(shown));
    return caption;
}

}  // namespace game
