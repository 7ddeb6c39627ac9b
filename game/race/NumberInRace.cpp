/*
 * Ranks the player and the bots by how far along the level's spline their positions project. Init
 * lists the bots at race start; LateUpdate then refreshes the progress values, sorts indices,
 * writes the player's place and switches the crowns. CurrentPlace runs the same steps on demand,
 * so a place can also be had before the start or after the late ticks have stopped. The end event
 * turns that place into text.
 */
#include "game/race/NumberInRace.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/flow/Level.h"
#include "game/localization/LanguageManager.h"
#include "game/race/Finish.h"
#include "game/race/IRacer.h"
#include "game/runner/PlayerController.h"

namespace game {

void NumberInRace::Start() {
    EventManager::OnStartGame.Subscribe({this, &NumberInRace::Init}, 0);
    EventManager::OnEndGame.Subscribe({this, &NumberInRace::SetFinishNumberInRace}, 0);
}

// Does not check for duplicates; Init does that for the bots it finds. A null follower is ignored.
void NumberInRace::AddRacer(engine::SplineFollower* follower, Crown crown) {
    if (follower) allPlayers.push_back({Ref<engine::SplineFollower>(follower), std::move(crown), 0.0});
}

void NumberInRace::Init() {
    if (numberInRaceText) numberInRaceText->gameObject()->SetActive(true);
    EnsureStandings();
    // The bots on the scene, in scene order (the order they were spawned), unless listed already.
    for (IRacer* bot : engine::Engine::Current().world().FindObjectsOfType<IRacer>()) {
        engine::SplineFollower* follower = bot->RaceFollower();
        if (!follower || std::any_of(allPlayers.begin(), allPlayers.end(),
                                     [follower](const Entry& e) { return e.follower.get() == follower; }))
            continue;
        // IRacer is not itself an Object, so the cast gives the Ref the object behind the
        // interface. The callback tests that Ref because entries stay in the list after a bot is
        // gone.
        AddRacer(follower, [bot = Ref<IRacer>(bot, dynamic_cast<const Object*>(bot))](bool on) {
            if (bot) bot->ShowCrown(on);
        });
    }
    // The place is right from the start, before the first late tick: the catch-up reads it.
    _numberPlayer = CurrentPlace();
}

// May be called repeatedly: it fetches the spline and lists the player only while either is
// missing. False means there is no spline to measure on, and callers fall back or give up.
bool NumberInRace::EnsureStandings() {
    if (!spline)
        if (Level* level = Level::Instance()) spline = Ref<engine::Spline>(level->Spline());
    if (!spline) return false;
    bool listed = std::any_of(allPlayers.begin(), allPlayers.end(),
                              [this](const Entry& e) { return e.follower == playerSpline; });
    if (!listed && playerSpline) {
        Crown crown;
        if (auto* player = playerSpline->gameObject()->GetComponent<PlayerController>())
            crown = [player = Ref<PlayerController>(player)](bool on) {
                if (!player) return;
                if (on)
                    player->ActivateCrown();
                else
                    player->DeactivateCrown();
            };
        // Goes in front even if AddRacer ran first, so the player wins ties. This shifts the
        // indices of the other entries, which is why rankings are rebuilt rather than kept.
        allPlayers.insert(allPlayers.begin(), {playerSpline, std::move(crown), 0.0});
    }
    return true;
}

double NumberInRace::GetPercent(const engine::SplineFollower& follower) const {
    return spline ? spline->Project(follower.transform()->position()) : 0.0;
}

void NumberInRace::UpdatePercents() {
    for (Entry& e : allPlayers)
        if (e.follower) e.percent = GetPercent(*e.follower);
}

// Returns a reference to the member buffer, so the next call overwrites an earlier result.
// Progress must be fresh: call UpdatePercents first.
const std::vector<size_t>& NumberInRace::Ranking() {
    std::vector<size_t>& ranking = ranking_;
    ranking.clear();
    for (size_t i = 0; i < allPlayers.size(); ++i) {
        const Entry& e = allPlayers[i];
        // The player stays ranked even while its object is inactive; an inactive bot drops out but
        // keeps its entry.
        if (e.follower && (e.follower == playerSpline || e.follower->gameObject()->activeInHierarchy()))
            ranking.push_back(i);
    }
    // Stable by insertion: no buffer to allocate, and the standings change little from frame to frame.
    auto ahead = [this](size_t a, size_t b) { return allPlayers[a].percent > allPlayers[b].percent; };
    // With progress 0.3, 0.5, 0.5 the indices 0, 1, 2 end as 1, 2, 0: the strict comparison never
    // swaps equals.
    for (size_t k = 1; k < ranking.size(); ++k)
        for (size_t j = k; j > 0 && ahead(ranking[j], ranking[j - 1]); --j)
            std::swap(ranking[j], ranking[j - 1]);
    return ranking;
}

// Falls back to 1 when the player is not in the ranking.
int NumberInRace::PlayerPlace(const std::vector<size_t>& ranking) const {
    for (size_t i = 0; i < ranking.size(); ++i)
        if (allPlayers[ranking[i]].follower == playerSpline) return static_cast<int>(i) + 1;
    return 1;
}

void NumberInRace::LateUpdate() {
    if (!spline) return;
    // The first arrival switches off the late ticks, but this one still runs to its end, so the
    // label and crowns show the standings of that moment.
    if (Finish::InstanceIsNotNull() && Finish::Instance()->numberOnFinish > 0) SetEnabled(false);
    UpdatePercents();
    const std::vector<size_t>& ranking = Ranking();
    const int place = PlayerPlace(ranking);
    if (numberInRaceText) numberInRaceText->SetText(std::to_string(place));
    // Every listed racer is told on or off each tick, so a leader who is overtaken or goes
    // inactive loses the crown without any record of the previous holder.
    for (size_t i = 0; i < allPlayers.size(); ++i)
        if (allPlayers[i].crown) allPlayers[i].crown(!ranking.empty() && ranking.front() == i);
    _numberPlayer = place;
}

int NumberInRace::CurrentPlace() {
    if (!EnsureStandings()) return 1;
    UpdatePercents();
    return PlayerPlace(Ranking());
}

// Measures again instead of using the last live place, since the late ticks may have stopped at
// the first arrival while racers moved on.
void NumberInRace::SetFinishNumberInRace(EndGameStatus) {
    if (!EnsureStandings()) return;
    const int place = CurrentPlace();
    for (auto& label : FinishNumberInRaceText)
        if (label) label->SetText(FinalPlaceText(place));
}

std::string NumberInRace::OrdinalKey(int place) {
    const int lastTwo = place % 100;
    // 11 to 13 break the last-digit rule, in every hundred: 12 and 112 take "th", while 22 takes
    // "nd".
    if (lastTwo >= 11 && lastTwo <= 13) return "place.th";
    switch (place % 10) {
        case 1:
            return "place.st";
        case 2:
            return "place.nd";
        case 3:
            return "place.rd";
        default:
            return "place.th";
    }
}

std::string NumberInRace::FinalPlaceText(int place) {
    const std::string key = OrdinalKey(place);
    std::string text =
        LanguageManager::InstanceIsNotNull() ? LanguageManager::Instance()->GetValue(key) : key;
    if (text == key) {  // no language has the key: English
        static const std::map<std::string, std::string, std::less<>> english = {{"place.st", "#-ST PLACE"},
                                                                                {"place.nd", "#-ND PLACE"},
                                                                                {"place.rd", "#-RD PLACE"},
                                                                                {"place.th", "#-TH PLACE"}};
        // Cannot throw: the map holds all four keys OrdinalKey returns.
        text = english.at(key);
    }
    const std::string number = std::to_string(place);
    // For place 3, "#-RD PLACE" becomes "3-RD PLACE"; a translation without the mark gets the
    // number in front.
    if (auto hash = text.find('#'); hash != std::string::npos)
        text.replace(hash, 1, number);
    else
        text = number + text;
    return text;
}

}  // namespace game
