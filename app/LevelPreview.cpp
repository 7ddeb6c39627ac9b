/*
 * Draws a level file as a flat picture seen from above and writes it as a PNG. The bounds of the
 * sampled track fix the scale of a pixel canvas, and everything is then painted onto it in layers,
 * later marks covering earlier ones: water, banks, road, centre line, items, start arrow. All
 * shapes come down to discs in world units, which the canvas converts to pixels and clips at its
 * edges.
 */
#include "app/LevelPreview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/Math.h"
#include "engine/render/PngCodec.h"
#include "engine/spline/SplineCurve.h"
#include "game/content/LevelFile.h"
#include "game/scene/LevelItems.h"

namespace app {
namespace {

using engine::Color;
using engine::Vector3;

constexpr int kMaxSide = 1024;    // pixels of the longer side
// Measured from the centre line's extremes, so the road's half width and the bank come out of it:
// a road 12 wide leaves 30 - 6 - 3 = 21 units of water.
constexpr float kMargin = 30.0f;  // world units of water around the land

class Canvas {
public:
    Canvas(float minX, float minZ, float maxX, float maxZ) : minX_(minX), maxZ_(maxZ) {
        // One scale serves both axes, so shapes keep their proportions: an area of 200 by 100
        // units gets 5.12 pixels per unit and a picture of 1024 by 512. The area must not be
        // empty, as its longer side is the divisor.
        scale_ = static_cast<float>(kMaxSide) / std::max(maxX - minX, maxZ - minZ);
        width_ = std::max(1, static_cast<int>((maxX - minX) * scale_));
        height_ = std::max(1, static_cast<int>((maxZ - minZ) * scale_));
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
    }
    void Fill(Color c) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) Put(x, y, c);
    }
    // A disc of `radius` world units at a point of the ground plane, seen from above (+Z up).
    void Disc(const Vector3& at, float radius, Color c) {
        // Rows count downwards while +Z points up, hence the distance from maxZ_. The radius is
        // kept at 0.7 pixels or more so that thin marks do not fade out: the centre line's 0.12
        // units would be about 0.6 pixels at a scale of 5.12.
        float cx = (at.x - minX_) * scale_, cy = (maxZ_ - at.z) * scale_, r = std::max(0.7f, radius * scale_);
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
            for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Put(x, y, c);
    }
    void Line(const Vector3& a, const Vector3& b, float radius, Color c) {
        // Discs are set at most half a pixel apart, which makes the stroke look solid. Ten units
        // at a scale of 5.12 are 51.2 pixels, so 102.4 steps: i runs from 0 to 102 and the last
        // disc lies just short of b. The minimum of one step avoids a division by zero when both
        // ends coincide.
        float steps = std::max(1.0f, engine::Vec3::Distance(a, b) * scale_ / 0.5f);
        for (float i = 0; i <= steps; ++i) Disc(a + (b - a) * (i / steps), radius, c);
    }
    bool Save(const std::string& path) const {
        auto png = engine::PngCodec::Encode(width_, height_, pixels_.data());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // An encoder that returns nothing counts as a failure too, although writing zero bytes
        // would succeed.
        return !png.empty() && static_cast<bool>(out);
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Put(int x, int y, Color c) {
        // Callers do not clip their shapes, so pixels beyond the picture are dropped here.
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        auto* p =
            &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
        // Clamped first, because converting a float outside the byte's range is undefined. The
        // fraction is cut off: 0.5 becomes 127.
        p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
        p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
        p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
        p[3] = 255;
    }
    float minX_, maxZ_, scale_;
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

// A bar across the track at `at`, reaching `half` to each side of the centre line.
void Across(Canvas& canvas, const engine::SplineCurve& track, float at, float half, float thick, Color c) {
    auto s = track.Evaluate(at);
    canvas.Line(s.position - s.right * half, s.position + s.right * half, thick, c);
}

}  // namespace

int PreviewLevel(const std::string& levelFile, const std::string& pngFile) {
    game::RegisterLevelItems();
    auto result = game::LevelFile::Load(levelFile);
    if (!result) {
        std::fprintf(stderr, "%s\n", result.error->message().c_str());
        return 1;
    }
    const game::LevelData& level = *result.level;
    engine::SplineCurve track(level.track.points, level.track.closed);
    auto samples = track.SampleEvenly(1.0f);
    float minX = samples[0].position.x, maxX = minX, minZ = samples[0].position.z, maxZ = minZ;
    for (auto& s : samples) {
        minX = std::min(minX, s.position.x);
        maxX = std::max(maxX, s.position.x);
        minZ = std::min(minZ, s.position.z);
        maxZ = std::max(maxZ, s.position.z);
    }
    Canvas canvas(minX - kMargin, minZ - kMargin, maxX + kMargin, maxZ + kMargin);
    const float half = level.track.width * 0.5f;
    canvas.Fill(level.water.color);
    // Each layer is finished along the whole track before the next begins. In a single loop the
    // bank of a later sample would cover the road already drawn at an earlier one.
    for (auto& s : samples) canvas.Disc(s.position, half + 3.0f, level.ground.color);
    for (auto& s : samples) canvas.Disc(s.position, half, Color::FromBytes(255, 214, 150));
    for (auto& s : samples) canvas.Disc(s.position, 0.12f, Color::white);

    for (const game::LevelItem& item : level.items) {
        const float at = item.Number("at");
        const auto s = track.Evaluate(at);
        const Vector3 place = s.position + s.right * item.Number("offset");
        if (item.type == "bills") {
            float spacing = item.Number("spacing", 1.2f);
            for (int i = 0; i < item.Integer("count"); ++i) {
                // Positions on the track are fractions of it, but the spacing of bills is in world
                // units. The row's start is therefore turned into a length, extended and turned
                // back: with a spacing of 1.2 the third bill lies 2.4 units past the first.
                auto b = track.Evaluate(track.DistanceToPercent(track.CalculateLength(0.0, at) +
                                                                spacing * static_cast<float>(i)));
                canvas.Disc(b.position + b.right * item.Number("offset"), 0.9f,
                            Color::FromBytes(60, 170, 60));
            }
        } else if (item.type == "cashGate") {
            std::string effect = item.Text("effect");
            // An effect other than these two is drawn in blue.
            Color c = effect == "Minus"      ? Color::FromBytes(230, 70, 70)
                      : effect == "Multiply" ? Color::FromBytes(60, 200, 90)
                                             : Color::FromBytes(70, 150, 255);
            canvas.Line(place - s.right * 1.6f, place + s.right * 1.6f, 1.2f, c);
        } else if (item.type == "transportGate") {
            Across(canvas, track, at, half + 1.0f, 1.6f, Color::FromBytes(255, 196, 40));
        } else if (item.type == "road") {
            Across(canvas, track, at, half + item.Number("reach", 30.0f), 1.0f,
                   Color::FromBytes(255, 130, 40));
        } else if (item.type == "cashHolder") {
            canvas.Disc(place, 2.0f, Color::FromBytes(20, 110, 40));
        } else if (item.type == "finish") {
            for (int i = 0; i < 8; ++i) {
                // Eight touching discs fill the road's width. At a width of 12 their centres lie
                // at -5.25, -3.75 and so on up to 5.25, each with a radius of 0.75.
                float t = -half + level.track.width * (static_cast<float>(i) + 0.5f) / 8.0f;
                canvas.Disc(s.position + s.right * t, level.track.width / 16.0f,
                            i % 2 ? Color::black : Color::white);
            }
        } else if (item.type == "botSpawner") {
            float start = item.Number("startPosition", 0.01f), distance = item.Number("distance", 0.04f);
            for (int i = 0; i < item.Integer("count"); ++i) {
                // Unlike the bills, bots are spaced in fractions of the track: with the defaults
                // the third stands at 0.01 + 2 * 0.04 = 0.09. Even ones stand to the right of the
                // centre line and odd ones to the left, for a positive offset.
                auto b = track.Evaluate(start + distance * static_cast<float>(i));
                canvas.Disc(b.position + b.right * (i % 2 ? -1.0f : 1.0f) * item.Number("offset", 3.0f), 1.5f,
                            Color::FromBytes(150, 60, 200));
            }
        }
    }
    // The start: a white arrow head pointing along the track.
    auto start = track.Evaluate(0.0);
    // Drawn after the items so that none of them hides the start. Two strokes from 3 units either
    // side of the line meet 5 units ahead.
    canvas.Line(start.position - start.right * 3.0f, start.position + start.forward * 5.0f, 1.0f,
                Color::white);
    canvas.Line(start.position + start.right * 3.0f, start.position + start.forward * 5.0f, 1.0f,
                Color::white);

    if (!canvas.Save(pngFile)) {
        std::fprintf(stderr, "tollrace: %s cannot be written\n", pngFile.c_str());
        return 1;
    }
    std::printf("tollrace: wrote %s (%dx%d), %s\n", pngFile.c_str(), canvas.width(), canvas.height(),
                game::LevelFile::Summary(level).c_str());
    return 0;
}

}  // namespace app
