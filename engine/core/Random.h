#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The engine's one generator (xoshiro128**), seedable so a headless run repeats exactly.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // Integers: min included, max excluded (returns min when max <= min).
    static int Range(int min, int max);
    // Floats: both ends included.
    static float Range(float min, float max);
    // In [0, 1], both ends included.
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();

private:
    static std::uint32_t Next();
    static inline std::uint32_t s_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x3C6EF372u};
};

}  // namespace engine
