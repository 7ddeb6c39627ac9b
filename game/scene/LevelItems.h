#pragma once

namespace game {

// Registers the level item types of every subsystem, once; call it before reading a level.
void RegisterLevelItems();

}  // namespace game
