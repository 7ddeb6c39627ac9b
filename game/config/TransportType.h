#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The kinds of transport. The value is also the index of the player's vehicle of that kind and of
// a bot's transport state.
enum class TransportType : std::int32_t { Track = 0, Ground = 1, Water = 2, Fly = 3 };

inline constexpr int kTransportTypeCount = 4;

// "Track", "Ground", "Water", "Fly".
std::string_view TransportTypeName(TransportType type);
std::optional<TransportType> ParseTransportType(std::string_view name);

}  // namespace game
