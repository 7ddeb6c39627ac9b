#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/rx/Observable.h"
#include "game/runner/TransportInGate.h"
#include "game/runner/WaterEntry.h"

namespace game {

// A transport gate across the track: a racer running through is handed the transport of the band
// its money falls in. Band i serves money from moneyCount[i - 1] (0 for the first) up to below
// moneyCount[i]; the last band also serves everything above. Nothing is paid at the gate. Each
// racer is handed at most one transport per passage: a contact latches that racer for 30 frames.
class Gate : public engine::MonoBehaviour {
public:
    static constexpr int kLatchFrames = 30;

    std::string playerTag = "Player";
    std::string botTag = "Bot";
    std::vector<TransportInGate> transports;
    std::vector<float> moneyCount;
    // The water entry point: where a racer taking a boat leaves the track, and its heading.
    Ref<Transform> boatPoint;
    // The side of the water; passed on to the player's vehicle switcher.
    bool isLeftSide = true;

    // The band that serves `money`, or -1 when the gate has no bands.
    int BandFor(double money) const;
    // Whether `racer` touched the gate less than kLatchFrames frames ago.
    bool IsLatched(const GameObject* racer) const;
    bool playerTouchGate() const;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    struct Latch {
        Ref<GameObject> racer;
        engine::Subscription timer;
    };
    void LatchRacer(GameObject* racer);
    void Unlatch(const Ref<GameObject>& racer);
    WaterEntry Entry() const;

    std::vector<Latch> latches_;
};

}  // namespace game
