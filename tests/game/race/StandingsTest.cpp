/*
 * Checks the live place, the crown and the final place of a race, then the wording of places in
 * the language files. The fixture builds a small scene in which racers stand still until a test
 * places them. A test then steps the world so the standings rank again, and reads the labels and
 * crowns. Start and end of the race arrive as EventManager events, and crossings go through
 * Finish, so tests about crossing must build with a finish. The language tests need no race and
 * work on the shipped text files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/TextLabel.h"
#include "game/content/ConfigReader.h"
#include "game/flow/Level.h"
#include "game/localization/LanguageFile.h"
#include "game/race/Finish.h"
#include "game/race/NumberInRace.h"
#include "game/runner/PlayerController.h"
#include "tests/game/localization/LanguageFixture.h"

using namespace game;

namespace {

// Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened gives
// an empty string, not an error.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A straight 100-unit track, the player and `bots` stand-in racers placed by hand along it (z is
// the distance), with the live and final labels. Each bot's crown is a child object.
struct Standings : ::testing::Test {
    testing_support::TestWorld world;
    NumberInRace* standings = nullptr;
    GameObject* player = nullptr;
    GameObject* playerCrown = nullptr;
    // crowns[i] belongs to bots[i]. Build appends to both and clears neither, so call it once per
    // test.
    std::vector<GameObject*> bots, crowns;
    TextLabel* live = nullptr;
    TextLabel* final = nullptr;

    void Build(int botCount, bool withFinish = false) {
        world.LoadScene([&] {
            auto* levelObject = GameObject::Create("Level");
            auto* spline = levelObject->AddComponent<engine::Spline>();
            spline->SetPoints({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}, false);
            levelObject->AddComponent<Level>()->spline = Ref(spline);
            if (withFinish) GameObject::Create("Finish")->AddComponent<Finish>();
            player = GameObject::Create("Player");
            auto* follower = player->AddComponent<engine::SplineFollower>();
            // Following is off so that the player does not run along the spline by itself; the
            // ranks must depend on where the test puts the racers.
            follower->follow = false;
            auto* controller = player->AddComponent<PlayerController>();
            controller->_follower = Ref(follower);
            playerCrown = GameObject::Create("Crown", player->transform());
            controller->_crown = Ref(playerCrown);
            auto* ui = GameObject::Create("Ui");
            live = GameObject::Create("Live", ui->transform())->AddComponent<TextLabel>();
            // The label starts switched off, so a test can tell that the start of the race is what
            // shows it.
            live->gameObject()->SetActive(false);
            final = GameObject::Create("Final", ui->transform())->AddComponent<TextLabel>();
            standings = GameObject::Create("GameManager")->AddComponent<NumberInRace>();
            standings->playerSpline = Ref(follower);
            standings->numberInRaceText = Ref(live);
            standings->FinishNumberInRaceText = {Ref(final)};
            for (int i = 0; i < botCount; ++i) {
                auto* bot = GameObject::Create("Bot" + std::to_string(i));
                auto* f = bot->AddComponent<engine::SplineFollower>();
                f->follow = false;
                auto* crown = GameObject::Create("Crown", bot->transform());
                // The standings know a bot by its follower and switch its crown through this
                // callback. The crown is captured by value as a Ref, since the local pointer is
                // gone when the callback runs.
                standings->AddRacer(f, [c = Ref(crown)](bool on) { c->SetActive(on); });
                bots.push_back(bot);
                crowns.push_back(crown);
            }
        });
        world.Step();
        // With no speed the player stays at the distance Place gives it, even once the race has
        // started.
        player->GetComponent<engine::SplineFollower>()->followSpeed = 0.0f;
        // The bots begin 5 units ahead of the player, who is still at the start of the spline. A
        // test that places nobody therefore has the player last.
        for (auto* bot : bots) Place(bot, 5.0f);
    }
    // The player is held on the track by its follower; the bots stand where they are put.
    void Place(GameObject* racer, float z) {
        if (racer == player)
            player->GetComponent<engine::SplineFollower>()->SetDistance(z);
        else
            racer->transform()->SetPosition({0.0f, 0.0f, z});
    }
    // The step after the event lets the standings rank once, so labels and crowns can be read as
    // soon as this returns.
    void Start() {
        EventManager::OnStartGame.Invoke();
        world.Step();
    }
    // Counts the crowns shown over the player and the bots together. A result of 1 rules out both
    // a missing crown and an old one left on after the lead changed.
    int Crowned() const {
        int n = playerCrown->activeSelf() ? 1 : 0;
        for (auto* c : crowns) n += c->activeSelf() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(Standings, AloneThePlayerLeadsAndWearsTheCrown) {
    Build(0);
    EXPECT_FALSE(live->gameObject()->activeSelf()) << "hidden until the race starts";
    Start();
    EXPECT_TRUE(live->gameObject()->activeSelf());
    EXPECT_EQ(live->text(), "1");
    EXPECT_TRUE(playerCrown->activeSelf());
    EXPECT_EQ(standings->NumberPlayer(), 1);
}

TEST_F(Standings, TiesKeepThePlayerFirstThenSpawnOrderAndOneCrownMovesAtOnce) {
    Build(3);
    Start();
    Place(player, 10.0f);
    Place(bots[0], 10.0f);  // level with the player
    Place(bots[1], 20.0f);
    Place(bots[2], 20.0f);  // level with bot 1
    world.Step();
    // The order is bot 1, bot 2, player, bot 0: two bots at 20 are ahead, and the tie at 10 goes
    // to the player, which makes place 3.
    EXPECT_EQ(live->text(), "3");
    EXPECT_TRUE(crowns[1]->activeSelf()) << "of two level bots the one spawned first leads";
    EXPECT_EQ(Crowned(), 1);

    Place(bots[2], 30.0f);
    world.Step();
    EXPECT_TRUE(crowns[2]->activeSelf()) << "the crown moves in the frame of the overtake";
    EXPECT_EQ(Crowned(), 1);

    Place(player, 40.0f);
    world.Step();
    EXPECT_EQ(live->text(), "1");
    EXPECT_TRUE(playerCrown->activeSelf());
    EXPECT_EQ(Crowned(), 1);
    EXPECT_EQ(standings->NumberPlayer(), 1);
}

TEST_F(Standings, ADroppedOutLeaderLosesTheLeadButKeepsItsEntry) {
    Build(2);
    Start();
    Place(player, 10.0f);
    Place(bots[0], 60.0f);
    world.Step();
    EXPECT_EQ(standings->NumberPlayer(), 2);
    bots[0]->SetActive(false);
    world.Step();
    EXPECT_EQ(standings->NumberPlayer(), 1);
    EXPECT_EQ(live->text(), "1");
    EXPECT_TRUE(playerCrown->activeSelf());
    // The entries are the player and two bots. The inactive bot is passed over in the ranking but
    // not removed from the list.
    EXPECT_EQ(standings->allPlayers.size(), 3u);
}

// Racers over the line rank by the order they crossed it, the others by progress; the player's
// place keeps changing until the player crosses, and then holds.
TEST_F(Standings, FinishedRacersRankByCrossingTheOthersByProgressUntilThePlayerCrosses) {
    Build(3, true);
    Start();
    Place(player, 10.0f);
    Place(bots[0], 60.0f);
    Place(bots[1], 50.0f);
    Place(bots[2], 5.0f);
    world.Step();
    Finish::Instance()->GoToFinishPoint(bots[1]->transform());  // bot 1 crosses first
    world.Step();
    // Bot 1 has crossed and comes first although bot 0 is further along; bot 0 at 60 is next, then
    // the player at 10, so the place is 3.
    EXPECT_EQ(live->text(), "3");
    EXPECT_TRUE(crowns[1]->activeSelf()) << "the first over the line leads";
    Place(player, 70.0f);  // past bot 0, which has not crossed
    world.Step();
    EXPECT_EQ(live->text(), "2") << "the live place changes while others have finished";
    Finish::Instance()->GoToFinishPoint(player->transform());
    world.Step();
    Place(bots[0], 200.0f);  // ahead on the track after the player crossed
    Place(bots[2], 200.0f);
    world.Step(2);
    EXPECT_EQ(live->text(), "2") << "held at the player's crossing";
    EXPECT_EQ(standings->NumberPlayer(), 2);
    // The end event fills in the final label. By now both other bots are at 200, so a ranking by
    // distance would have moved the player down.
    EventManager::OnEndGame.Invoke({0, true});
    EXPECT_EQ(final->text(), "2-ND PLACE") << "a bot that crossed later ranks behind";
}

TEST_F(Standings, ALostRaceShowsThePlaceThePlayerHeld) {
    Build(2, true);
    Start();
    Place(player, 30.0f);
    Place(bots[0], 60.0f);
    Place(bots[1], 10.0f);
    world.Step();
    ASSERT_EQ(live->text(), "2");
    Place(player, 300.0f);  // a drowned body drifting on, far from the race
    // No step runs between the jump to 300 and this event. Ranking afresh would put the player
    // ahead of the bot at 60 and show first place, so the text must come from the place held
    // before.
    EventManager::OnEndGame.Invoke({0, false});
    EXPECT_EQ(final->text(), "2-ND PLACE");
}

TEST_F(Standings, ALevelEndedBeforeTheStartRanksOnTheLevelsSpline) {
    Build(2);
    // Start is never called here. The bots stand at 30 and 5 and the player at 0, so the final
    // place has to be worked out when the end event comes.
    Place(bots[1], 30.0f);
    EventManager::OnEndGame.Invoke({0, false});
    EXPECT_EQ(final->text(), "3-RD PLACE") << "the player on the start line, behind both bots";
}

struct Ordinals : lang_test::LanguageFixture {};

TEST_F(Ordinals, EnglishFinalPlacesTakeTheirOwnSuffix) {
    Write("en.txt", Read(ContentPath("Resources/Lang/en.txt")));
    ASSERT_NE(Load(), nullptr);
    // The suffix depends on the last two digits: 11, 12, 13 and 111 take TH although they end in
    // 1, 2 or 3, while 21 and 101 take ST.
    const std::map<int, std::string> cases = {
        {1, "1-ST PLACE"},   {2, "2-ND PLACE"},   {3, "3-RD PLACE"},     {4, "4-TH PLACE"},
        {11, "11-TH PLACE"}, {12, "12-TH PLACE"}, {13, "13-TH PLACE"},   {21, "21-ST PLACE"},
        {22, "22-ND PLACE"}, {23, "23-RD PLACE"}, {101, "101-ST PLACE"}, {111, "111-TH PLACE"},
    };
    for (const auto& [place, text] : cases) EXPECT_EQ(NumberInRace::FinalPlaceText(place), text);
}

// The check goes one way: a key missing from a translation fails, but an extra key there does not.
// Values are not compared, so untranslated text passes.
TEST(Languages, EveryShippedLanguageHasEveryKeyEnglishHas) {
    const std::filesystem::path folder = ContentPath("Resources/Lang");
    auto keys = [](const std::filesystem::path& file) {
        std::set<std::string> out;
        for (auto& [key, value] : LanguageFile::Parse(Read(file), file.string()).entries) out.insert(key);
        return out;
    };
    const std::set<std::string> english = keys(folder / "en.txt");
    // Guards the loop below. If the English file gave no keys, there would be nothing to look for
    // and each language would pass.
    ASSERT_TRUE(english.count("place.st"));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        ++files;
        const std::set<std::string> own = keys(entry.path());
        for (const std::string& key : english)
            EXPECT_TRUE(own.count(key)) << entry.path().filename() << " lacks \"" << key << "\"";
    }
    // The count includes en.txt itself, so adding or removing a language means changing this
    // number. It also catches a folder that was only partly shipped.
    EXPECT_EQ(files, 13);
}
