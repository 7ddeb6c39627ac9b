#pragma once
#include "game/config/ProgressBounds.h"
#include "game/foundation/PrefsValue.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/ValueObservable.h"

namespace game {

class CoinsConfig;

// The levels of the two improvements, stored, and the price of the next level of each, which
// follows its level by the configuration's price growth.
class PurchasesManager : public Singleton<PurchasesManager> {
public:
    static constexpr const char* kLevelKeys[2] = {"Improvement0Level", "Improvement1Level"};
    PrefsValue<int> Improvement0Level{kLevelKeys[0], 0, 0, ProgressBounds::kMaxImprovementLevel};
    PrefsValue<int> Improvement1Level{kLevelKeys[1], 0, 0, ProgressBounds::kMaxImprovementLevel};
    ValueObservable<int> Improvement0Price{10};
    ValueObservable<int> Improvement1Price{10};

    PrefsValue<int>& Level(bool isFirst) { return isFirst ? Improvement0Level : Improvement1Level; }
    ValueObservable<int>& Price(bool isFirst) { return isFirst ? Improvement0Price : Improvement1Price; }

    // The scene's manager, or null without a word when it has none (a scene made for a test).
    static PurchasesManager* Find();
    // The configuration of the scene's GameManager, or the defaults without one.
    static const CoinsConfig& Config();

    // Applies the improvement overrides of the configuration.
    void Start() override;

protected:
    void AwakeSingletone() override;

private:
    void UpdatePrices();
};

}  // namespace game
