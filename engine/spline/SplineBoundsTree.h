#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/spline/CubicSegment.h"

namespace engine {

// Nearest-point search over a spline: the curve is cut into short parts, each bounded by a capsule
// around its chord, and a binary tree of boxes over runs of consecutive parts is searched branch
// and bound, nearer box first, with an exact refinement of the parts left. Because every node
// covers a run of the curve, a percent range prunes whole subtrees. A grid (SplinePartGrid) can
// instead hand over the few runs of parts that hold the nearest point.
class SplineBoundsTree {
public:
    // Consecutive parts, in curve order. A grid marks a run convex where the squared distance from
    // every point of its cube is convex all along it.
    struct Run {
        uint32_t first : 24, count : 7, convex : 1;
        uint32_t end() const { return static_cast<uint32_t>(first) + static_cast<uint32_t>(count); }
    };
    struct Box {
        glm::dvec3 lo, hi;
    };
    // How often the search halves a part that it cannot prove has one minimum.
    static constexpr int kMaxSplits = 12;

    void Build(const std::vector<CubicSegment>& segments);
    // The parameter u (segment index + t) of the point of `segments` nearest to `p` among those
    // with u in [u0, u1].
    double Nearest(const std::vector<CubicSegment>& segments, const glm::dvec3& p, double u0,
                   double u1) const;
    // The same over the whole curve, searching only `runs`, which must hold the nearest point.
    double NearestIn(const std::vector<CubicSegment>& segments, const glm::dvec3& p,
                     std::span<const Run> runs) const;

    // For building a grid over the tree: the bounds of the whole curve; the nearest end of a part
    // (a point on the curve) to p, or false if none is within `limit`; and the parts that can hold
    // the point of the curve nearest to any point of `box`, as runs marked convex where they are for
    // the box, or false if no end is within `limit` of its centre or there are more than `most`.
    Box bounds() const;
    bool NearestEnd(const glm::dvec3& p, double limit, glm::dvec3& end) const;
    bool PartsFor(const std::vector<CubicSegment>& segments, const Box& box, double limit, size_t most,
                  std::vector<Run>& out) const;

private:
    // A stretch [t0, t1] of one segment, two cache lines: a grid search reads thousands of them.
    struct alignas(64) Part {
        glm::dvec3 start, end;  // the curve at t0 and t1
        double radius;          // the part lies within this distance of its chord
        double t0, t1;
        int segment;
        double convexity[5];  // see MakePart
    };
    struct Node {
        glm::dvec3 lo, hi;
        double u0, u1;  // parameters covered
        int right;      // second child (the first follows the node), or -1 for a leaf
        int part;       // the leaf's part
    };
    // The nearest point of `run` to p, searched from part `from`, where the squared distance is
    // convex all along the run.
    double Walk(const std::vector<CubicSegment>& segments, const glm::dvec3& p, const Run& run,
                uint32_t from) const;
    static Part MakePart(const CubicSegment& s, int segment, double t0, double t1);
    void AddParts(const CubicSegment& s, int segment, double t0, double t1, int depth);
    int BuildNode(int begin, int end);
    // The parameter of the foot of the perpendicular from p inside a part where the squared
    // distance is convex and falls at its start and rises at its end.
    static double Foot(const CubicSegment& s, const Part& part, const glm::dvec3& p);
    // Whether the squared distance from every point of the box is convex along the part.
    static bool ConvexOver(const CubicSegment& s, const Part& part, const Box& box);
    // False if for no point of the box a foot of the perpendicular onto the curve lies in the part.
    static bool MayHoldFoot(const CubicSegment& s, const Part& part, const Box& box);
    // Lowers `best` (squared distance) and sets `bestU` if the part holds a nearer point.
    static void SearchPart(const CubicSegment& s, const Part& part, const glm::dvec3& p, double& best,
                           double& bestU);

    // A ball around each part: the cheap first test of a grid search.
    struct Ball {
        glm::dvec3 centre;
        double radius;
    };

    std::vector<Part> parts_;
    std::vector<Ball> balls_;
    std::vector<Node> nodes_;
};

}  // namespace engine
