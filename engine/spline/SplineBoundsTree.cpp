#include "engine/spline/SplineBoundsTree.h"

#include <algorithm>
#include <limits>

namespace engine {

void SplineBoundsTree::Build(const std::vector<CubicSegment>& segments) {
    nodes_.clear();
    std::vector<Node> parts;
    parts.reserve(segments.size() * kPartsPerSegment);
    for (const CubicSegment& s : segments) {
        for (int j = 0; j < kPartsPerSegment; ++j) {
            glm::dvec3 hull[4];
            s.BezierHull(static_cast<double>(j) / kPartsPerSegment, static_cast<double>(j + 1) / kPartsPerSegment, hull);
            Node n{hull[0], hull[0], 0, 0, -1};
            for (const glm::dvec3& h : hull) {
                n.lo = glm::min(n.lo, h);
                n.hi = glm::max(n.hi, h);
            }
            // Room for rounding, so the bound never exceeds the true distance.
            const glm::dvec3 pad = 1e-9 * (glm::abs(n.lo) + glm::abs(n.hi)) + 1e-9;
            n.lo -= pad;
            n.hi += pad;
            parts.push_back(n);
        }
    }
    if (parts.empty()) return;
    nodes_.reserve(parts.size() * 2);
    BuildNode(parts, 0, static_cast<int>(parts.size()));
}

int SplineBoundsTree::BuildNode(const std::vector<Node>& parts, int begin, int end) {
    const int index = static_cast<int>(nodes_.size());
    if (end - begin == 1) {
        Node leaf = parts[begin];
        leaf.begin = begin;
        leaf.end = end;
        nodes_.push_back(leaf);
        return index;
    }
    nodes_.push_back(Node{});
    const int mid = begin + (end - begin) / 2;
    BuildNode(parts, begin, mid);
    const int right = BuildNode(parts, mid, end);
    Node& n = nodes_[index];
    n.lo = glm::min(nodes_[index + 1].lo, nodes_[right].lo);
    n.hi = glm::max(nodes_[index + 1].hi, nodes_[right].hi);
    n.begin = begin;
    n.end = end;
    n.right = right;
    return index;
}

double SplineBoundsTree::BoxDistance2(const Node& n, const glm::dvec3& p) {
    const glm::dvec3 d = glm::max(glm::max(n.lo - p, p - n.hi), glm::dvec3(0.0));
    return glm::dot(d, d);
}

double SplineBoundsTree::Nearest(const std::vector<CubicSegment>& segments, const glm::dvec3& p, double u0,
                                 double u1) const {
    if (nodes_.empty()) return u0;
    constexpr double kPart = 1.0 / kPartsPerSegment;
    auto overlaps = [&](const Node& n) { return n.end * kPart >= u0 && n.begin * kPart <= u1; };

    double best = std::numeric_limits<double>::infinity();
    double bestU = u0;
    // Depth is logarithmic in the parts; two entries per level is the most the stack holds.
    struct Entry {
        int node;
        double bound;
    };
    Entry stack[128];
    int top = 0;
    stack[top++] = {0, BoxDistance2(nodes_[0], p)};
    while (top > 0) {
        const Entry e = stack[--top];
        if (e.bound >= best) continue;
        const Node& n = nodes_[e.node];
        if (n.right < 0) {
            const int seg = n.begin / kPartsPerSegment;
            const double t0 = std::max(n.begin * kPart, u0) - seg;
            const double t1 = std::min(n.end * kPart, u1) - seg;
            double t = t0;
            const double d2 = segments[seg].Nearest(p, t0, std::max(t0, t1), t);
            if (d2 < best) {
                best = d2;
                bestU = seg + t;
            }
            continue;
        }
        const int a = e.node + 1, b = n.right;
        const double da = overlaps(nodes_[a]) ? BoxDistance2(nodes_[a], p) : best;
        const double db = overlaps(nodes_[b]) ? BoxDistance2(nodes_[b], p) : best;
        // Push the farther first so the nearer is searched first and tightens the bound.
        if (da <= db) {
            if (db < best) stack[top++] = {b, db};
            if (da < best) stack[top++] = {a, da};
        } else {
            if (da < best) stack[top++] = {a, da};
            if (db < best) stack[top++] = {b, db};
        }
    }
    return bestU;
}

}  // namespace engine
