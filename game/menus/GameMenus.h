#pragma once
// The five menus of a run, for code that opens them by class.
#include "game/menus/EndGameLoseMenu.h"
#include "game/menus/EndGameWinMenu.h"
#include "game/menus/GameplayMenu.h"
#include "game/menus/ReviveMenu.h"
#include "game/menus/StartGameMenu.h"
