#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// What a cash gate of amount v does to a pile of n bills.
enum class GateEffect : std::int32_t {
    Minus = 0,     // removes |v| bills from the top, as far as there are bills
    Plus = 1,      // adds |v| bills
    Multiply = 2,  // multiplies by v: adds (v - 1) × n bills; v <= 1 adds nothing
};

std::optional<GateEffect> GateEffectFromName(std::string_view name);
// The gate's caption: "+5", "-5", "x2".
std::string GateCaption(GateEffect effect, std::int32_t value);

}  // namespace game
