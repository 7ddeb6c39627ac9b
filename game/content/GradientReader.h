#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/render/Gradient.h"

namespace game {

// A gradient as content files write it: [{"color": "#rrggbb", "time": 0..1}, ...], at least one key.
// Nothing for anything else.
std::optional<engine::Gradient> ParseGradient(const nlohmann::json& keys);

}  // namespace game
