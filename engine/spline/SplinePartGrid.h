#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/spline/SplineBoundsTree.h"

namespace engine {

// Cubes around a curve, each listing the parts of its bounds tree that can hold the point of the
// curve nearest to any point in the cube, so a whole-curve projection near the curve searches a
// few parts and no tree. Cubes come in tiles kept only near the curve, so memory follows the
// curve's length and not its bounding box, and neighbouring cubes share their lists. A tile's
// lists are made at the first projection that falls in it: a race looks up a band along its
// track, so start-up makes none and the far side of a long track is never made.
class SplinePartGrid {
public:
    // Points this close to the curve (the racer, its lanes, what stands beside them) are covered.
    static constexpr double kReach = 24.0;

    // Lays the tiles out over the curve's bounds; no tile is made yet.
    void Build(const SplineBoundsTree& tree, double length);
    // The runs for p's cube (making its tile from the tree and segments the grid was laid out
    // for); none where p is not covered. Valid until the next call.
    std::span<const SplineBoundsTree::Run> Candidates(const SplineBoundsTree& tree,
                                                      const std::vector<CubicSegment>& segments,
                                                      const glm::dvec3& p);
    // Tiles made so far (for tests).
    int tilesMade() const { return tilesMade_; }

private:
    static constexpr int kTile = 4;  // cubes along each edge of a tile
    static constexpr int kTileCubes = kTile * kTile * kTile;

    static constexpr int32_t kUnmade = -2;  // a tile start not looked at yet; -1 holds no cube

    // Fills tile t (at tile coordinates `at`): its cubes, or -1 when none is near the curve.
    void MakeTile(const SplineBoundsTree& tree, const std::vector<CubicSegment>& segments, size_t t,
                  const glm::ivec3& at);
    // The entry for a cube, adding its list if it has several runs and the list is new.
    SplineBoundsTree::Run EntryFor(const SplineBoundsTree& tree, const std::vector<CubicSegment>& segments,
                                   const glm::ivec3& cube);

    glm::dvec3 origin_{0.0};
    double cube_ = 1.0, inverseCube_ = 1.0;
    glm::ivec3 tiles_{0};             // tiles along each axis
    std::vector<int32_t> tileStart_;  // per tile its first cube, -1 where none is kept, or kUnmade
    // Per kept cube its one run, or with no parts where its list of several starts in lists_.
    std::vector<SplineBoundsTree::Run> cubes_;
    // Lists one after the other, a header holding how many runs, then the runs; the first empty.
    std::vector<SplineBoundsTree::Run> lists_;
    std::map<std::vector<uint32_t>, uint32_t> known_;  // each list's place in lists_
    std::vector<SplineBoundsTree::Run> runs_;          // scratch for EntryFor
    int tilesMade_ = 0;
};

}  // namespace engine
