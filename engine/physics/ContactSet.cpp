/*
 * Reports which collider pairs are new in a step. Add gathers pairs, Commit sorts them, drops
 * repeats and returns those missing from the previous Commit, and Forget makes a serial's pairs
 * count as new again.
 */
#include "engine/physics/ContactSet.h"

#include <algorithm>

namespace engine {

void ContactSet::Add(std::uint32_t serialA, Collider* a, std::uint32_t serialB, Collider* b) {
    // The smaller serial goes first, so (7, 3) and (3, 7) share one key.
    if (serialA > serialB) {
        std::swap(serialA, serialB);
        std::swap(a, b);
    }
    step_.push_back(Pair{(std::uint64_t(serialA) << 32) | serialB, a, b});
}

const std::vector<ContactSet::Pair>& ContactSet::Commit() {
    std::sort(step_.begin(), step_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    step_.erase(
        std::unique(step_.begin(), step_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        step_.end());
    fresh_.clear();
    now_.clear();
    // Both lists are sorted, so one forward pass suffices; Forget's erase keeps that order.
    auto old = last_.begin();
    for (const Pair& p : step_) {
        while (old != last_.end() && *old < p.key) ++old;
        if (old == last_.end() || *old != p.key) fresh_.push_back(p);
        now_.push_back(p.key);
    }
    last_.swap(now_);
    step_.clear();
    return fresh_;
}

void ContactSet::Forget(std::uint32_t serial) {
    std::erase_if(last_, [serial](std::uint64_t key) {
        return std::uint32_t(key >> 32) == serial || std::uint32_t(key) == serial;
    });
}

}  // namespace engine
