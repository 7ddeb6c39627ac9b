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
    std::string magnitude = std::to_string(std::llabs(static_cast<long long>(value)));
    switch (effect) {
        case GateEffect::Minus:
            return "-" + magnitude;
        case GateEffect::Plus:
            return "+" + magnitude;
        case GateEffect::Multiply:
            return "x" + std::to_string(value);
    }
    return magnitude;
}

}  // namespace game
