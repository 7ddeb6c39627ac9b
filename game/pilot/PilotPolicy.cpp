#include "game/pilot/PilotPolicy.h"

#include "game/pilot/GreedyPolicy.h"

namespace game {

std::unique_ptr<PilotPolicy> PilotPolicy::Make(const std::string& name) {
    if (name == "greedy") return std::make_unique<GreedyPolicy>();
    if (name == "center") return std::make_unique<CenterPolicy>();
    return nullptr;
}

const std::vector<std::string>& PilotPolicy::Names() {
    static const std::vector<std::string> names{"greedy", "center"};
    return names;
}

}  // namespace game
