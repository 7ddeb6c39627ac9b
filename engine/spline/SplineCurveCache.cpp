/*
 * Looks a curve up by exact equality of its input points and closed flag in one static list, and
 * builds and stores it on a miss.
 */
#include "engine/spline/SplineCurveCache.h"

#include <algorithm>

namespace engine {
namespace {

struct Entry {
    std::vector<Vector3> points;
    bool closed = false;
    std::shared_ptr<const SplineCurve> curve;
};

// Most recently used first.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

std::shared_ptr<const SplineCurve> SplineCurveCache::Get(const std::vector<Vector3>& points, bool closed) {
    auto& entries = Entries();
    auto hit = std::find_if(entries.begin(), entries.end(),
                            [&](const Entry& e) { return e.closed == closed && e.points == points; });
    if (hit != entries.end()) {
        // Moves the hit to the front and keeps the order of the rest: A, B, C with a hit on C
        // becomes C, A, B, so the back is the entry to drop.
        std::rotate(entries.begin(), hit, hit + 1);
        return entries.front().curve;
    }
    if (entries.size() >= kCapacity) entries.pop_back();
    auto curve = std::make_shared<const SplineCurve>(points, closed);
    entries.insert(entries.begin(), Entry{points, closed, curve});
    return curve;
}

std::size_t SplineCurveCache::size() {
    return Entries().size();
}

}  // namespace engine
