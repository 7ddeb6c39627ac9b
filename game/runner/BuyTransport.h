#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/runner/TransportStatsView.h"

namespace game {

// Marks a sign as the offer of a transport; it has no behaviour of its own.
class BuyTransport : public engine::Component {
public:
    Ref<TransportStatsView> statsTransport;
};

}  // namespace game
