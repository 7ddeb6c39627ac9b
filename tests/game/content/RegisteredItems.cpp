#include "game/scene/LevelItems.h"

// Level files name item types that the subsystems register; these tests read them as the game does.
static const bool kItemsRegistered = (game::RegisterLevelItems(), true);
