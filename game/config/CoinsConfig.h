#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// What a run pays and what the two improvements cost and do (content/config/coins.json).
class CoinsConfig {
public:
    // Coins for finishing first, second, ...; a place past the table takes its last entry.
    std::vector<int> PlaceBonus{50, 30, 20, 10};
    // Improvement 0: bills on the pile at the start, per level.
    int StartBillsPerLevel = 5;
    // Improvement 1: the share added to a run's reward, per level (0.1: +10 % a level).
    float RewardBonusPerLevel = 0.1f;
    // The price of an improvement at level 0, multiplied by PriceGrowth for every level bought.
    int Improvement0Price = 10;
    int Improvement1Price = 10;
    float PriceGrowth = 1.0f;

    // The place bonus of a place counted from 1 (a place below 1 counts as first).
    int PlaceBonusFor(int place) const;
    // The price of the next level of an improvement at `level`, at most the largest int.
    int PriceAt(bool isFirst, int level) const;
    // Bills on the pile at the start with improvement 0 at `level`.
    int StartBills(int level) const;
    // A won run's reward: the bills carried at the finish and the place bonus, raised by
    // improvement 1 at `level`; at most the largest int, never below 0.
    int Reward(std::int64_t bills, int place, int level) const;

    void Apply(const nlohmann::json& config, const std::string& file);
};

}  // namespace game
