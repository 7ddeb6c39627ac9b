#pragma once
#include "engine/core/Component.h"
#include "game/config/Transport.h"
#include "game/foundation/Game.h"

namespace game {

// On a vehicle object or a gate's sign: the transport it stands for and the price it shows.
class TransportStatsView : public engine::Component {
public:
    Transport transport;

    int Price() const { return price; }
    // Changes the price shown here, not the transport's.
    void ChangePrice(int newPrice) { price = newPrice; }

    void Awake() override { price = transport.price; }

private:
    int price = 0;
};

}  // namespace game
