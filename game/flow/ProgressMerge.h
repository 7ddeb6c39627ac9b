#pragma once
// How two games sharing one settings file put their progress together at a save
// (engine/io/PrefsMerge.h): coins earned and spent and improvement levels bought as differences,
// so both games' count; the level counter as the larger, as it only grows; the other settings as
// last written. Overrides set their values outright (PrefsValue::SetAbsolute).
#include "engine/io/PrefsMerge.h"

namespace game {

engine::PrefsMerge ProgressMergeRules();

}  // namespace game
