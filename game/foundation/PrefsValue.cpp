/*
 * Brings a stored integer into its allowed range for the caller, leaving the setting itself as it
 * is.
 */
#include "game/foundation/PrefsValue.h"

#include <mutex>
#include <set>
#include <utility>

#include "engine/core/Debug.h"

namespace game {

int BoundStoredInt(const std::string& key, int value, int min, int max) {
    if (value >= min && value <= max) return value;
    // With a range of 0 to 50, 70 gives 50 and -3 gives 0.
    const int bound = std::clamp(value, min, max);
    static std::mutex mutex;
    static std::set<std::pair<std::string, int>> logged;
    std::lock_guard lock(mutex);
    // True only for a new pair, so each bad value warns once per key.
    if (logged.emplace(key, value).second)
        engine::Debug::LogWarning("the stored \"" + key + "\" " + std::to_string(value) + " is outside " +
                                  std::to_string(min) + " to " + std::to_string(max) + "; it counts as " +
                                  std::to_string(bound) + " and is kept until the game changes it");
    return bound;
}

}  // namespace game
