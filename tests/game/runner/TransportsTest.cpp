/*
 * Follows the transport data from its JSON to the signs on the road. The first tests read the
 * catalogue and the runner's settings, good entries and bad, with a TestWorld collecting the log
 * where messages matter. The last two build scenes and check that the price labels show what the
 * stats views hold.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/config/RunnerSettings.h"
#include "game/config/TransportCatalogue.h"
#include "game/runner/ShowPrice.h"
#include "tests/game/runner/RaceScene.h"
#include "tests/support/TestWorld.h"

namespace runner_test {
namespace {

TEST(Transports, ANewTransportIsACarAndTheCatalogueNamesOneOfEachKind) {
    EXPECT_EQ(Transport{}.Type(), TransportType::Ground);
    TransportCatalogue catalogue;
    // The cast needs the enum's values to run from 0 to kTransportTypeCount - 1 without gaps.
    for (int i = 0; i < kTransportTypeCount; ++i) {
        auto type = static_cast<TransportType>(i);
        EXPECT_EQ(catalogue.Get(type).type, type);
        // Compares addresses, so two entries sharing a name would fail here: Find could return
        // only one of them.
        EXPECT_EQ(catalogue.Find(catalogue.Get(type).name), &catalogue.Get(type));
    }
    EXPECT_EQ(catalogue.Get(TransportType::Water).name, "Boat");
    EXPECT_EQ(catalogue.Find("Truck"), nullptr);
}

TEST(Transports, TheShippedFileReadsWithoutComplaint) {
    testing_support::TestWorld world;
    // The world is made first so that it collects whatever the reload logs.
    RunnerConfig::Reload();
    const TransportCatalogue& shipped = RunnerConfig::Shared().transports;
    // The message is evaluated only when the check fails, and then the log has at least one line
    // for front() to return.
    EXPECT_FALSE(world.Logged("error")) << world.logs().front();
    for (auto& t : shipped.all()) EXPECT_GT(t.interval, 0.0f) << t.name;
}

TEST(Transports, BadEntriesAreRefusedWithTheFileAndTheKeyAndKeepTheBuiltInOnes) {
    struct Case {
        const char* entry;
        const char* message;
    };
    // Messages may be just part of the logged line. A built-in name keeps its kind, so "Car" may
    // only restate "Ground", which preserves the rule of one entry per kind.
    const Case cases[] = {
        {R"("Car": {"type": "Ground", "interval": 0})",
         R"(cfg.json: "Car": "interval" (bills spent per second) must be above 0)"},
        {R"("Car": {"type": "Ground", "interval": -2})", R"("Car": "interval")"},
        {R"("Car": {"type": "Wheels"})", R"("Car": "type" "Wheels" is not a kind of transport)"},
        {R"("Car": {"type": "Water"})", R"("Car": "type" must be "Ground")"},
        {R"("Car": {"type": "Ground", "transportSpeed": 0})", R"("Car": "transportSpeed" must be above 0)"},
        {R"("Car": {"type": "Ground", "price": -1})", R"("Car": "price" must not be negative)"},
        {R"("Car": 12)", R"(cfg.json: "Car": expected an object)"},
        {R"("Truck": {"type": "Ground"})", R"(cfg.json: unknown key "Truck")"},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the logs apart: the first case's line also contains the
        // second case's message and would satisfy it.
        testing_support::TestWorld world;
        TransportCatalogue catalogue;
        // A copy, since Get returns a reference to the entry and comparing that with itself would
        // prove nothing.
        const Transport before = catalogue.Get(TransportType::Ground);
        catalogue.Apply(nlohmann::json::parse(std::string("{") + c.entry + "}"), "cfg.json");
        EXPECT_TRUE(world.Logged(c.message)) << c.entry;
        EXPECT_EQ(catalogue.Get(TransportType::Ground).interval, before.interval) << c.entry;
        EXPECT_EQ(catalogue.Get(TransportType::Ground).transportSpeed, before.transportSpeed) << c.entry;
    }
    TransportCatalogue catalogue;
    // A valid entry does land, so the refusals above cannot be passing because Apply ignores
    // everything.
    catalogue.Apply(nlohmann::json::parse(
                        R"({"Boat": {"type": "Water", "price": 7, "transportSpeed": 9, "interval": 4}})"),
                    "cfg.json");
    EXPECT_EQ(catalogue.Get(TransportType::Water).price, 7);
    EXPECT_EQ(catalogue.Get(TransportType::Water).interval, 4.0f);
}

TEST(Transports, RunnerTuningOutOfRangeIsLoggedAndKeepsItsDefault) {
    testing_support::TestWorld world;
    RunnerSettings settings;
    // Keys are judged one by one: flyHight takes its 40 although the three other keys are refused.
    settings.Apply(
        nlohmann::json::parse(R"({"borderX": -1, "cameraSpeed": 3, "flyHight": 40, "sensitivity": "x"})"),
        "runner.json");
    EXPECT_EQ(settings.borderX, RunnerSettings{}.borderX);
    EXPECT_EQ(settings.cameraSpeed, RunnerSettings{}.cameraSpeed);
    EXPECT_EQ(settings.sensitivity, RunnerSettings{}.sensitivity);
    EXPECT_EQ(settings.flyHight, 40.0f);
    EXPECT_TRUE(world.Logged(R"(runner.json: "borderX" is out of range; the default is kept)"));
    EXPECT_TRUE(world.Logged(R"(runner.json: "cameraSpeed" is out of range)"));
    EXPECT_TRUE(world.Logged(R"(runner.json: "sensitivity" should be a number)"));
}

TEST(Transports, AStatsViewKeepsItsOwnPriceAndShowPriceShowsIt) {
    testing_support::TestWorld world;
    TransportStatsView* stats = nullptr;
    ShowPrice* show = nullptr;
    world.LoadScene([&] {
        auto* go = GameObject::Create("Sign");
        stats = go->AddComponent<TransportStatsView>();
        stats->transport.price = 40;
        auto* label = GameObject::Create("Price", go->transform());
        show = label->AddComponent<ShowPrice>();
        show->tmp = label->AddComponent<TextLabel>();
        show->transportStatsView = stats;
    });
    world.Step();
    EXPECT_EQ(stats->Price(), 40);
    EXPECT_EQ(show->tmp->text(), "40");
    // The new price belongs to the view alone; the transport it describes keeps 40.
    stats->ChangePrice(25);
    EXPECT_EQ(stats->Price(), 25);
    EXPECT_EQ(stats->transport.price, 40);
}

// The gate's signs: one per band that hands out a vehicle, showing what it takes to get it.
TEST_F(RaceScene, AGateShowsTheBillsEachVehicleTakes) {
    // A vehicle's sign shows where the band before it ends: the car's own band says 25, yet it
    // takes 10, the end of the "Track" band. The boat takes 25, the end of the car's. "Track" is
    // on foot and gets no sign.
    Load(
        R"({"type": "transportGate", "at": 0.5, "moneyCount": [10, 25, 25], "transports": ["Track", "Car", "Boat"]},
            {"type": "road", "at": 0.8})");
    world.Step(2);
    std::vector<std::string> shown;
    for (auto* price : world.world().FindObjectsOfType<ShowPrice>())
        shown.push_back(price->transportStatsView->transport.name + " " + price->tmp->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"Car 10", "Boat 25"}));
}

}  // namespace
}  // namespace runner_test
