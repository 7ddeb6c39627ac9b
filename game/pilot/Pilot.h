#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/pilot/PilotHand.h"
#include "game/pilot/PilotPolicy.h"
#include "game/pilot/TrackMap.h"

namespace engine {
class RectTransform;
class Spline;
}  // namespace engine

namespace game {

class SplineSidesMoving;

class SplineVehicle;

// Plays the game with a synthetic finger: taps the start, revive and end menus' buttons (on a win
// the double, then continue) and steers the runner and the car by dragging, toward the line its
// policy picks. It never calls a handler: what it does goes through the touch queue and the
// pointer, like a hand. One per scene.
class Pilot : public engine::Component {
public:
    // Sideways units per second the finger gives at most.
    static constexpr float kSteerSpeed = 9.0f;
    // Frames between two plans of the line.
    static constexpr int kPlanEvery = 4;
    // Frames a button shows before the pilot taps it, and the pause after a tap.
    static constexpr int kTapAfter = 30;
    static constexpr int kTapPause = 45;
    // The buttons the pilot taps, the first showing one first.
    static const std::vector<const char*>& Buttons();

    std::unique_ptr<PilotPolicy> policy;

    void Start() override;
    void LateUpdate() override;

private:
    // The runner or the car when it is current and can be steered; else null.
    SplineVehicle* SteeredVehicle() const;
    void Steer(SplineVehicle& vehicle);
    // The bots on the track, measured along `track`, into `rivals`. The bots are looked up once,
    // at the first plan of the race (they are all placed by then), not in every plan's walk of
    // the scene.
    void Rivals(const engine::Spline& track, std::vector<PilotRival>& rivals);
    void TapMenus();

    PilotHand hand_;
    std::vector<Ref<engine::RectTransform>> buttons_;
    std::optional<TrackMap> map_;
    PilotView view_;
    std::vector<Ref<SplineSidesMoving>> bots_;
    bool botsFound_ = false;
    bool raceStarted_ = false;
    float target_ = 0.0f;
    int frame_ = 0;
    int shownFor_ = 0;
    int pause_ = 0;
    bool tapping_ = false;
};

}  // namespace game
