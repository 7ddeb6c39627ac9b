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

void SplinePartGrid::Build(const SplineBoundsTree& tree, double length) {
    tiles_ = glm::ivec3(0);
    tileStart_.clear();
    cubes_.clear();
    lists_.assign(1, SplineBoundsTree::Run{0, 0, 0});
    known_.clear();
    tilesMade_ = 0;
    if (!(length > 0.0)) return;
    const SplineBoundsTree::Box bounds = tree.bounds();
    origin_ = bounds.lo - kReach;
    const glm::dvec3 extent = bounds.hi + kReach - origin_;
    cube_ = std::cbrt(length * 4.0 * kReach * kReach / kMaxCubes);
    auto tileCount = [&](double cube) { return glm::ceil(extent / (cube * kTile)); };
    while (tileCount(cube_).x * tileCount(cube_).y * tileCount(cube_).z > kMaxTiles) cube_ *= 1.25;
    inverseCube_ = 1.0 / cube_;
    tiles_ = glm::ivec3(glm::max(tileCount(cube_), glm::dvec3(1.0)));
    tileStart_.assign(static_cast<size_t>(tiles_.x) * tiles_.y * tiles_.z, kUnmade);
}

void SplinePartGrid::MakeTile(const SplineBoundsTree& tree, const std::vector<CubicSegment>& segments,
                              size_t t, const glm::ivec3& at) {
    ++tilesMade_;
    tileStart_[t] = -1;
    // A cube is kept when its centre is within kReach and its half diagonal of the curve, which
    // holds for none in a tile whose centre is farther than kReach and its own.
    const double tile = cube_ * kTile;
    const glm::dvec3 centre = origin_ + (glm::dvec3(at) + 0.5) * tile;
    glm::dvec3 end;
    if (!tree.NearestEnd(centre, kReach + 0.5 * std::sqrt(3.0) * tile, end)) return;
    const size_t first = cubes_.size();
    bool any = false;
    for (int k = 0; k < kTileCubes; ++k) {
        const glm::ivec3 cube = at * kTile + glm::ivec3(k % kTile, (k / kTile) % kTile, k / (kTile * kTile));
        cubes_.push_back(EntryFor(tree, segments, cube));
        any = any || cubes_.back().count > 0 || cubes_.back().first > 0;
    }
    if (any)
        tileStart_[t] = static_cast<int32_t>(first);
    else
        cubes_.resize(first);
}

SplineBoundsTree::Run SplinePartGrid::EntryFor(const SplineBoundsTree& tree,
                                               const std::vector<CubicSegment>& segments,
                                               const glm::ivec3& cube) {
    const glm::dvec3 lo = origin_ + glm::dvec3(cube) * cube_;
    // The slack takes in a point put in this cube by rounding.
    const double slack = 1e-9 * (1.0 + glm::length(lo) + cube_);
    const SplineBoundsTree::Box box{lo - slack, lo + cube_ + slack};
    std::vector<SplineBoundsTree::Run>& runs = runs_;
    if (!tree.PartsFor(segments, box, kReach + 0.5 * std::sqrt(3.0) * cube_, kMaxParts, runs) ||
        runs.empty() || runs.back().end() >= (1u << 24))
        return {0, 0, 0};
    if (runs.size() == 1) return runs.front();
    std::vector<uint32_t> key;
    for (const SplineBoundsTree::Run& run : runs) key.push_back(std::bit_cast<uint32_t>(run));
    const auto [at, added] = known_.try_emplace(std::move(key), static_cast<uint32_t>(lists_.size()));
    if (added) {
        lists_.push_back({static_cast<uint32_t>(runs.size()), 0, 0});
        lists_.insert(lists_.end(), runs.begin(), runs.end());
    }
    return {at->second, 0, 0};
}

std::span<const SplineBoundsTree::Run> SplinePartGrid::Candidates(const SplineBoundsTree& tree,
                                                                  const std::vector<CubicSegment>& segments,
                                                                  const glm::dvec3& p) {
    const glm::dvec3 q = (p - origin_) * inverseCube_;
    const glm::dvec3 limit = glm::dvec3(tiles_ * kTile);
    if (!(q.x >= 0.0 && q.y >= 0.0 && q.z >= 0.0 && q.x < limit.x && q.y < limit.y && q.z < limit.z))
        return {};
    const glm::ivec3 c(q);
    const glm::ivec3 t = c / kTile, k = c % kTile;
    const auto tile = static_cast<size_t>((t.z * tiles_.y + t.y) * tiles_.x + t.x);
    if (tileStart_[tile] == kUnmade) MakeTile(tree, segments, tile, t);
    const int32_t start = tileStart_[tile];
    if (start < 0) return {};
    const SplineBoundsTree::Run& entry =
        cubes_[static_cast<size_t>(start + (k.z * kTile + k.y) * kTile + k.x)];
    if (entry.count > 0) return {&entry, 1};
    const SplineBoundsTree::Run* list = &lists_[entry.first];
    return {list + 1, list->first};
}

}  // namespace engine
