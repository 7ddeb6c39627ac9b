/*
 * Keeps each improvement's price in step with its level: a level change runs UpdatePrices, which
 * works out both prices again from the configuration. AwakeSingletone subscribes before Start
 * applies the overrides, so an overridden level is priced too.
 */
#include "game/flow/PurchasesManager.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/config/CoinsConfig.h"
#include "game/flow/GameManager.h"

namespace game {

PurchasesManager* PurchasesManager::Find() {
    if (InstanceIsNotNull()) return Instance();
    // HasCurrent() is tested first, so Current() is reached only when there is an engine.
    if (!Engine::HasCurrent() || !Engine::Current().world().FindObjectOfType<PurchasesManager>())
        return nullptr;
    return Instance();
}

const CoinsConfig& PurchasesManager::Config() {
    static const CoinsConfig defaults;
    if (GameManager::InstanceIsNotNull() && GameManager::Instance()->coinsConfig)
        return *GameManager::Instance()->coinsConfig;
    return defaults;
}

void PurchasesManager::AwakeSingletone() {
    // Both prices start at 10 whatever the stored levels are, so they are computed once before any
    // change arrives.
    UpdatePrices();
    Improvement0Level.GetObservable().Subscribe({this, &PurchasesManager::UpdatePrices});
    Improvement1Level.GetObservable().Subscribe({this, &PurchasesManager::UpdatePrices});
}

void PurchasesManager::Start() {
    const auto& overrides = *GameManager::Instance()->overridesInstaller;
    if (!overrides.Enable) return;
    // -1 keeps the stored level; 0 is a real override.
    if (overrides.Improvement0Level != -1) Improvement0Level.SetValue(overrides.Improvement0Level);
    if (overrides.Improvement1Level != -1) Improvement1Level.SetValue(overrides.Improvement1Level);
}

void PurchasesManager::UpdatePrices() {
    const CoinsConfig& config = Config();
    for (bool isFirst : {true, false}) {
        const int price = config.PriceAt(isFirst, Level(isFirst).Value());
        if (Price(isFirst).Value() != price) Price(isFirst).SetValue(price);
    }
}

}  // namespace game
