#include "engine/spline/SplinePartGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {
// The kept cubes fill about the curve's length times (2 kReach)^2 (less where it folds back);
// their count and the tiles' sets the memory, a few hundred kilobytes at most.
constexpr double kMaxCubes = 8192.0;
constexpr double kMaxTiles = 16384.0;
// A cube with more candidates than this is left to the tree; a run holds fewer.
constexpr size_t kMaxParts = 64;
}  // namespace

void SplinePartGrid::Build(const SplineBoundsTree& tree, const std::vector<CubicSegment>& segments,
                           double length) {
    tiles_ = glm::ivec3(0);
    tileStart_.clear();
    cubes_.clear();
    lists_.assign(1, SplineBoundsTree::Run{0, 0, 0});
    if (!(length > 0.0)) return;
    const SplineBoundsTree::Box bounds = tree.bounds();
    origin_ = bounds.lo - kReach;
    const glm::dvec3 extent = bounds.hi + kReach - origin_;
    cube_ = std::cbrt(length * 4.0 * kReach * kReach / kMaxCubes);
    auto tileCount = [&](double cube) { return glm::ceil(extent / (cube * kTile)); };
    while (tileCount(cube_).x * tileCount(cube_).y * tileCount(cube_).z > kMaxTiles) cube_ *= 1.25;
    inverseCube_ = 1.0 / cube_;
    tiles_ = glm::ivec3(glm::max(tileCount(cube_), glm::dvec3(1.0)));

    const double tile = cube_ * kTile;
    const double tileHalf = 0.5 * std::sqrt(3.0) * tile;
    std::vector<SplineBoundsTree::Run> runs;
    std::map<std::vector<uint32_t>, uint32_t> known;
    tileStart_.assign(static_cast<size_t>(tiles_.x) * tiles_.y * tiles_.z, -1);
    for (int z = 0, t = 0; z < tiles_.z; ++z) {
        for (int y = 0; y < tiles_.y; ++y) {
            for (int x = 0; x < tiles_.x; ++x, ++t) {
                // A cube is kept when its centre is within kReach and its half diagonal of the curve,
                // which holds for none in a tile whose centre is farther than kReach and its own.
                const glm::dvec3 centre = origin_ + (glm::dvec3(x, y, z) + 0.5) * tile;
                glm::dvec3 end;
                if (!tree.NearestEnd(centre, kReach + tileHalf, end)) continue;
                const size_t first = cubes_.size();
                bool any = false;
                for (int k = 0; k < kTileCubes; ++k) {
                    const glm::ivec3 cube = glm::ivec3(x, y, z) * kTile +
                                            glm::ivec3(k % kTile, (k / kTile) % kTile, k / (kTile * kTile));
                    cubes_.push_back(EntryFor(tree, segments, cube, runs, known));
                    any = any || cubes_.back().count > 0 || cubes_.back().first > 0;
                }
                if (any)
                    tileStart_[static_cast<size_t>(t)] = static_cast<int32_t>(first);
                else
                    cubes_.resize(first);
            }
        }
    }
}

SplineBoundsTree::Run SplinePartGrid::EntryFor(const SplineBoundsTree& tree,
                                               const std::vector<CubicSegment>& segments,
                                               const glm::ivec3& cube,
                                               std::vector<SplineBoundsTree::Run>& runs,
                                               std::map<std::vector<uint32_t>, uint32_t>& known) {
    const glm::dvec3 lo = origin_ + glm::dvec3(cube) * cube_;
    // The slack takes in a point put in this cube by rounding.
    const double slack = 1e-9 * (1.0 + glm::length(lo) + cube_);
    const SplineBoundsTree::Box box{lo - slack, lo + cube_ + slack};
    if (!tree.PartsFor(segments, box, kReach + 0.5 * std::sqrt(3.0) * cube_, kMaxParts, runs) ||
        runs.empty() || runs.back().end() >= (1u << 24))
        return {0, 0, 0};
    if (runs.size() == 1) return runs.front();
    std::vector<uint32_t> key;
    for (const SplineBoundsTree::Run& run : runs) key.push_back(std::bit_cast<uint32_t>(run));
    const auto [at, added] = known.try_emplace(std::move(key), static_cast<uint32_t>(lists_.size()));
    if (added) {
        lists_.push_back({static_cast<uint32_t>(runs.size()), 0, 0});
        lists_.insert(lists_.end(), runs.begin(), runs.end());
    }
    return {at->second, 0, 0};
}

std::span<const SplineBoundsTree::Run> SplinePartGrid::Candidates(const glm::dvec3& p) const {
    const glm::dvec3 q = (p - origin_) * inverseCube_;
    const glm::dvec3 limit = glm::dvec3(tiles_ * kTile);
    if (!(q.x >= 0.0 && q.y >= 0.0 && q.z >= 0.0 && q.x < limit.x && q.y < limit.y && q.z < limit.z))
        return {};
    const glm::ivec3 c(q);
    const glm::ivec3 t = c / kTile, k = c % kTile;
    const int32_t start = tileStart_[static_cast<size_t>((t.z * tiles_.y + t.y) * tiles_.x + t.x)];
    if (start < 0) return {};
    const SplineBoundsTree::Run& entry =
        cubes_[static_cast<size_t>(start + (k.z * kTile + k.y) * kTile + k.x)];
    if (entry.count > 0) return {&entry, 1};
    const SplineBoundsTree::Run* list = &lists_[entry.first];
    return {list + 1, list->first};
}

}  // namespace engine
