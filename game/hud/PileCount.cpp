/*
 * Polls the carried bills every frame and writes the label only when the count changes; starting
 * from -1 lets a zero show too.
 */
#include "game/hud/PileCount.h"

#include <string>

#include "game/flow/LevelManager.h"

namespace game {

void PileCount::Update() {
    const LevelManager* levels = LevelManager::InstanceIsNotNull() ? LevelManager::Instance() : nullptr;
    const std::int64_t bills = levels && levels->billsCarried ? levels->billsCarried() : 0;
    if (bills == shown_ || !text) return;
    shown_ = bills;
    text->SetText(std::to_string(bills));
}

}  // namespace game
