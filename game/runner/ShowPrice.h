#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/runner/TransportStatsView.h"

namespace game {

// A price over a transport's sign (a world label): on its first frame the label shows the
// price of the stats view.
// A gate sign's caption: the vehicle's name and the bills it takes, "CAR 25+".
class ShowPrice : public engine::Component {
public:
    Ref<TransportStatsView> transportStatsView;
    Ref<TextLabel> tmp;
    std::string vehicleName;

    static std::string Text(const std::string& vehicle, int price) {
        std::string text = vehicle;
        text += " ";
        text += std::to_string(price);
        text += "+";
        return text;
    }
    void Start() override {
        if (tmp && transportStatsView) tmp->SetText(Text(vehicleName, transportStatsView->Price()));
    }
};

}  // namespace game
