#pragma once
// The five menus of a run, for code that opens them by class.
#include "game/flow/EndGameLoseMenu.h"
#include "game/flow/EndGameWinMenu.h"
#include "game/flow/GameplayMenu.h"
#include "game/flow/ReviveMenu.h"
#include "game/flow/StartGameMenu.h"
