#pragma once
#include <vector>

namespace engine {

// One key of an AnimationCurve: the value at a time and the slopes (value per second) on the way
// in and on the way out. An infinite slope holds the key's value until the next key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A value over time through keys joined by cubic Hermite segments: between two keys the curve
// leaves the first with its out slope and meets the second with its in slope. Before the first key
// it keeps the first value, after the last the last value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time (a key at the time of another replaces it).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    void AddKey(Keyframe key);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    // The time of the last key; 0 without keys.
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
