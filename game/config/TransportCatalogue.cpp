/*
 * Holds one transport per kind in an array indexed by the kind's number, starting from built-in
 * entries. Apply goes through the entries, looks each up by name in the config and replaces it
 * only when its whole object passes the checks, so one refused entry does not affect the rest.
 */
#include "game/config/TransportCatalogue.h"

#include "engine/core/Debug.h"
#include "game/content/ConfigReader.h"

namespace game {
namespace {

// In the order of the TransportType values, because NameOf uses the kind as the index.
constexpr std::array<std::string_view, kTransportTypeCount> kEntryNames = {"Track", "Car", "Boat", "Flyer"};

Transport Entry(TransportType type, int price, float speed, float interval) {
    Transport t;
    t.name = std::string(TransportCatalogue::NameOf(type));
    t.type = type;
    t.price = price;
    t.transportSpeed = speed;
    t.interval = interval;
    return t;
}

}  // namespace

// The order here must follow the enum as well, since Get indexes by kind; the kind "Ground" is the
// entry named "Car".
TransportCatalogue::TransportCatalogue()
    : entries_{Entry(TransportType::Track, 0, 12.0f, 1.0f), Entry(TransportType::Ground, 10, 17.0f, 2.0f),
               Entry(TransportType::Water, 20, 19.0f, 2.5f), Entry(TransportType::Fly, 30, 21.0f, 3.0f)} {}

std::string_view TransportCatalogue::NameOf(TransportType type) {
    return kEntryNames[static_cast<size_t>(type)];
}

const Transport* TransportCatalogue::Find(std::string_view name) const {
    for (auto& t : entries_)
        if (t.name == name) return &t;
    return nullptr;
}

void TransportCatalogue::Apply(const nlohmann::json& config, const std::string& file) {
    if (config.is_null()) return;
    ConfigReader top(config, file);
    for (auto& current : entries_) {
        // data() works as a C string here because each name is a whole string literal.
        const char* name = kEntryNames[static_cast<size_t>(current.type)].data();
        top.Skip(name);
        auto it = config.find(name);
        if (it == config.end()) continue;
        const std::string where = file + ": \"" + name + "\"";
        auto refuse = [&](const std::string& why) {
            engine::Debug::LogError(where + ": " + why +
                                    "; the entry is refused and the built-in one is used");
        };
        if (!it->is_object()) {
            refuse("expected an object with \"type\", \"price\", \"transportSpeed\" and \"interval\"");
            continue;
        }
        // Edits a copy of the present entry, so fields left out keep their values and a refusal
        // has nothing to undo. The kind also starts as the entry's own, so an object without
        // "type" passes the kind checks.
        Transport t = current;
        std::string kind(TransportTypeName(t.type));
        ConfigReader r(*it, where);
        r.Read("type", kind);
        r.Read("price", t.price);
        r.Read("transportSpeed", t.transportSpeed);
        r.Read("interval", t.interval);
        r.Finish();
        auto type = ParseTransportType(kind);
        if (!type) {
            refuse("\"type\" \"" + kind + "\" is not a kind of transport (Track, Ground, Water, Fly)");
        } else if (*type != current.type) {
            // A changed kind would break the indexing: "Car" with "Water" would sit in Ground's
            // place.
            refuse("\"type\" must be \"" + std::string(TransportTypeName(current.type)) +
                   "\" for this entry");
        } else if (!(t.interval > 0.0f)) {
            refuse("\"interval\" (bills spent per second) must be above 0");
        } else if (!(t.transportSpeed > 0.0f)) {
            refuse("\"transportSpeed\" must be above 0");
        } else if (t.price < 0) {
            refuse("\"price\" must not be negative");
        } else {
            current = t;
        }
    }
    top.Finish();
}

}  // namespace game
