#pragma once

namespace game::MatEditor {

// When a setter applies its materials by itself: when created, on its first frame, or only when told.
enum class InitializeMode { OnCreate = 0, OnFirstFrame = 1, Script = 2 };

}  // namespace game::MatEditor
