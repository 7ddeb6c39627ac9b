/*
 * Feeds small item lists to the level parser and checks which gates and road bands it accepts.
 * Both tests go through one helper that wraps the items in the same straight track, so a result
 * depends on the items alone. A refusal must name the JSON path of the offending value and give a
 * reason; an accepted list shows where a limit or an exemption lies.
 */
#include <gtest/gtest.h>

#include "game/content/LevelFile.h"
#include "game/scene/LevelItems.h"

namespace runner_test {
namespace {

using namespace game;

// A straight track of 400 units along +Z; the items are the case's.
LevelLoadResult Parse(const std::string& items) {
    // Runs before each parse, so registering the same item types repeatedly in one process has to
    // work.
    RegisterLevelItems();
    return LevelFile::Parse(
        R"({"track": {"points": [[0,0,0],[0,0,200],[0,0,400]]}, "items": [)" + items + "]}", "t.json");
}

// A valid gate 80 units along the track. Cases that put it first make it item 0, so the band after
// it is reported as item 1.
const char* const kCar = R"({"type": "transportGate", "at": 0.2, "moneyCount": [10], "transports": ["Car"]})";

TEST(RunnerItems, GatesAndRoadBandsThatCannotBePlayedAreRefused) {
    struct Case {
        std::string items;
        // The exact path expected, down to the array index where a single entry is at fault.
        const char* path;
        // Only a part of the message, searched for within the full reason.
        const char* reason;
    };
    // Each entry breaks one rule. On 400 units, a band at 0.21 stands at 84, only 4 units past the
    // car's gate at 80. The flyer's band at 0.1 stands at 40, behind its gate, so flying on from
    // 80 never meets it.
    const Case cases[] = {
        {R"({"type": "transportGate", "at": 0.2, "moneyCount": [], "transports": []})",
         "$.items[0].moneyCount", "needs at least one band"},
        {R"({"type": "transportGate", "at": 0.2, "moneyCount": [10, 5], "transports": ["Car", "Car"]})",
         "$.items[0].moneyCount[1]", "must not be below the threshold before it"},
        {R"({"type": "transportGate", "at": 0.2, "moneyCount": [-1], "transports": ["Car"]})",
         "$.items[0].moneyCount[0]", "expected a number of bills"},
        {R"({"type": "transportGate", "at": 0.2, "moneyCount": [10, 20], "transports": ["Car"]})",
         "$.items[0].transports", "names 1 transports for 2 bands"},
        {R"({"type": "transportGate", "at": 0.2, "moneyCount": [10], "transports": ["Truck"]})",
         "$.items[0].transports[0]", "expected one of Track, Car, Boat, Flyer, got \"Truck\""},
        {R"({"type": "transportGate", "at": 0.2, "moneyCount": [10], "transports": ["Car"], "width": 6})",
         "$.items[0].width", "narrower than the steering range (6.9 units)"},
        {R"({"type": "transportGate", "at": 0.2, "moneyCount": [10], "transports": ["Car"], "side": "up"})",
         "$.items[0].side", "expected one of left, right"},
        // A boat or a flyer off the track whose straight way meets no road band.
        {R"({"type": "transportGate", "at": 0.2, "moneyCount": [0], "transports": ["Boat"]})",
         "$.items[0].boatHeading", "the boat's heading meets no road band"},
        {R"({"type": "transportGate", "at": 0.2, "moneyCount": [0], "transports": ["Boat"], "boatHeading": -60},
            {"type": "road", "at": 0.8})",
         "$.items[0].boatHeading", "the boat's heading meets no road band"},
        {R"({"type": "road", "at": 0.1}, {"type": "transportGate", "at": 0.2, "moneyCount": [0], "transports": ["Flyer"]})",
         "$.items[1].transports[0]", "the flyer's heading from the gate meets no road band"},
        // A road band where a car is taken would end it at once.
        {std::string(kCar) + R"(, {"type": "road", "at": 0.21})", "$.items[1].at",
         "within 10 units of the transport gate $.items[0]"},
        {std::string(kCar) + R"(, {"type": "road", "at": 0.6, "height": 2})", "$.items[1].height",
         "lower than 3 units"},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.items);
        // Must stop the test here, as the error read below is expected only on a failed parse.
        ASSERT_FALSE(r) << c.items;
        EXPECT_EQ(r.error->path, c.path) << c.items << "\n" << r.error->message();
        EXPECT_NE(r.error->reason.find(c.reason), std::string::npos) << r.error->message();
    }
}

TEST(RunnerItems, PlayableGatesAndBandsAreAccepted) {
    // Several entries sit right on a limit: a band height of exactly 3 is allowed, and so are
    // equal thresholds such as 30 and 30, since a threshold only must not be below the one before.
    // More transports than bands pass, while fewer are refused.
    const std::string good[] = {
        kCar,
        std::string(kCar) + R"(, {"type": "road", "at": 0.3, "reach": 5, "height": 3})",
        // The boat runs beside the straight track to the band, which reaches out over the water.
        R"({"type": "transportGate", "at": 0.2, "moneyCount": [10, 30, 30], "transports": ["Track", "Car", "Boat"],
            "side": "right"}, {"type": "road", "at": 0.7})",
        R"({"type": "transportGate", "at": 0.2, "moneyCount": [0], "transports": ["Flyer"]}, {"type": "road", "at": 0.9})",
        // Entries beyond the bands are never handed out, so their way is not checked.
        R"({"type": "transportGate", "at": 0.2, "moneyCount": [10], "transports": ["Car", "Flyer"]})",
    };
    for (const std::string& items : good) {
        auto r = Parse(items);
        // The message is streamed through a condition so that the error is not read when the parse
        // succeeded.
        EXPECT_TRUE(r) << items << "\n" << (r ? "" : r.error->message());
    }
}

}  // namespace
}  // namespace runner_test
