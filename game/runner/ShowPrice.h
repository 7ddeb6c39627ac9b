#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/runner/TransportStatsView.h"

namespace game {

// A price over a transport's sign (a world label): on its first frame the label shows the
// price of the stats view.
class ShowPrice : public engine::Component {
public:
    Ref<TransportStatsView> transportStatsView;
    Ref<TextLabel> tmp;

    void Start() override {
        if (tmp && transportStatsView) tmp->SetText(std::to_string(transportStatsView->Price()));
    }
};

}  // namespace game
