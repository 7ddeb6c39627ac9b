#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Colour keys along 0..1, blended linearly; before the first key and after the last the end
// colours hold.
class Gradient {
public:
    struct Key {
        Color color;
        float time = 0.0f;
    };

    Gradient() : Gradient(Color::white, Color::white) {}
    Gradient(Color start, Color end) { SetKeys({{start, 0.0f}, {end, 1.0f}}); }

    // Sorted by time (ties keep their order); at most kMaxKeys are kept, an empty list reads white.
    void SetKeys(std::vector<Key> keys);
    const std::vector<Key>& keys() const { return keys_; }
    Color Evaluate(float time) const;

    static constexpr int kMaxKeys = 8;

private:
    std::vector<Key> keys_;
};

}  // namespace engine
