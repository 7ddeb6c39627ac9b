/*
 * While the player is first, Update works out a point behind the player and has a bot placed
 * there, high above the track. ChangePositionBot picks one eligible bot at random, and
 * ChangePositionByIndex puts it on its flyer with a small pile of bills. A tween then lowers the
 * bot while a timer of the same length ends the flight and restores it. The spawner's
 * isChangedPositonBot is set from the drop until that landing, and nothing is dropped before
 * OnStartGame has set isStart.
 */
#include "game/catchup/BotTeleport.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tween.h"
#include "game/bots/BotSpawner.h"
#include "game/bots/InteractionController.h"
#include "game/bots/VehicleSetter.h"
#include "game/catchup/BotTeleportCash.h"
#include "game/content/ConfigReader.h"
#include "game/flow/Level.h"
#include "game/foundation/EventManager.h"
#include "game/race/FinishPlayer.h"
#include "game/race/NumberInRace.h"
#include "game/runner/VehicleSpawner.h"

namespace game {
namespace {

// The pile's place on the flyer.
const Vector3 kPileAt{0.02f, 0.55f, -2.5f};

// Does nothing for a bot without an InteractionController, which Eligible also accepts.
void SetHittable(VehicleSetter& bot, bool value) {
    if (auto* hit = bot.gameObject()->GetComponent<InteractionController>()) hit->SetActive(value);
}

}  // namespace

void BotTeleport::ApplyConfig(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_object()) return;
    ConfigReader r(doc, file);
    for (auto [key, field] :
         {std::pair{"machineUseTime", &_machineUseTime}, std::pair{"newPosition", &_newPosition}}) {
        float value = *field;
        r.Read(key, value);
        // NaN fails the first test and infinity the second, so neither reaches the field.
        if (value > 0.0f && std::isfinite(value))
            *field = value;
        else
            Debug::LogError(file + ": \"" + key + "\" should be positive; the default is kept");
    }
    r.Finish();
}

void BotTeleport::Start() {
    _vehicleSpawner = Ref(gameObject()->GetComponent<VehicleSpawner>());
    EventManager::OnStartGame.Subscribe(Action<>::Tied(this, [this] { isStart = true; }), 0);
}

// ChangePositionByIndex uses the follower without a null check and relies on this test having
// required one.
bool BotTeleport::Eligible(const VehicleSetter& bot) {
    const auto* hit = bot.gameObject()->GetComponent<InteractionController>();
    const engine::SplineFollower* follower = bot.SplineFollowerBot();
    return bot.gameObject()->activeInHierarchy() && !bot.IsOutRoad() && !bot.IsFinished() &&
           !bot.IsTimerTransportOut() && !(hit && hit->HitTaken()) && follower && follower->enabled();
}

void BotTeleport::Update() {
    if (auto* finish = gameObject()->GetComponent<FinishPlayer>(); finish && finish->isFinished()) {
        SetEnabled(false);  // the player is lining up at the finish
        return;
    }
    if (!isStart || !_numberInRace || _numberInRace->NumberPlayer() != 1 || !_botSpawner) return;
    if (!_vehicleSpawner || !_vehicleSpawner->IsTruck() || _botSpawner->IsChangedPositionBot()) return;
    Level* level = Level::Instance();
    engine::Spline* spline = level ? level->Spline() : nullptr;
    if (!spline) return;
    const double p = spline->Project(transform()->position());
    if (p > kLastStretch) return;
    // CalculateLength turns the spline fraction p into world units. With the default of 20, a
    // player 50 units along gives 30, while one at 15 gives -5 and no drop.
    const float position = spline->CalculateLength(0.0, p) - _newPosition;
    if (position < 0.0f) return;  // not behind the start line
    ChangePositionBot(position, _machineUseTime);
}

void BotTeleport::ChangePositionBot(float position, float machineUseTime) {
    std::vector<int> eligible;
    const auto& bots = _botSpawner->Bots();
    const int count = std::min(_botSpawner->count, static_cast<int>(bots.size()));
    for (int i = 0; i < count; ++i)
        if (bots[static_cast<size_t>(i)] && Eligible(*bots[static_cast<size_t>(i)])) eligible.push_back(i);
    if (eligible.empty()) return;
    // The random number is a place in eligible, not a bot index: if bots 0, 2 and 3 qualify,
    // drawing 1 picks bot 2.
    ChangePositionByIndex(position, machineUseTime,
                          eligible[static_cast<size_t>(Random::Range(0, static_cast<int>(eligible.size())))]);
}

void BotTeleport::ChangePositionByIndex(float position, float machineUseTime, int indexBot) {
    VehicleSetter* b = _botSpawner->bots.at(static_cast<size_t>(indexBot)).get();
    engine::SplineFollower* follower = b->SplineFollowerBot();
    follower->SetDistance(position);
    b->BoostBot(true);
    b->EnableNewTransport(VehicleSetter::kFlyer);
    if (b->Follow()) b->Follow()->Driving();
    follower->followSpeed = kDropSpeed;
    const int side = Random::Range(-kMaxSide, kMaxSide + 1);
    // The upper bound of Range is exclusive, so side is -1, 0 or 1. The height equals the tween's
    // starting value, so the glide begins without a jump.
    b->ChangeOffset({static_cast<float>(side), kDropHeight});
    SetHittable(*b, false);
    _botSpawner->_currentBot = Ref(b);

    // Template returns by value, so the conditional yields a temporary; binding it to a const
    // reference keeps it alive until the function ends.
    const Prefab& pileTemplate =
        _botSpawner->_teleportCash ? _botSpawner->_teleportCash : BotTeleportCash::Template();
    GameObject* pileObject = Object::Instantiate(pileTemplate, b->transform());
    pileObject->transform()->SetLocalPosition(kPileAt);
    pileObject->transform()->SetLocalRotation(Quat::identity);
    auto pile = Ref(pileObject->GetComponent<BotTeleportCash>());
    if (pile) pile->Spend();

    // The glide down onto the track.
    auto bot = Ref(b);
    tween::Float(
        kDropHeight, 0.0f, machineUseTime,
        [bot](float y) {
            // Only the height is animated: the sideways offset is read back at each step and stays
            // as chosen until the landing sets it to 0.
            if (bot && bot->SplineFollowerBot())
                bot->ChangeOffset({bot->SplineFollowerBot()->motionOffset().x, y});
        },
        b);

    landing_.Dispose();
    // Runs for machineUseTime, like the tween. The bot and its pile may be gone by then, so each
    // is tested before use, and the spawner's flag is cleared even if the bot no longer exists.
    landing_ = Observable::Timer(machineUseTime)
                   .TakeUntilDisable(_botSpawner->gameObject())
                   .Subscribe([this, bot, pile, pileObject = Ref(pileObject)] {
                       if (pile) pile->StopSpend();
                       if (pileObject) Object::Destroy(pileObject.get());
                       if (bot) {
                           bot->ChangeOffset({0.0f, 0.0f});
                           bot->BoostBot(false);
                           bot->EnableTrack();
                           // A bot that reached the finish on its flyer stays out of reach.
                           if (!bot->IsFinished()) SetHittable(*bot, true);
                       }
                       if (_botSpawner) _botSpawner->isChangedPositonBot = false;
                   });
    _botSpawner->isChangedPositonBot = true;
}

}  // namespace game
