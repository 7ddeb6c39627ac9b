#pragma once
// A caption over a point of the world (a gate's "+5", a price), readable on a busy picture: bold
// white text over a soft shadow, shown by a WorldLabel that keeps it over its anchor.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game::WorldCaption {

// The caption's front label, `fontSize` canvas pixels at the label's reference distance.
TextLabel* Create(Ref<Transform> anchor, Vector3 offset, const std::string& text, float fontSize,
                  Color color = Color::white);

// A caption on a dark plate `chars` characters wide, with a bill at its left: a price that reads
// on every sky and ground ("CAR 25+").
TextLabel* CreatePriceSign(Ref<Transform> anchor, Vector3 offset, const std::string& text, int chars,
                           float fontSize);

}  // namespace game::WorldCaption
