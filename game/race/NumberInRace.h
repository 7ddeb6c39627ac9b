#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Game.h"

namespace game {

// The standings: every racer projected onto the level's spline, the furthest first. Shows the
// player's live place, crowns the leader, and writes the final place on the end screens.
class NumberInRace : public engine::MonoBehaviour {
public:
    // Shows or hides a racer's crown.
    using Crown = std::function<void(bool)>;
    struct Entry {
        Ref<engine::SplineFollower> follower;
        Crown crown;
        double percent = 0.0;
    };

    Ref<engine::SplineFollower> playerSpline;
    Ref<TextLabel> numberInRaceText;
    // The final place, on each end screen.
    std::vector<Ref<TextLabel>> FinishNumberInRaceText;
    // Insertion order: the player first, then the bots in spawn order. Entries are kept when a
    // racer drops out; only racers whose object is active are ranked.
    std::vector<Entry> allPlayers;
    Ref<engine::Spline> spline;

    int NumberPlayer() const { return _numberPlayer; }

    // A racer after the player, in spawn order; it may be added before the race starts. The race
    // start adds every bot of the scene not added yet.
    void AddRacer(engine::SplineFollower* follower, Crown crown);
    // Race start: the live label shows, the bots join and the standings run.
    void Init();
    double GetPercent(const engine::SplineFollower& follower) const;
    void UpdatePercents();
    // The player's place at this moment (the standings' spline, or the level's before the start).
    int CurrentPlace();
    // End of the level, won or lost.
    void SetFinishNumberInRace(EndGameStatus status);

    // "place.st", "place.nd", "place.rd" or "place.th": the English ordinal's suffix.
    static std::string OrdinalKey(int place);
    // The final place in the current language, e.g. "22-ND PLACE".
    static std::string FinalPlaceText(int place);

    void Start() override;
    void LateUpdate() override;

private:
    // Indices of the ranked racers, the leader first; equal progress keeps insertion order.
    const std::vector<size_t>& Ranking();
    int PlayerPlace(const std::vector<size_t>& ranking) const;
    // Before the start the level's spline stands in, with the player at its start.
    bool EnsureStandings();

    int _numberPlayer = 1;
    std::vector<size_t> ranking_;  // what Ranking() returns, kept for its storage
};

}  // namespace game
