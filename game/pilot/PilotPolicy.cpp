/*
 * Builds pilot policies by name from one table, which also supplies the list of names, so the two
 * cannot disagree. Most entries are the same greedy planner with a different wish about
 * transports.
 */
#include "game/pilot/PilotPolicy.h"

#include <functional>
#include <utility>

#include "game/pilot/GreedyPolicy.h"

namespace game {

namespace {

using Factory = std::function<std::unique_ptr<PilotPolicy>()>;

std::unique_ptr<PilotPolicy> Greedy(GateWish wish) {
    return std::make_unique<GreedyPolicy>(wish);
}

// Built on first use and kept. A new policy needs only an entry here to be known to both Make and
// Names.
const std::vector<std::pair<std::string, Factory>>& Policies() {
    static const std::vector<std::pair<std::string, Factory>> policies{
        {"greedy", [] { return Greedy(GateWish::Any()); }},
        {"car", [] { return Greedy(GateWish::Ride(TransportType::Ground)); }},
        {"boat", [] { return Greedy(GateWish::Ride(TransportType::Water)); }},
        {"flyer", [] { return Greedy(GateWish::Ride(TransportType::Fly)); }},
        {"cautious", [] { return Greedy(GateWish::OnRoad()); }},
        {"center", [] { return std::make_unique<CenterPolicy>(); }},
    };
    return policies;
}

}  // namespace

std::unique_ptr<PilotPolicy> PilotPolicy::Make(const std::string& name) {
    for (auto& [known, make] : Policies())
        if (known == name) return make();
    // An unknown name gives null, and names must match exactly, case included.
    return nullptr;
}

const std::vector<std::string>& PilotPolicy::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& policy : Policies()) out.push_back(policy.first);
        return out;
    }();
    return names;
}

}  // namespace game
