#pragma once

namespace game {

// The level items the cash economy owns: bills, cash gates and cash holders.
void RegisterCashItems();

}  // namespace game
