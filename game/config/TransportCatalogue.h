#pragma once
#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/config/Transport.h"

namespace game {

// The transports of the game, one of each kind: "Track", "Car", "Boat" and "Flyer", shared by the
// player, the gates and the bots.
class TransportCatalogue {
public:
    // The built-in entries.
    TransportCatalogue();

    // Overrides entries with those of a config object (content/config/transports.json). An entry
    // with an unknown kind, a kind that is not its name's, a spending rate at or below 0, or a
    // negative speed or price is refused with the file and the key, and keeps the built-in values.
    void Apply(const nlohmann::json& config, const std::string& file);

    const Transport& Get(TransportType type) const { return entries_[static_cast<size_t>(type)]; }
    // The entry of that name, or null.
    const Transport* Find(std::string_view name) const;
    const std::array<Transport, kTransportTypeCount>& all() const { return entries_; }

    // The name of each kind's entry: Track "Track", Ground "Car", Water "Boat", Fly "Flyer".
    static std::string_view NameOf(TransportType type);

private:
    std::array<Transport, kTransportTypeCount> entries_;
};

}  // namespace game
