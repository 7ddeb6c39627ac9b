/*
 * Holds the game-wide settings with their defaults and lets a JSON object override them. The
 * constructor fills in the nicknames, so there is a list before or without Apply. Most fields are
 * read straight into place, while the pile's spacing and cap go through a local and a check first,
 * and a refused value leaves the current one standing.
 */
#include "game/config/DataInstaller.h"

#include "engine/core/Debug.h"
#include "game/content/ConfigReader.h"

namespace game {

DataInstaller::DataInstaller() : Nicknames(DefaultNicknames()) {}

void DataInstaller::Apply(const nlohmann::json& config, const std::string& file) {
    if (config.is_null()) return;
    ConfigReader r(config, file);
    r.Read("botTakeChance", botTakeChance);
    r.Read("DebugMode", DebugMode);
    r.Read("EnableAds", EnableAds);
    r.Read("TapControl", TapControl);
    r.Read("JoystickControl", JoystickControl);
    r.Read("ShowJoystick", ShowJoystick);
    r.Read("SwipeControl", SwipeControl);
    r.Read("Nicknames", Nicknames);
    // Starts from the current spacing, so the check below judges that value unless the config
    // gives another.
    float spacing = pileOffset;
    r.Read("pileOffset", spacing);
    // NaN fails this comparison and is refused along with 0 and negative values.
    if (spacing > 0.0f)
        pileOffset = spacing;
    else
        engine::Debug::LogError(file + ": pileOffset: must be above 0, got " + std::to_string(spacing) +
                                "; keeping " + std::to_string(pileOffset));
    int cap = pileCap;
    r.Read("pileCap", cap);
    // A cap of 0 is logged and the default 999 stays; 1 is the smallest accepted.
    if (cap >= 1)
        pileCap = cap;
    else
        engine::Debug::LogError(file + ": pileCap: must be at least 1, got " + std::to_string(cap) +
                                "; keeping " + std::to_string(pileCap));
    r.Finish();
}

const std::vector<std::string>& DataInstaller::DefaultNicknames() {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid; each DataInstaller copies it into its own Nicknames, which Apply can change
    // without touching this list.
    static const std::vector<std::string> names = {
        "Blaze",     "Rocket",  "Nimbus",   "Pixel",   "Zephyr",  "Comet",    "Falcon",     "Turbo",
        "Shadow",    "Ember",   "Frosty",   "Glimmer", "Jasper",  "Kestrel",  "Lumen",      "Mango",
        "Nova",      "Onyx",    "Pepper",   "Quasar",  "Raven",   "Sparky",   "Tundra",     "Ursa",
        "Vortex",    "Willow",  "Xenon",    "Yukon",   "Zigzag",  "Bandit",   "Cobalt",     "Dynamo",
        "Echo",      "Fury",    "Gizmo",    "Hopper",  "Inferno", "Jolt",     "Karma",      "Lynx",
        "Meteor",    "Orbit",   "Pirate",   "Quill",   "Rascal",  "Stormy",   "Tango",      "Velvet",
        "Whisker",   "Yeti",    "Acorn",    "Biscuit", "Cactus",  "Dingo",    "Eclipse",    "Fizzy",
        "Gecko",     "Hazel",   "Iggy",     "Juniper", "Kiwi",    "Lollipop", "Marble",     "Nacho",
        "Olive",     "Peanut",  "Quokka",   "Ripple",  "Saffron", "Truffle",  "Umber",      "Vanilla",
        "Waffle",    "Yonder",  "Zesty",    "Breezy",  "Chipper", "Dash",     "Flint",      "Goose",
        "Hawk",      "Ivory",   "Jazzy",    "Koala",   "Lucky",   "Mochi",    "Noodle",     "Otter",
        "Puddle",    "Rusty",   "Sprout",   "Tinker",  "Wombat",  "Pebble",   "Bramble",    "Clover",
        "Drizzle",   "Racer99", "Zoom2000", "Ace7",    "Blitz42", "Jet_88",   "Mr Wiggles", "Lazy_Cat",
        "Turbo-Tom", "#Winner", "Big Wave",
    };
    return names;
}

}  // namespace game
