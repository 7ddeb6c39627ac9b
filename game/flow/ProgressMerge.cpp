/*
 * Builds the merge rules from the key constants that the managers declare, so the rules and the
 * stored settings cannot drift apart over a key's spelling.
 */
#include "game/flow/ProgressMerge.h"

#include "game/flow/CoinsManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PurchasesManager.h"

namespace game {

engine::PrefsMerge ProgressMergeRules() {
    using Rule = engine::PrefsMerge::Rule;
    engine::PrefsMerge rules;
    rules.SetRule(CoinsManager::kStoredKey, Rule::Difference);
    for (const char* key : PurchasesManager::kLevelKeys) rules.SetRule(key, Rule::Difference);
    rules.SetRule(LevelManager::kCounterKey, Rule::Larger);
    return rules;
}

}  // namespace game
