#include "engine/spline/SplineBoundsTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Parts are cut until each turns less than this, so the squared distance to any point has at most
// one critical point inside a part and the signs at its ends tell where the minimum lies.
constexpr double kMaxTurn = 0.6;  // radians
constexpr int kMinPartsPerSegment = 4;
constexpr int kMaxDepth = 6;

inline double DistanceToChord(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& b) {
    const glm::dvec3 ab = b - a;
    const double len2 = glm::dot(ab, ab);
    const double s = len2 > 0.0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return glm::length(p - (a + ab * s));
}

// Turning of the control polygon, which bounds the turning of the curve it controls.
// Squared distance from p to a box; zero inside.
inline double BoxDistance2(const glm::dvec3& lo, const glm::dvec3& hi, const glm::dvec3& p) {
    const double x = std::max({lo.x - p.x, p.x - hi.x, 0.0});
    const double y = std::max({lo.y - p.y, p.y - hi.y, 0.0});
    const double z = std::max({lo.z - p.z, p.z - hi.z, 0.0});
    return x * x + y * y + z * z;
}

// Squared gap between two boxes; zero where they overlap.
inline double BoxGap2(const glm::dvec3& alo, const glm::dvec3& ahi, const glm::dvec3& blo,
                      const glm::dvec3& bhi) {
    const glm::dvec3 gap = glm::max(glm::max(alo - bhi, blo - ahi), glm::dvec3(0.0));
    return glm::dot(gap, gap);
}

// Power to Bernstein coefficients of a polynomial of degree 5 on [0, 1].
template <typename T>
void ToBernstein5(const T power[6], T out[6]) {
    static constexpr double kBinomial[6][6] = {{1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, {1, 2, 1, 0, 0, 0},
                                               {1, 3, 3, 1, 0, 0}, {1, 4, 6, 4, 1, 0}, {1, 5, 10, 10, 5, 1}};
    for (int i = 0; i < 6; ++i) {
        out[i] = T(0.0);
        for (int j = 0; j <= i; ++j) out[i] += power[j] * (kBinomial[i][j] / kBinomial[5][j]);
    }
}

double PolygonTurn(const glm::dvec3 hull[4]) {
    double turn = 0.0;
    glm::dvec3 prev(0.0);
    for (int i = 0; i < 3; ++i) {
        const glm::dvec3 e = hull[i + 1] - hull[i];
        const double len = glm::length(e);
        if (len < 1e-12) continue;
        const glm::dvec3 dir = e / len;
        if (prev != glm::dvec3(0.0)) turn += std::acos(std::clamp(glm::dot(prev, dir), -1.0, 1.0));
        prev = dir;
    }
    return turn;
}
}  // namespace

SplineBoundsTree::Part SplineBoundsTree::MakePart(const CubicSegment& s, int segment, double t0, double t1) {
    glm::dvec3 hull[4];
    s.BezierHull(t0, t1, hull);
    Part part{hull[0], hull[3], 0.0, t0, t1, segment, {}};
    for (const glm::dvec3& h : hull)
        part.radius = std::max(part.radius, DistanceToChord(h, hull[0], hull[3]));
    // Room for rounding, so the bound never exceeds the true distance.
    part.radius += 1e-9 * (1.0 + glm::length(hull[0]));
    // Half the second derivative of the squared distance to p is speed^2 + (C - start).C'' +
    // (start - p).C''. The first two make a quartic in the part's own s in [0, 1]; its Bernstein
    // coefficients bound it over the part. With A, B, C the cubic's terms in s:
    const double h = t1 - t0;
    const glm::dvec3 A = s.a * (h * h * h), B = s.Acceleration(t0) * (0.5 * h * h), C = s.Velocity(t0) * h;
    const double m0 = glm::dot(C, C), m1 = 6.0 * glm::dot(B, C),
                 m2 = 6.0 * glm::dot(B, B) + 12.0 * glm::dot(A, C), m3 = 20.0 * glm::dot(A, B),
                 m4 = 15.0 * glm::dot(A, A);
    const double perT2 = 1.0 / (h * h);
    part.convexity[0] = m0 * perT2;
    part.convexity[1] = (m0 + m1 / 4.0) * perT2;
    part.convexity[2] = (m0 + m1 / 2.0 + m2 / 6.0) * perT2;
    part.convexity[3] = (m0 + 3.0 * m1 / 4.0 + m2 / 2.0 + m3 / 4.0) * perT2;
    part.convexity[4] = (m0 + m1 + m2 + m3 + m4) * perT2;
    return part;
}

void SplineBoundsTree::AddParts(const CubicSegment& s, int segment, double t0, double t1, int depth) {
    glm::dvec3 hull[4];
    s.BezierHull(t0, t1, hull);
    if (depth < kMaxDepth && PolygonTurn(hull) > kMaxTurn) {
        const double mid = 0.5 * (t0 + t1);
        AddParts(s, segment, t0, mid, depth + 1);
        AddParts(s, segment, mid, t1, depth + 1);
        return;
    }
    parts_.push_back(MakePart(s, segment, t0, t1));
}

void SplineBoundsTree::Build(const std::vector<CubicSegment>& segments) {
    parts_.clear();
    balls_.clear();
    nodes_.clear();
    for (size_t i = 0; i < segments.size(); ++i)
        for (int j = 0; j < kMinPartsPerSegment; ++j)
            AddParts(segments[i], static_cast<int>(i), static_cast<double>(j) / kMinPartsPerSegment,
                     static_cast<double>(j + 1) / kMinPartsPerSegment, 0);
    balls_.reserve(parts_.size());
    for (const Part& p : parts_)
        balls_.push_back({0.5 * (p.start + p.end), 0.5 * glm::length(p.end - p.start) + p.radius});
    if (parts_.empty()) return;
    nodes_.reserve(parts_.size() * 2);
    BuildNode(0, static_cast<int>(parts_.size()));
}

int SplineBoundsTree::BuildNode(int begin, int end) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(Node{});
    if (end - begin == 1) {
        const Part& p = parts_[static_cast<size_t>(begin)];
        const glm::dvec3 pad(p.radius);
        nodes_[index] = Node{glm::min(p.start, p.end) - pad,
                             glm::max(p.start, p.end) + pad,
                             p.segment + p.t0,
                             p.segment + p.t1,
                             -1,
                             begin};
        return index;
    }
    const int mid = begin + (end - begin) / 2;
    BuildNode(begin, mid);
    const int right = BuildNode(mid, end);
    const Node& a = nodes_[index + 1];
    const Node& b = nodes_[right];
    nodes_[index] = Node{glm::min(a.lo, b.lo), glm::max(a.hi, b.hi), a.u0, b.u1, right, -1};
    return index;
}

double SplineBoundsTree::Foot(const CubicSegment& s, const Part& part, const glm::dvec3& p) {
    // Halley's method on the slope of the squared distance from the foot on the chord, kept inside
    // the bracket where the slope changes sign.
    const glm::dvec3 &a = part.start, &b = part.end;
    const glm::dvec3 ab = b - a;
    const double len2 = glm::dot(ab, ab);
    double lo = part.t0, hi = part.t1;
    double x = lo + (hi - lo) * (len2 > 0.0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0) : 0.5);
    const glm::dvec3 jerk = 6.0 * s.a;
    for (int iter = 0; iter < 40; ++iter) {
        const glm::dvec3 r = s.Position(x) - p;
        const glm::dvec3 v = s.Velocity(x);
        const glm::dvec3 bend = s.Acceleration(x);
        const double g = glm::dot(r, v);
        if (g > 0.0)
            hi = x;
        else
            lo = x;
        const double g1 = glm::dot(v, v) + glm::dot(r, bend),
                     g2 = 3.0 * glm::dot(v, bend) + glm::dot(r, jerk);
        const double denominator = 2.0 * g1 * g1 - g * g2;
        double next = g1 > 0.0 && denominator > 0.0 ? x - 2.0 * g * g1 / denominator : lo - 1.0;
        const bool halley = next > lo && next < hi;
        if (!halley) next = 0.5 * (lo + hi);
        const double step = next - x;
        x = next;
        // A Halley step of under 1e-4 world units: converging cubically, what is left is of order
        // 1e-12, far below anything the distance can show.
        if ((halley && step * step * glm::dot(v, v) <= 1e-8) || hi - lo <= 1e-13) break;
    }
    return x;
}

void SplineBoundsTree::SearchPart(const CubicSegment& s, const Part& whole, const glm::dvec3& p, double& best,
                                  double& bestU) {
    auto consider = [&](double t, const glm::dvec3& at) {
        const double d2 = glm::dot(at - p, at - p);
        if (d2 < best) {
            best = d2;
            bestU = whole.segment + t;
        }
    };
    // Halves still to search; the whole part is searched in place.
    Part stack[kMaxSplits + 1];
    int depth[kMaxSplits + 1];
    int top = 0;
    auto visit = [&](const Part& part, int level) {
        const glm::dvec3 &a = part.start, &b = part.end;
        const double lb = DistanceToChord(p, a, b) - part.radius;
        if (lb > 0.0 && lb * lb >= best) return;
        // The p term is linear in s, so its Bernstein coefficients are its values at s = i / 4. All
        // of them positive: convex; all negative: concave. The margin covers rounding.
        const double atStart = glm::dot(a - p, s.Acceleration(part.t0));
        const double atEnd = glm::dot(a - p, s.Acceleration(part.t1));
        double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
        for (int i = 0; i <= 4; ++i) {
            const double c = part.convexity[i] + atStart + (atEnd - atStart) * (i / 4.0);
            lowest = std::min(lowest, c);
            highest = std::max(highest, c);
        }
        const double margin = 1e-9 * (std::abs(part.convexity[0]) + std::abs(atStart) + std::abs(atEnd));
        if (!(lowest > margin)) {
            // Concave: p lies beyond the centre of the bend and the minimum is at an end.
            if (highest < -margin) {
                consider(part.t0, a);
                consider(part.t1, b);
                return;
            }
            if (level < kMaxSplits) {
                const double mid = 0.5 * (part.t0 + part.t1);
                const Part left = MakePart(s, whole.segment, part.t0, mid);
                const Part right = MakePart(s, whole.segment, mid, part.t1);
                // The nearer half goes on top, so it is searched first.
                const bool leftNearer =
                    DistanceToChord(p, left.start, left.end) <= DistanceToChord(p, right.start, right.end);
                stack[top] = leftNearer ? right : left;
                depth[top++] = level + 1;
                stack[top] = leftNearer ? left : right;
                depth[top++] = level + 1;
                return;
            }
        }
        // Convex: the derivative's signs at the ends tell where the minimum is.
        const double g0 = glm::dot(a - p, s.Velocity(part.t0)), g1 = glm::dot(b - p, s.Velocity(part.t1));
        if (g0 >= 0.0) consider(part.t0, a);
        if (g1 <= 0.0) consider(part.t1, b);
        if (!(g0 < 0.0 && g1 > 0.0)) return;
        const double x = Foot(s, part, p);
        consider(x, s.Position(x));
    };
    visit(whole, 0);
    while (top > 0) {
        --top;
        // A split writes over the popped half only once done with it.
        visit(stack[top], depth[top]);
    }
}

double SplineBoundsTree::Nearest(const std::vector<CubicSegment>& segments, const glm::dvec3& p, double u0,
                                 double u1) const {
    if (nodes_.empty()) return u0;
    double best = std::numeric_limits<double>::infinity();
    double bestU = u0;

    // Depth is logarithmic in the parts; two entries per level is the most the stack holds.
    struct Entry {
        int node;
        double bound;
    };
    Entry stack[128];
    int top = 0;
    auto push = [&](int node) {
        const Node& n = nodes_[static_cast<size_t>(node)];
        if (n.u1 < u0 || n.u0 > u1) return;
        const double bound = BoxDistance2(n.lo, n.hi, p);
        if (bound < best) stack[top++] = {node, bound};
    };
    push(0);
    while (top > 0) {
        const Entry e = stack[--top];
        if (e.bound >= best) continue;
        const Node& n = nodes_[static_cast<size_t>(e.node)];
        if (n.right < 0) {
            const Part& part = parts_[static_cast<size_t>(n.part)];
            const double lb = DistanceToChord(p, part.start, part.end) - part.radius;
            if (lb <= 0.0 || lb * lb < best) {
                if (part.segment + part.t0 >= u0 && part.segment + part.t1 <= u1) {
                    SearchPart(segments[static_cast<size_t>(part.segment)], part, p, best, bestU);
                } else {
                    // A part cut by the range is searched over what is left of it.
                    const CubicSegment& s = segments[static_cast<size_t>(part.segment)];
                    const double t0 = std::max(part.t0, u0 - part.segment);
                    const double t1 = std::max(t0, std::min(part.t1, u1 - part.segment));
                    SearchPart(s, MakePart(s, part.segment, t0, t1), p, best, bestU);
                }
            }
            continue;
        }
        // Push the farther first so the nearer is searched first and tightens the bound.
        const int a = e.node + 1, b = n.right;
        const Node& na = nodes_[static_cast<size_t>(a)];
        const Node& nb = nodes_[static_cast<size_t>(b)];
        if (BoxDistance2(na.lo, na.hi, p) <= BoxDistance2(nb.lo, nb.hi, p)) {
            push(b);
            push(a);
        } else {
            push(a);
            push(b);
        }
    }
    return bestU;
}

double SplineBoundsTree::NearestIn(const std::vector<CubicSegment>& segments, const glm::dvec3& p,
                                   std::span<const Run> runs) const {
    // In each run, the part with the nearest ball centre first: it most likely holds the point.
    auto nearestBall = [&](const Run& run) {
        uint32_t first = run.first;
        double nearest = std::numeric_limits<double>::infinity();
        for (uint32_t i = run.first; i < run.end(); ++i) {
            const double d = glm::dot(p - balls_[i].centre, p - balls_[i].centre);
            if (d < nearest) {
                nearest = d;
                first = i;
            }
        }
        return first;
    };
    double best = std::numeric_limits<double>::infinity(), bestDistance = best;
    double bestU = 0.0;
    for (const Run& run : runs) {
        if (!run.convex) continue;
        const double u = Walk(segments, p, run, nearestBall(run));
        if (runs.size() == 1) return u;
        const int segment = std::min(static_cast<int>(u), static_cast<int>(segments.size()) - 1);
        const glm::dvec3 at = segments[static_cast<size_t>(segment)].Position(u - segment);
        if (glm::dot(at - p, at - p) < best) {
            best = glm::dot(at - p, at - p);
            bestDistance = std::sqrt(best);
            bestU = u;
        }
    }
    auto search = [&](uint32_t i) {
        // Once a distance is known most parts are too far by their ball alone.
        const Ball& ball = balls_[i];
        const double reach = bestDistance + ball.radius;
        if (glm::dot(p - ball.centre, p - ball.centre) >= reach * reach) return;
        const Part& part = parts_[i];
        SearchPart(segments[static_cast<size_t>(part.segment)], part, p, best, bestU);
        bestDistance = std::sqrt(best);
    };
    for (const Run& run : runs) {
        if (run.convex) continue;
        const uint32_t first = nearestBall(run);
        search(first);
        for (uint32_t i = run.first; i < run.end(); ++i)
            if (i != first) search(i);
    }
    return bestU;
}

double SplineBoundsTree::Walk(const std::vector<CubicSegment>& segments, const glm::dvec3& p, const Run& run,
                              uint32_t from) const {
    // With a convex distance the slope rises all along the run: walk from part to part towards
    // where it changes sign, never turning back.
    int direction = 0;
    for (uint32_t i = from;;) {
        const Part& part = parts_[i];
        const CubicSegment& s = segments[static_cast<size_t>(part.segment)];
        const bool fallsAfterStart = glm::dot(part.start - p, s.Velocity(part.t0)) < 0.0;
        if (!fallsAfterStart && direction <= 0 && i > run.first) {
            direction = -1;
            --i;
            continue;
        }
        const bool risesBeforeEnd = glm::dot(part.end - p, s.Velocity(part.t1)) > 0.0;
        if (!risesBeforeEnd && direction >= 0 && i + 1 < run.end()) {
            direction = 1;
            ++i;
            continue;
        }
        if (!fallsAfterStart) return part.segment + part.t0;
        if (!risesBeforeEnd) return part.segment + part.t1;
        return part.segment + Foot(s, part, p);
    }
}

SplineBoundsTree::Box SplineBoundsTree::bounds() const {
    if (nodes_.empty()) return {glm::dvec3(0.0), glm::dvec3(0.0)};
    return {nodes_[0].lo, nodes_[0].hi};
}

bool SplineBoundsTree::NearestEnd(const glm::dvec3& p, double limit, glm::dvec3& end) const {
    double best = limit * limit;
    bool found = false;
    int stack[128];
    int top = 0;
    if (!nodes_.empty()) stack[top++] = 0;
    while (top > 0) {
        const int index = stack[--top];
        const Node& n = nodes_[static_cast<size_t>(index)];
        if (BoxDistance2(n.lo, n.hi, p) > best) continue;
        if (n.right < 0) {
            const Part& part = parts_[static_cast<size_t>(n.part)];
            for (const glm::dvec3& e : {part.start, part.end}) {
                const double d2 = glm::dot(e - p, e - p);
                if (d2 <= best) {
                    best = d2;
                    end = e;
                    found = true;
                }
            }
            continue;
        }
        const Node& a = nodes_[static_cast<size_t>(index + 1)];
        const Node& b = nodes_[static_cast<size_t>(n.right)];
        const bool aNearer = BoxDistance2(a.lo, a.hi, p) <= BoxDistance2(b.lo, b.hi, p);
        stack[top++] = aNearer ? n.right : index + 1;
        stack[top++] = aNearer ? index + 1 : n.right;
    }
    return found;
}

bool SplineBoundsTree::ConvexOver(const CubicSegment& s, const Part& part, const Box& box) {
    // As in SearchPart, with the p term at its lowest over the box.
    const glm::dvec3 centre = 0.5 * (box.lo + box.hi), half = 0.5 * (box.hi - box.lo);
    const glm::dvec3 e = part.start - centre;
    for (int i = 0; i <= 4; ++i) {
        const glm::dvec3 bend = s.Acceleration(part.t0 + (part.t1 - part.t0) * (i / 4.0));
        const double term = glm::dot(e, bend), spread = glm::dot(glm::abs(bend), half);
        const double margin = 1e-9 * (std::abs(part.convexity[i]) + std::abs(term) + spread);
        if (!(part.convexity[i] + term - spread > margin)) return false;
    }
    return true;
}

bool SplineBoundsTree::MayHoldFoot(const CubicSegment& s, const Part& part, const Box& box) {
    // The part in its own s in [0, 1] is A s^3 + B s^2 + C s + D, and the slope of the squared
    // distance to p is twice g(s) = (Q(s) - p).Q'(s): of degree 5, affine in p. Where all its
    // Bernstein coefficients keep one sign for every p of the box, no foot lies in the part.
    const double h = part.t1 - part.t0;
    const glm::dvec3 A = s.a * (h * h * h), B = s.Acceleration(part.t0) * (0.5 * h * h),
                     C = s.Velocity(part.t0) * h;
    const glm::dvec3 centre = 0.5 * (box.lo + box.hi), half = 0.5 * (box.hi - box.lo);
    const glm::dvec3 e = part.start - centre;
    const double power[6] = {glm::dot(e, C),
                             2.0 * glm::dot(e, B) + glm::dot(C, C),
                             3.0 * glm::dot(e, A) + 3.0 * glm::dot(B, C),
                             4.0 * glm::dot(A, C) + 2.0 * glm::dot(B, B),
                             5.0 * glm::dot(A, B),
                             3.0 * glm::dot(A, A)};
    const glm::dvec3 slope[6] = {C, 2.0 * B, 3.0 * A, glm::dvec3(0.0), glm::dvec3(0.0), glm::dvec3(0.0)};
    double g[6];
    glm::dvec3 w[6];
    ToBernstein5(power, g);
    ToBernstein5(slope, w);
    bool above = true, below = true;
    for (int i = 0; i < 6; ++i) {
        // Moving p by d changes the coefficient by -d.w.
        const double spread = glm::dot(glm::abs(w[i]), half);
        const double margin = 1e-9 * (std::abs(g[i]) + spread);
        above = above && g[i] - spread > margin;
        below = below && g[i] + spread < -margin;
    }
    return !above && !below;
}

bool SplineBoundsTree::PartsFor(const std::vector<CubicSegment>& segments, const Box& box, double limit,
                                size_t most, std::vector<Run>& out) const {
    out.clear();
    size_t count = 0;
    // For p in the box the nearest distance is at most |p - q|, q being any point of the curve, and
    // at most D + radius for q the nearest end to the centre; a part holding p's nearest point is
    // within that of p and so of the box.
    const glm::dvec3 centre = 0.5 * (box.lo + box.hi);
    const double radius = 0.5 * glm::length(box.hi - box.lo);
    glm::dvec3 q;
    if (!NearestEnd(centre, limit, q)) return false;
    const double D = glm::length(centre - q);
    const double reach = D + radius;
    int stack[128];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const int index = stack[--top];
        const Node& n = nodes_[static_cast<size_t>(index)];
        if (BoxGap2(n.lo, n.hi, box.lo, box.hi) > reach * reach) continue;
        if (n.right < 0) {
            const Part& part = parts_[static_cast<size_t>(n.part)];
            // The nearest point is a foot (where the distance stops falling) or an end of the curve.
            if (n.part != 0 && n.part + 1 != static_cast<int>(parts_.size()) &&
                !MayHoldFoot(segments[static_cast<size_t>(part.segment)], part, box))
                continue;
            if (count++ == most) return false;
            const bool convex = ConvexOver(segments[static_cast<size_t>(part.segment)], part, box);
            if (!out.empty() && out.back().end() == static_cast<uint32_t>(n.part)) {
                ++out.back().count;
                out.back().convex = out.back().convex && convex;
            } else {
                out.push_back({static_cast<uint32_t>(n.part), 1, convex});
            }
            continue;
        }
        // The first child on top, so the parts come out in curve order.
        stack[top++] = n.right;
        stack[top++] = index + 1;
    }
    return true;
}

}  // namespace engine
