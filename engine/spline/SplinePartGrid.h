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
// curve's length and not its bounding box, and neighbouring cubes share their lists.
class SplinePartGrid {
public:
    // Points this close to the curve (the racer, its lanes, what stands beside them) are covered.
    static constexpr double kReach = 24.0;

    void Build(const SplineBoundsTree& tree, const std::vector<CubicSegment>& segments, double length);
    // What p's cube offers; no runs where p is not covered.
    SplineBoundsTree::Cell Candidates(const glm::dvec3& p) const;

private:
    static constexpr int kTile = 4;  // cubes along each edge of a tile
    static constexpr int kTileCubes = kTile * kTile * kTile;

    // The list for a cube, added if new; 0, the empty list, where the cube is left to the tree.
    uint32_t ListFor(const SplineBoundsTree& tree, const std::vector<CubicSegment>& segments,
                     const glm::ivec3& cube, std::vector<uint32_t>& parts,
                     std::map<std::vector<uint32_t>, uint32_t>& known);

    glm::dvec3 origin_{0.0};
    double cube_ = 1.0, inverseCube_ = 1.0;
    glm::ivec3 tiles_{0};             // tiles along each axis
    std::vector<int32_t> tileStart_;  // per tile its first cube, or -1 where none is kept
    std::vector<uint32_t> cubes_;     // per kept cube where its list starts in lists_
    // Lists one after the other: a header (convex or not, and how many runs), then the runs.
    std::vector<SplineBoundsTree::Run> lists_;
};

}  // namespace engine
