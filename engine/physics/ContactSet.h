#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Collider;

// Overlapping collider pairs, step by step. Bullet reports overlaps, not their beginnings, and
// in no stable order: pairs are keyed by the colliders' registration serials, so what is new is
// found by comparing this step's sorted keys with the last step's.
class ContactSet {
public:
    struct Pair {
        std::uint64_t key;
        Collider* first;  // the collider registered first
        Collider* second;
    };

    void Add(std::uint32_t serialA, Collider* a, std::uint32_t serialB, Collider* b);
    // Ends the step: the pairs overlapping now that did not overlap at the last step, by key
    // (valid until the next Commit).
    const std::vector<Pair>& Commit();
    // Drops every pair of a collider that left the world, so a later overlap counts as new.
    void Forget(std::uint32_t serial);
    std::size_t size() const { return last_.size(); }

private:
    std::vector<Pair> step_;
    std::vector<std::uint64_t> last_;
    // Kept from step to step for their storage.
    std::vector<Pair> fresh_;
    std::vector<std::uint64_t> now_;
};

}  // namespace engine
