#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "game/foundation/Game.h"

namespace game {

// "#rrggbb" or "#rrggbbaa" as written in content files; nothing for any other text.
inline std::optional<Color> ParseHexColor(const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return std::nullopt;
    auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); };
    return Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
}

}  // namespace game
