/*
 * Works out what a run pays and what improvements cost, from a table and a few factors that Apply
 * can override. The sums are done in double and brought back to int by one clamp, so high levels
 * or bill counts saturate instead of overflowing. Apply checks each value by itself, so one bad
 * key does not undo the others.
 */
#include "game/config/CoinsConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "game/content/ConfigReader.h"

namespace game {

namespace {

constexpr double kMaxInt = std::numeric_limits<int>::max();

int ClampToInt(double v) {
    // The negated test sends NaN to 0 too, as when a price of 0 meets a growth that has become
    // infinite.
    if (!(v > 0.0)) return 0;
    return v >= kMaxInt ? std::numeric_limits<int>::max() : static_cast<int>(std::lround(v));
}

}  // namespace

int CoinsConfig::PlaceBonusFor(int place) const {
    if (PlaceBonus.empty()) return 0;
    const size_t index = static_cast<size_t>(std::max(place, 1) - 1);
    // Place 7 with the default four entries gives index 6, held to 3, so 10 coins.
    return PlaceBonus[std::min(index, PlaceBonus.size() - 1)];
}

int CoinsConfig::PriceAt(bool isFirst, int level) const {
    const double base = isFirst ? Improvement0Price : Improvement1Price;
    // With a growth of 1.5, level 2 costs 10 * 2.25 = 22.5, rounded to 23.
    return ClampToInt(base * std::pow(static_cast<double>(PriceGrowth), std::max(level, 0)));
}

int CoinsConfig::StartBills(int level) const {
    return ClampToInt(static_cast<double>(StartBillsPerLevel) * std::max(level, 0));
}

int CoinsConfig::Reward(std::int64_t bills, int place, int level) const {
    const double base = static_cast<double>(std::max<std::int64_t>(bills, 0)) + PlaceBonusFor(place);
    // 100 bills, second place and level 3 with the defaults: (100 + 30) * 1.3 = 169.
    return ClampToInt(base * (1.0 + static_cast<double>(RewardBonusPerLevel) * std::max(level, 0)));
}

void CoinsConfig::Apply(const nlohmann::json& config, const std::string& file) {
    if (config.is_null()) return;
    ConfigReader r(config, file);
    auto nonNegative = [&](const char* key, auto& field) {
        auto value = field;
        r.Read(key, value);
        if (value >= 0)
            field = value;
        else
            engine::Debug::LogError(file + ": " + key + ": must be 0 or more, got " + std::to_string(value) +
                                    "; keeping " + std::to_string(field));
    };
    if (auto it = config.find("PlaceBonus"); it != config.end()) {
        r.Skip("PlaceBonus");
        std::vector<int> table;
        bool good = it->is_array() && !it->empty();
        if (good)
            for (auto& v : *it) {
                // The type test must come first, since the range tests read the value as an
                // integer; they use 64 bits so a number too big for int is caught before it is
                // narrowed.
                if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
                    v.get<std::int64_t>() > std::numeric_limits<int>::max()) {
                    good = false;
                    break;
                }
                table.push_back(v.get<int>());
            }
        if (good)
            PlaceBonus = std::move(table);
        else
            engine::Debug::LogError(file +
                                    ": PlaceBonus: must be a list of whole numbers from 0, one per place; "
                                    "keeping the default");
    }
    nonNegative("StartBillsPerLevel", StartBillsPerLevel);
    nonNegative("RewardBonusPerLevel", RewardBonusPerLevel);
    nonNegative("Improvement0Price", Improvement0Price);
    nonNegative("Improvement1Price", Improvement1Price);
    nonNegative("PriceGrowth", PriceGrowth);
    r.Finish();
}

}  // namespace game
