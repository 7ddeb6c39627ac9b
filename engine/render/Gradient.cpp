/*
 * Keeps colour keys clamped and sorted, with at least one present, so Evaluate can read both ends
 * unchecked and scan for the segment between.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

void Gradient::SetKeys(std::vector<Key> keys) {
    if (keys.empty()) keys.push_back({Color::white, 0.0f});
    for (Key& k : keys) k.time = Mathf::Clamp01(k.time);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (keys.size() > static_cast<size_t>(kMaxKeys)) {
        Debug::LogWarning("Gradient: " + std::to_string(keys.size()) + " colour keys given, the first " +
                          std::to_string(kMaxKeys) + " are kept");
        // Runs after the sort, so the keys dropped are those with the latest times, not the last
        // ones passed in.
        keys.resize(kMaxKeys);
    }
    keys_ = std::move(keys);
}

Color Gradient::Evaluate(float time) const {
    if (time <= keys_.front().time) return keys_.front().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        if (time <= keys_[i].time) {
            const Key& a = keys_[i - 1];
            const Key& b = keys_[i];
            float span = b.time - a.time;
            // Keys at 0.2 and 0.6 read at 0.3 blend by 0.1 / 0.4 = 0.25.
            return Color::Lerp(a.color, b.color, span > 0.0f ? (time - a.time) / span : 1.0f);
        }
    }
    return keys_.back().color;
}

}  // namespace engine
