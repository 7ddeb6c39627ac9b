/*
 * Chooses a transport by the racer's money when it enters the trigger and passes it to the
 * player's VehicleSpawner or to a bot's IGateBot. The racer is latched before its band is looked
 * up, so a further contact during the latch changes nothing. Each entry of latches_ holds the
 * timer that will remove it.
 */
#include "game/runner/Gate.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "game/cash/StackCash.h"
#include "game/runner/IGateBot.h"
#include "game/runner/VehicleSpawner.h"

namespace game {

// A threshold itself belongs to the next band: with moneyCount {10, 30}, 9 gives band 0, 10 gives
// band 1, and 50 gives band 1 as the last one. The thresholds must rise for this search to work.
int Gate::BandFor(double money) const {
    if (moneyCount.empty()) return -1;
    for (size_t i = 0; i < moneyCount.size(); ++i)
        if (static_cast<double>(moneyCount[i]) > money) return static_cast<int>(i);
    return static_cast<int>(moneyCount.size()) - 1;
}

bool Gate::IsLatched(const GameObject* racer) const {
    return std::any_of(latches_.begin(), latches_.end(),
                       [racer](const Latch& l) { return l.racer == racer; });
}

// True while the player's latch runs, which may end before or after the player leaves the trigger.
bool Gate::playerTouchGate() const {
    return std::any_of(latches_.begin(), latches_.end(),
                       [this](const Latch& l) { return l.racer && l.racer->CompareTag(playerTag); });
}

WaterEntry Gate::Entry() const {
    if (!boatPoint) return {transform()->position(), transform()->rotation()};
    return {boatPoint->position(), boatPoint->rotation()};
}

void Gate::OnTriggerEnter(engine::Collider& other) {
    GameObject* racer = other.gameObject();
    const bool player = racer->CompareTag(playerTag);
    if ((!player && !racer->CompareTag(botTag)) || IsLatched(racer)) return;
    LatchRacer(racer);
    auto* stack = racer->GetComponentInChildren<StackCash>();
    // A racer without a StackCash counts as having no money and gets the band that serves 0.
    int band = BandFor(stack ? static_cast<double>(stack->AmountMoney()) : 0.0);
    if (band < 0) return;
    if (band >= static_cast<int>(transports.size())) {
        Debug::LogError("Gate: band " + std::to_string(band) + " has no transport", this);
        return;
    }
    const Transport& transport = transports[static_cast<size_t>(band)].transport;
    if (player) {
        if (auto* spawner = racer->GetComponent<VehicleSpawner>())
            spawner->SetTransport(transport, Entry(), isLeftSide, false);
    } else if (auto* bot = racer->GetComponentInParent<IGateBot>()) {
        // A boat leaves from the entry point; a boat and a flyer both take its heading.
        if (transport.type == TransportType::Water || transport.type == TransportType::Fly)
            bot->SetBoatTarget(Entry());
        bot->ChangeState(transport);
    }
}

void Gate::LatchRacer(GameObject* racer) {
    // The timer runs for many frames and the racer may be destroyed meanwhile, so a Ref is
    // captured, not the raw pointer.
    Ref<GameObject> who(racer);
    // The latch ends with its timer, also when the gate is switched off meanwhile.
    auto timer = Observable::TimerFrame(kLatchFrames)
                     .TakeUntilDisable(gameObject())
                     .Subscribe([] {}, [this, who] { Unlatch(who); });
    latches_.push_back({who, timer});
}

void Gate::Unlatch(const Ref<GameObject>& racer) {
    // Entries whose racer no longer exists are dropped as well, whichever timer fires.
    std::erase_if(latches_, [&racer](const Latch& l) { return l.racer == racer || !l.racer; });
}

}  // namespace game
