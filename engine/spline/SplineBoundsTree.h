#pragma once
#include <vector>

#include "engine/spline/CubicSegment.h"

namespace engine {

// Boxes around short parts of a spline, in a binary tree over runs of consecutive parts, for the
// nearest point search: branch and bound, nearer box first, exact refinement in the parts left.
// Because every node covers a run of the curve, a percent range prunes whole subtrees.
class SplineBoundsTree {
public:
    // Few enough that each part turns well under half a circle even at a hairpin.
    static constexpr int kPartsPerSegment = 4;

    void Build(const std::vector<CubicSegment>& segments);
    // The parameter u (segment index + t) of the point of `segments` nearest to `p` among those
    // with u in [u0, u1].
    double Nearest(const std::vector<CubicSegment>& segments, const glm::dvec3& p, double u0, double u1) const;

private:
    struct Node {
        glm::dvec3 lo, hi;
        int begin, end;  // parts covered
        int right;       // second child; the first follows the node; -1 for a leaf
    };
    int BuildNode(const std::vector<Node>& parts, int begin, int end);
    static double BoxDistance2(const Node& n, const glm::dvec3& p);

    std::vector<Node> nodes_;
};

}  // namespace engine
