#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/spline/SplineCurve.h"

using namespace engine;

namespace {

// One input of the parameterised tests. The name becomes part of the gtest test name, so a new
// shape needs a unique one made of letters, digits and underscores.
struct Shape {
    std::string name;
    std::vector<Vector3> points;
    bool closed;
};
// gtest finds this by argument-dependent lookup and prints the name where it would otherwise dump
// the struct's bytes.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}

// Forty points ten apart, turning up to fifty degrees each way and rising and falling: long enough
// for cubes near the track where the distance bends every way and the track passes more than once.
std::vector<Vector3> Winding() {
    std::vector<Vector3> points{Vec3::zero};
    float heading = 0.0f;
    for (int i = 1; i < 40; ++i) {
        // The turn is added to the running heading, so turns pile up and the track can come back
        // near itself. The first is 50 * sin(2.3), about 37 degrees.
        heading += 50.0f * std::sin(2.3f * static_cast<float>(i));
        const Vector3 step = Quat::Euler(0.0f, heading, 0.0f) * Vec3::forward * 10.0f;
        // The height change comes on top of the ten-unit level step, so neighbours are at most
        // sqrt(100 + 9), about 10.4, apart.
        points.push_back(points.back() + step +
                         Vector3(0.0f, 3.0f * std::sin(1.1f * static_cast<float>(i)), 0.0f));
    }
    return points;
}

// A winding open track with a hairpin, a closed loop with a sharp corner, a hilly 3D track, a
// two-point segment and a long winding track: the shapes where nearest-point searches go wrong.
std::vector<Shape> Shapes() {
    return {
        {"hairpin",
         {{0, 0, 0},
          {0, 0, 40},
          {-20, 0, 70},
          {-22, 0, 90},
          {-18, 0, 72},
          {10, 0, 95},
          {30, 0, 140},
          {0, 0, 170}},
         false},
        {"corner_loop", {{0, 0, 0}, {60, 0, 0}, {60, 0, 60}, {0, 0, 61}, {30, 0, 30}}, true},
        {"hills", {{0, 0, 0}, {5, 8, 30}, {-10, -4, 60}, {0, 12, 90}, {25, 0, 100}, {40, 6, 80}}, false},
        {"two_points", {{-5, 1, 0}, {15, 1, 20}}, false},
        {"winding", Winding(), false},
    };
}

// Three independent normal draws favour no direction, so normalising them spreads directions
// evenly over the sphere; draws from a cube would crowd towards its corners.
Vector3 RandomDirection(std::mt19937& rng) {
    std::normal_distribution<float> n;
    Vector3 v;
    // Draws again when the vector is very short, as normalising it would divide by almost nothing.
    do v = Vector3(n(rng), n(rng), n(rng));
    while (glm::length(v) < 1e-3f);
    return glm::normalize(v);
}

// The nearest point by brute force: every point of a dense sampling, then the local minima of the
// sampled distance refined by ternary search between their neighbours.
struct Nearest {
    double distance;
    // On the scale of the whole curve, even when the search covered part of it.
    double percent;
};

Nearest BruteForce(const SplineCurve& c, const Vector3& p, double from, double to) {
    const double span = to - from;
    // Samples lie at most about 0.1 apart along the curve, provided percent is proportional to arc
    // length: a 20-unit curve gets 200 intervals. The floor of 2 still leaves a middle sample when
    // the range or the curve is very short.
    const int n = std::max(2, static_cast<int>(std::ceil(c.length() * span / 0.1)));
    std::vector<double> d(static_cast<size_t>(n) + 1);
    // Positions are widened to double before subtracting, so the distance adds no float rounding
    // of its own.
    for (int i = 0; i <= n; ++i)
        d[i] = glm::distance(glm::dvec3(c.EvaluatePosition(from + span * i / n)), glm::dvec3(p));
    std::vector<std::pair<double, double>> minima;  // distance, percent
    for (int i = 0; i <= n; ++i) {
        // Drops a sample if a neighbour is strictly nearer. An end sample has one neighbour to
        // beat, so minima at the ends of the range survive, and equal neighbours are both kept.
        // The lowest sample always passes, so the list is never empty.
        if ((i > 0 && d[i - 1] < d[i]) || (i < n && d[i + 1] < d[i])) continue;
        // The bracket reaches one sample to each side, clipped to the range: with n = 200 over
        // 0..1, sample 50 gives 0.245 to 0.255.
        double lo = from + span * std::max(0, i - 1) / n, hi = from + span * std::min(n, i + 1) / n;
        auto f = [&](double x) { return glm::distance(glm::dvec3(c.EvaluatePosition(x)), glm::dvec3(p)); };
        // Each round keeps two thirds of the bracket, which finds the minimum if there is a single
        // dip inside. A hundred rounds shrink it by about 2.5e-18, down to the limit of double.
        for (int k = 0; k < 100; ++k) {
            const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
            if (f(a) < f(b))
                hi = b;
            else
                lo = a;
        }
        minima.push_back({f(0.5 * (lo + hi)), 0.5 * (lo + hi)});
    }
    // Pairs order by distance first, so the nearest minimum leads; on a tie it is the one with the
    // lower percent.
    std::sort(minima.begin(), minima.end());
    return {minima[0].first, minima[0].second};
}

class SplineShapeTest : public ::testing::TestWithParam<Shape> {};

// Distances are compared, not percents: two parts of a track can be equally near to a point, and
// either percent is then a right answer.
TEST_P(SplineShapeTest, ProjectionMatchesBruteForceNearAndFarAndAtTheEnds) {
    const Shape& shape = GetParam();
    const SplineCurve c(shape.points, shape.closed);
    ASSERT_GT(c.segmentCount(), 0);
    // One generator with a fixed seed feeds all draws, so adding or removing a draw changes the
    // points that come after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 200; ++i) {
        // Near the track, far from it, around the two ends, and some with a partial range.
        double at = i % 10 == 0 ? 0.0 : i % 10 == 1 ? 1.0 : unit(rng);
        // The spot follows i % 10 and the reach i % 3. As 10 and 3 share no factor, each pairing
        // occurs: i = 30 is the start with reach 300, i = 10 the start with reach 20, i = 20 the
        // start with reach 1.
        float reach = i % 3 == 0 ? 300.0f : i % 3 == 1 ? 20.0f : 1.0f;
        const Vector3 p =
            c.EvaluatePosition(at) + RandomDirection(rng) * reach * static_cast<float>(unit(rng));
        double from = 0.0, to = 1.0;
        if (i % 7 == 0) {
            // The start is below 0.5 and the width below 0.5, so the range stays inside 0..1. The
            // spot was picked earlier and may lie outside it, which makes an end of the range a
            // likely answer.
            from = unit(rng) * 0.5;
            to = from + 0.1 + unit(rng) * 0.4;
        }
        const Nearest ref = BruteForce(c, p, from, to);
        const double got = c.Project(p, from, to);
        SCOPED_TRACE(shape.name + " point " + std::to_string(i));
        ASSERT_GE(got, from);
        ASSERT_LE(got, to);
        const Vector3 q = c.EvaluatePosition(got);
        EXPECT_NEAR(glm::distance(glm::dvec3(q), glm::dvec3(p)), ref.distance, 1e-3);
        // Away from the ends of the range the nearest point is where p is square to the track; the
        // along-track part of p - q is how far q is from that foot point.
        if (got > from + 1e-6 && got < to - 1e-6) {
            EXPECT_LT(std::abs(glm::dot(p - q, c.Evaluate(got).forward)), 1e-3f);
        }
    }
}

TEST_P(SplineShapeTest, PassesThroughItsControlPoints) {
    const Shape& shape = GetParam();
    const SplineCurve c(shape.points, shape.closed);
    // A control point's percent is not known here, so it is projected first; a distance near zero
    // then shows that the curve runs through it.
    for (const Vector3& p : shape.points)
        EXPECT_LT(glm::distance(c.EvaluatePosition(c.Project(p)), p), 1e-4f);
    EXPECT_LT(glm::distance(c.EvaluatePosition(0.0), shape.points.front()), 1e-4f);
    // A closed curve ends where it began, so percent 1 is the first point again.
    const Vector3 end = shape.closed ? shape.points.front() : shape.points.back();
    EXPECT_LT(glm::distance(c.EvaluatePosition(1.0), end), 1e-4f);
}

TEST_P(SplineShapeTest, PercentIsAFractionOfTheArcLength) {
    const Shape& shape = GetParam();
    const SplineCurve c(shape.points, shape.closed);
    // Equal steps of percent are equal lengths of curve wherever it bends; each step's length is
    // the sum of finer chords, which add up to the whole length.
    const int n = 2000, fine = 20;
    double sum = 0.0, shortest = 1e30, longest = 0.0;
    for (int i = 0; i < n; ++i) {
        double step = 0.0;
        for (int j = 0; j < fine; ++j) {
            // Chord ends share one grid, so no stretch is skipped or counted twice: i = 3, j = 19
            // runs from 3.95 / n to 4 / n, where step 4 begins.
            const double a = (i + double(j) / fine) / n, b = (i + double(j + 1) / fine) / n;
            step += glm::distance(glm::dvec3(c.EvaluatePosition(a)), glm::dvec3(c.EvaluatePosition(b)));
        }
        sum += step;
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    EXPECT_NEAR(sum, c.length(), 1e-4 * c.length());
    // The shortest and longest steps bound the rest, so these two checks cover all 2000. On a
    // 20-unit curve a step is 0.01 and may be off by 0.00002.
    EXPECT_NEAR(shortest, c.length() / n, 2e-3 * c.length() / n);
    EXPECT_NEAR(longest, c.length() / n, 2e-3 * c.length() / n);
}

TEST_P(SplineShapeTest, FramesAreTangentLevelAndRightHanded) {
    const Shape& shape = GetParam();
    const SplineCurve c(shape.points, shape.closed);
    for (int i = 0; i <= 50; ++i) {
        // Stays 1e-4 inside the ends so that the samples 1e-5 to either side remain within 0..1;
        // at i = 0 they are 0.00009 and 0.00011. Clamped samples would shorten the difference or
        // make it one-sided.
        const double p = std::clamp(i / 50.0, 1e-4, 1.0 - 1e-4);
        const SplineSample s = c.Evaluate(p);
        const Vector3 tangent = glm::normalize(c.EvaluatePosition(p + 1e-5) - c.EvaluatePosition(p - 1e-5));
        EXPECT_GT(glm::dot(s.forward, tangent), 0.9999f) << p;
        EXPECT_NEAR(s.right.y, 0.0f, 1e-5f) << "no roll";
        // A level right vector alone would also allow an upside-down frame; this rules it out.
        EXPECT_GT(s.up.y, 0.0f);
        EXPECT_NEAR(glm::dot(s.right, s.forward), 0.0f, 1e-5f);
        // The order of the operands fixes the handedness: swapped, the product would be minus
        // right.
        EXPECT_LT(glm::distance(glm::cross(s.up, s.forward), s.right), 1e-5f);
        // The rotation has to carry the engine's axes onto the same vectors that the sample
        // reports.
        EXPECT_LT(glm::distance(s.rotation() * Vec3::forward, s.forward), 1e-4f);
        EXPECT_LT(glm::distance(s.rotation() * Vec3::right, s.right), 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SplineShapeTest, ::testing::ValuesIn(Shapes()),
                         [](const auto& info) { return info.param.name; });

TEST(SplineCurve, StraightLineHasExactLengthsAndTheEngineFrame) {
    // The line runs 20 units along z, so z is percent times 20: percent 0.25 is z = 5, and {3, 5,
    // 12} projects to 12 / 20 = 0.6.
    const SplineCurve c({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, false);
    EXPECT_NEAR(c.length(), 20.0f, 1e-4f);
    const SplineSample s = c.Evaluate(0.25);
    EXPECT_LT(glm::distance(s.position, Vector3(0, 0, 5)), 1e-4f);
    EXPECT_LT(glm::distance(s.forward, Vec3::forward), 1e-5f);
    EXPECT_LT(glm::distance(s.right, Vec3::right), 1e-5f);
    EXPECT_LT(glm::distance(s.up, Vec3::up), 1e-5f);
    EXPECT_LT(glm::distance(s.Offset({2, 1}), Vector3(2, 1, 5)), 1e-4f);
    EXPECT_NEAR(c.CalculateLength(0.2, 0.5), 6.0f, 1e-4f);
    // Swapped bounds give the same positive length.
    EXPECT_NEAR(c.CalculateLength(0.5, 0.2), 6.0f, 1e-4f);
    EXPECT_NEAR(c.PercentToDistance(0.3), 6.0f, 1e-4f);
    EXPECT_NEAR(c.DistanceToPercent(6.0f), 0.3, 1e-6);
    EXPECT_NEAR(c.Project({3, 5, 12}), 0.6, 1e-6);
    // Points beyond an end give exactly that end, so no tolerance is needed.
    EXPECT_EQ(c.Project({0, 0, -5}), 0.0);
    EXPECT_EQ(c.Project({0, 0, 25}), 1.0);
}

TEST(SplineCurve, AProjectionMakesOnlyTheGridTileItFallsIn) {
    // Two kilometres of winding track: the grid is made where projections fall, not up front.
    std::vector<Vector3> points;
    for (int i = 0; i <= 200; ++i)
        points.push_back(
            {40.0f * std::sin(0.1f * static_cast<float>(i)), 0.0f, 10.0f * static_cast<float>(i)});
    const SplineCurve c(points, false);
    EXPECT_EQ(c.gridTilesMade(), 0);
    const Vector3 start = c.EvaluatePosition(0.1) + Vector3(1, 0, 0);
    const double first = c.Project(start);
    EXPECT_EQ(c.gridTilesMade(), 1);
    EXPECT_EQ(c.Project(start), first);
    EXPECT_EQ(c.gridTilesMade(), 1);
    // A racer's band along the whole track makes a band of tiles, a small part of the grid.
    for (int i = 0; i <= 1000; ++i) c.Project(c.EvaluatePosition(i / 1000.0) + Vector3(2, 0, 0));
    const int band = c.gridTilesMade();
    for (int i = 0; i <= 1000; ++i) c.Project(c.EvaluatePosition(i / 1000.0) + Vector3(-2, 0, 0));
    EXPECT_LE(c.gridTilesMade(), band + band / 4);
    EXPECT_GT(band, 10);
}

TEST(SplineCurve, TravelStopsAtOpenEndsAndWrapsClosedLoops) {
    const SplineCurve open({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}, false);
    const SplineCurve loop({{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}}, true);
    // Loop distances are shares of the measured length, so the expected percents do not depend on
    // how the curve runs between its points.
    const float L = loop.length();
    struct Case {
        const SplineCurve* curve;
        double from;
        float distance;
        double expected;
    } cases[] = {
        {&open, 0.5, 10.0f, 0.6},    {&open, 0.9, 20.0f, 1.0},    {&open, 0.1, -20.0f, 0.0},
        {&open, 1.0, -100.0f, 0.0},  {&loop, 0.9, 0.2f * L, 0.1}, {&loop, 0.1, -0.2f * L, 0.9},
        {&loop, 0.5, 3.0f * L, 0.5}, {&loop, 1.0, 0.0f, 0.0},
    };
    // On the loop 0.9 + 0.2 wraps to 0.1, three full laps come back to 0.5, and 1.0 with no
    // distance is reported as 0.0, the same place. The open curve stops at 0 or 1 instead.
    for (const Case& k : cases)
        EXPECT_NEAR(k.curve->Travel(k.from, k.distance), k.expected, 1e-6) << k.from << " " << k.distance;
    // Percent 1 must not wrap to 0 here, or the full lap would measure nothing.
    EXPECT_NEAR(loop.CalculateLength(0.0, 1.0), L, 1e-4f);
}

TEST(SplineCurve, DegenerateInputGivesSaneAnswers) {
    const SplineCurve none({}, false);
    EXPECT_EQ(none.Project({1, 2, 3}), 0.0);
    EXPECT_EQ(none.Evaluate(0.5).position, Vec3::zero);
    EXPECT_EQ(none.length(), 0.0f);
    EXPECT_TRUE(none.SampleEvenly(1.0f).empty());

    // Both points coincide, so there is no segment: the position is the same at any percent and
    // Travel returns the percent it was given.
    const SplineCurve one({{1, 2, 3}, {1, 2, 3}}, false);
    EXPECT_EQ(one.segmentCount(), 0);
    EXPECT_EQ(one.EvaluatePosition(0.7), Vector3(1, 2, 3));
    EXPECT_EQ(one.Travel(0.3, 5.0f), 0.3);

    // Repeated points are merged; a closed curve given its first point again is the same loop.
    const SplineCurve dup({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 20}}, false);
    EXPECT_EQ(dup.segmentCount(), 2);
    EXPECT_NEAR(dup.length(), 20.0f, 1e-4f);
    const SplineCurve again({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 0}}, true);
    // The repeated first point is dropped, leaving three points and three segments, counting the
    // one that closes the loop.
    EXPECT_EQ(again.segmentCount(), 3);
    EXPECT_TRUE(again.closed());
    // Two points cannot enclose a loop, so the curve is open although closed was asked for.
    EXPECT_FALSE(SplineCurve({{0, 0, 0}, {10, 0, 0}}, true).closed());

    // Percents outside 0..1 and not-a-number are brought back, never propagated.
    EXPECT_EQ(dup.Evaluate(-3.0).position, Vector3(0, 0, 0));
    EXPECT_LT(glm::distance(dup.Evaluate(7.0).position, Vector3(0, 0, 20)), 1e-4f);
    EXPECT_EQ(dup.Evaluate(std::nan("")).percent, 0.0);
    // Not-a-number as the lower bound counts as 0, so both calls search the same half and agree
    // exactly.
    EXPECT_EQ(dup.Project({0, 0, 5}, std::nan(""), 0.5), dup.Project({0, 0, 5}, 0.0, 0.5));
    // A vertical stretch still has a full frame.
    const SplineSample up = SplineCurve({{0, 0, 0}, {0, 10, 0}}, false).Evaluate(0.5);
    // Here forward is parallel to world up, so their cross product is zero and cannot supply the
    // right vector.
    EXPECT_NEAR(glm::length(up.right), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(up.right, up.forward), 0.0f, 1e-5f);
}

TEST(SplineCurve, SampleEvenlyCoversTheCurveAtEvenSteps) {
    const SplineCurve open({{0, 0, 0}, {20, 0, 30}, {0, 0, 60}}, false);
    const auto s = open.SampleEvenly(2.0f);
    ASSERT_GE(s.size(), 3u);
    // The samples bound size - 1 gaps. The spacing asked for is an upper limit: it shrinks until
    // the gaps fit the length evenly, so no short one is left at the end.
    const float step = open.length() / static_cast<float>(s.size() - 1);
    EXPECT_LE(step, 2.0f);
    EXPECT_EQ(s.front().percent, 0.0);
    EXPECT_EQ(s.back().percent, 1.0);
    EXPECT_LT(glm::distance(s.back().position, Vector3(0, 0, 60)), 1e-4f);
    for (size_t i = 1; i < s.size(); ++i)
        EXPECT_NEAR(open.CalculateLength(s[i - 1].percent, s[i].percent), step, 1e-3f);

    const SplineCurve loop({{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}}, true);
    const auto r = loop.SampleEvenly(5.0f);
    // On a closed curve a sample at percent 1 would fall on the first one again.
    EXPECT_GT(glm::distance(r.back().position, r.front().position), 1.0f) << "the end is not repeated";
    EXPECT_EQ(open.SampleEvenly(0.0f).size(), 2u) << "a spacing that is not positive gives the ends";
    EXPECT_EQ(open.SampleEvenly(std::nanf("")).size(), 2u);
}

}  // namespace
