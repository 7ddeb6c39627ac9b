#pragma once

namespace game {

// The level items the runner owns: transport gates and the road bands where off-track sections end.
void RegisterRunnerItems();

}  // namespace game
