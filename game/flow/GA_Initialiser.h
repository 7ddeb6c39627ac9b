/*
 * Initializes analytics from the singleton's Start.
 */
#pragma once
#include "game/flow/Analytics.h"
#include "game/foundation/Singleton.h"

namespace game {

class GA_Initialiser : public Singleton<GA_Initialiser> {
public:
    void Start() override { Analytics::Initialize(); }
};

}  // namespace game
