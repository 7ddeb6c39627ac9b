/*
 * Each late frame does at most one thing with the finger: lift a tap, drag the runner or car, lift
 * a finger left down by steering, or press a menu button. Steering comes before menus, so buttons
 * are considered only while no vehicle can be steered. While steering, the state of the race is
 * gathered into one view, the policy turns it into a target offset every few frames, and each
 * frame drags a bounded step toward the last target. Start has to run first: it finds the buttons
 * and listens for the start of the race, without which nothing is steered.
 */
#include "game/pilot/Pilot.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/spline/Spline.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/SplineSidesMoving.h"
#include "game/cash/StackCash.h"
#include "game/config/RunnerConfig.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/EventManager.h"
#include "game/race/FinishPlayer.h"
#include "game/runner/PlayerController.h"
#include "game/runner/SplineVehicle.h"
#include "game/runner/VehicleSpawner.h"

namespace game {

namespace {
constexpr float kOnLine = 0.03f;  // closer than this to the line needs no drag
}

const std::vector<const char*>& Pilot::Buttons() {
    static const std::vector<const char*> names{"ReviveButton", "DoubleButton", "ContinueButton",
                                                "RetryButton", "TapToStartButton"};
    return names;
}

// Names are the outer loop, so buttons_ keeps the order of Buttons() whatever the scene's order;
// TapMenus relies on this to take DoubleButton before ContinueButton.
void Pilot::Start() {
    EventManager::OnStartGame.Subscribe(Action<>::Tied(this, [this] { raceStarted_ = true; }));
    for (const char* name : Buttons())
        for (Transform* root : Engine::Current().world().roots())
            for (auto* rect : root->gameObject()->GetComponentsInChildren<engine::RectTransform>(true))
                if (rect->gameObject()->name == name) buttons_.emplace_back(rect);
}

void Pilot::LateUpdate() {
    ++frame_;
    // A tap spans two frames: TapMenus presses, and the next frame lifts here before anything else
    // can move the finger. With a pause of 45 set now, counting resumes 45 frames later and the
    // next press comes 74 frames from now at the earliest.
    if (tapping_) {
        hand_.Release();
        tapping_ = false;
        pause_ = kTapPause;
        return;
    }
    if (pause_ > 0) --pause_;
    if (SplineVehicle* vehicle = SteeredVehicle()) {
        Steer(*vehicle);
        return;
    }
    // The lift takes this whole frame, so a button press never shares a frame with the end of a
    // drag.
    if (hand_.down()) {
        hand_.Release();
        return;
    }
    TapMenus();
}

SplineVehicle* Pilot::SteeredVehicle() const {
    if (!raceStarted_ || !policy || Time::timeScale() == 0.0f) return nullptr;
    if (auto* levels = LevelManager::Instance(); !levels || levels->isAlreadyEnd()) return nullptr;
    auto* player = PlayerController::Instance();
    if (!player) return nullptr;
    auto* spawner = player->gameObject()->GetComponent<VehicleSpawner>();
    auto* finish = player->gameObject()->GetComponent<FinishPlayer>();
    if (!spawner || spawner->isDrowned() || (finish && finish->isFinished())) return nullptr;
    auto* vehicle = dynamic_cast<SplineVehicle*>(spawner->currentTransport.get());
    if (!vehicle || !vehicle->isActiveAndEnabled() || vehicle->isStopMove) return nullptr;
    return vehicle;
}

// Call only with what SteeredVehicle returned this frame: its checks are why the player and
// spawner are used here without null tests.
void Pilot::Steer(SplineVehicle& vehicle) {
    Level* level = Level::Instance();
    auto* follower = PlayerController::Instance()->Follower();
    if (!level || !level->Spline() || !follower) return;
    // Read once and kept; view.map points into map_, so map_ must outlive each use of the view.
    if (!map_) map_ = TrackMap::Read(*level->Spline(), level->transform());
    GameObject* player = PlayerController::Instance()->gameObject();
    auto* spawner = player->GetComponent<VehicleSpawner>();
    auto* stack = player->GetComponent<StackCash>();

    PilotView& view = view_;  // kept from frame to frame, so its list of rivals allocates nothing
    view.s = level->Spline()->PercentToDistance(follower->percent());
    view.x = follower->motionOffset().x;
    view.speed = follower->followSpeed;
    view.border = vehicle.borderX;
    view.racerRadius = RunnerConfig::Shared().settings.racerRadius;
    view.steerSpeed = kSteerSpeed;
    view.pile = stack ? stack->AmountMoney() : 0;
    view.pileCap = stack ? stack->pileCap : 0;
    view.inCar = spawner->IsCar();
    view.track = spawner->track;
    view.map = &*map_;

    // A raised finger forces a plan out of turn, as target_ may be left from before steering broke
    // off. Between plans the position is fresh but target_ and the rivals are not.
    if (frame_ % kPlanEvery == 0 || !hand_.down()) {
        Rivals(*level->Spline(), view.rivals);
        std::optional<float> target = policy->Target(view);
        if (!target) {
            hand_.Release();
            return;
        }
        target_ = *target;
    }
    const float perPixel = vehicle.DragScale();
    if (perPixel <= 0.0f) return;
    float gap = target_ - view.x;
    float most = kSteerSpeed * Time::deltaTime();
    // At 60 frames a second the most is 9 / 60 = 0.15 units: a gap of 1.0 gives a step of 0.15, a
    // gap of 0.02 gives none. A zero step still goes to Drag, which keeps the finger down.
    float step = std::abs(gap) < kOnLine ? 0.0f : std::clamp(gap, -most, most);
    hand_.Drag(step / perPixel);
}

void Pilot::Rivals(const engine::Spline& track, std::vector<PilotRival>& rivals) {
    if (!botsFound_) {
        for (auto* bot : Engine::Current().world().FindObjectsOfType<SplineSidesMoving>())
            bots_.emplace_back(bot);
        botsFound_ = true;
    }
    rivals.clear();
    for (auto& bot : bots_) {
        if (!bot) continue;
        SplineFollower* follower = bot->splineFollower.get();
        auto* stack = bot->gameObject()->GetComponent<StackCash>();
        // Off the track (a boat, a flyer, out of the race) it cannot be run into.
        if (!follower || !follower->isActiveAndEnabled() || !stack) continue;
        // A bot that isn't following counts as standing still, so the policy's closing speed is
        // then the player's own.
        rivals.push_back({track.PercentToDistance(follower->percent()), follower->motionOffset().x,
                          follower->follow ? follower->followSpeed : 0.0f, stack->AmountMoney()});
    }
}

void Pilot::TapMenus() {
    if (pause_ > 0) return;
    engine::RectTransform* showing = nullptr;
    for (auto& button : buttons_)
        if (button && button->gameObject()->activeInHierarchy()) {
            showing = button.get();
            break;
        }
    if (!showing) {
        shownFor_ = 0;
        return;
    }
    // Counts frames with some button showing, not one in particular: a button replaced by another
    // without a gap passes its count on.
    if (++shownFor_ < kTapAfter) return;
    shownFor_ = 0;
    hand_.Press(showing->screenRect().center());
    tapping_ = true;
}

}  // namespace game
