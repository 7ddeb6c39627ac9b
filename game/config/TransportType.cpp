/*
 * Converts transport kinds to names and back through one table; matching is exact, and an unknown
 * name gives nullopt.
 */
#include "game/config/TransportType.h"

#include <array>

namespace game {
namespace {
// Must follow the enum's order, as the position is the value.
constexpr std::array<std::string_view, kTransportTypeCount> kNames = {"Track", "Ground", "Water", "Fly"};
}

std::string_view TransportTypeName(TransportType type) {
    return kNames[static_cast<size_t>(type)];
}

std::optional<TransportType> ParseTransportType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<TransportType>(i);
    return std::nullopt;
}

}  // namespace game
