// Draws the game's emoji, the drag hint's hand, the settings gear and the restart arrow as PNG files:
//     build/debug/tools/make_sprites content/sprites
// Shapes are tested at 4 x 4 points per pixel, so edges come out smooth.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RgbaImage.h"

using engine::Color;
using engine::RgbaImage;
using engine::Vector2;

namespace {

// The drawings below give their centres and radii in absolute pixels around (128, 128), so this
// size doesn't scale them. A larger canvas would add empty space to the right and below, and a
// smaller one would cut the drawings off.
constexpr int kSize = 256;
constexpr float kPi = 3.14159265f;

// A shape: whether a point (in pixels, y down) lies inside, and its colour.
struct Layer {
    std::function<bool(Vector2)> inside;
    Color color;
};

bool Disc(Vector2 p, Vector2 c, float r) {
    return glm::length(p - c) <= r;
}
bool Ellipse(Vector2 p, Vector2 c, Vector2 r) {
    // Dividing by the radii per axis turns the ellipse into a unit circle, so neither radius may
    // be zero.
    const Vector2 d = (p - c) / r;
    return glm::dot(d, d) <= 1.0f;
}
// A thick segment with round ends.
bool Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 ab = b - a;
    // t is where p projects onto the segment, 0 at a and 1 at b. The clamp makes points past an
    // end measure to that end, which rounds it. a and b must differ, or this divides zero by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) <= r;
}
// Part of a ring between two angles (radians, 0 to the right, growing clockwise on screen).
bool Arc(Vector2 p, Vector2 c, float r, float width, float from, float to) {
    const Vector2 d = p - c;
    const float dist = glm::length(d);
    if (std::abs(dist - r) > width * 0.5f) {
        // Round caps at both ends.
        for (float a : {from, to})
            if (glm::length(p - (c + Vector2(std::cos(a), std::sin(a)) * r)) <= width * 0.5f) return true;
        return false;
    }
    // atan2 gives -pi to pi, so the angle is raised by full turns until it reaches `from`. For an
    // arc from 1.25 pi to 1.75 pi, a point straight above the centre starts at -0.5 pi, becomes
    // 1.5 pi and counts as inside. Angles are only raised, so `from` should not lie below -pi.
    float angle = std::atan2(d.y, d.x);
    while (angle < from) angle += 2 * kPi;
    return angle <= to;
}
bool RoundedBox(Vector2 p, Vector2 c, Vector2 half, float radius) {
    // `half` includes the rounding: q is measured from the centre of the nearest corner's circle.
    // With half 22 and radius 6, a point 22 to the side gives q.x = 6, just on the edge. The
    // radius should not exceed either half size.
    const Vector2 q = glm::abs(p - c) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) <= radius;
}
// A five-pointed star, one point up: the polygon of its ten corners.
bool Star(Vector2 p, Vector2 c, float outer, float inner) {
    Vector2 corners[10];
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart, starting at -90 degrees, which is up because y grows
        // downwards. Even corners lie on the outer radius, odd ones on the inner.
        const float a = -kPi / 2 + i * kPi / 5;
        corners[i] = c + Vector2(std::cos(a), std::sin(a)) * (i % 2 ? inner : outer);
    }
    bool in = false;
    // Even-odd test: each edge crossed by a ray going right from p flips the result. j trails i by
    // one and starts at 9, which closes the outline. An edge with both ends at the same height
    // fails the first condition, so the division can't be by zero.
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((corners[i].y > p.y) != (corners[j].y > p.y) &&
            p.x < corners[i].x +
                      (p.y - corners[i].y) / (corners[j].y - corners[i].y) * (corners[j].x - corners[i].x))
            in = !in;
    return in;
}

// Later layers lie on top of earlier ones. Each pixel averages its 16 samples, and a sample that
// no layer holds adds nothing, which leaves the background transparent.
RgbaImage Paint(const std::vector<Layer>& layers) {
    RgbaImage img(kSize, kSize);
    constexpr int n = 4;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    const Vector2 p(x + (sx + 0.5f) / n, y + (sy + 0.5f) / n);
                    // Searching from the last layer back finds the topmost hit, which settles the
                    // sample alone: the layers beneath add nothing to it, even when its colour is
                    // translucent.
                    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
                        if (it->inside(p)) {
                            r += it->color.r * it->color.a;
                            g += it->color.g * it->color.a;
                            b += it->color.b * it->color.a;
                            a += it->color.a;
                            break;
                        }
                }
            std::uint8_t* px = img.at(x, y);
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            // The sums are weighted by alpha, so dividing by a restores the plain colour. With 4
            // of 16 samples in opaque white, the colour stays 255 and alpha becomes 0.25, stored
            // as 64. Without the division, edges would darken. The test for zero covers empty
            // pixels.
            px[0] = a > 0 ? byte(r / a) : 0;
            px[1] = a > 0 ? byte(g / a) : 0;
            px[2] = a > 0 ? byte(b / a) : 0;
            px[3] = byte(a / (n * n));
        }
    return img;
}

const Vector2 kCentre(128, 128);
const Color kRim = Color::FromBytes(224, 150, 20);
const Color kFace = Color::FromBytes(255, 208, 60);
const Color kInk = Color::FromBytes(74, 46, 20);
const Color kWhite = Color::white;

// The smaller disc over the larger leaves a 10 pixel rim. These layers must come first, since
// features added later are drawn over them.
std::vector<Layer> Face() {
    return {{[](Vector2 p) { return Disc(p, kCentre, 120); }, kRim},
            {[](Vector2 p) { return Disc(p, kCentre, 110); }, kFace}};
}
void Add(std::vector<Layer>& to, std::function<bool(Vector2)> inside, Color c) {
    to.push_back({std::move(inside), c});
}
void OvalEyes(std::vector<Layer>& f, float y = 100) {
    Add(
        f,
        [y](Vector2 p) {
            return Ellipse(p, {90, y}, {13, 20}) || Ellipse(p, {166, y}, {13, 20});
        },
        kInk);
}

RgbaImage Grin() {
    auto f = Face();
    OvalEyes(f);
    Add(
        f,
        [](Vector2 p) {
            return p.y >= 145 && Disc(p, {128, 145}, 62);
        },
        kInk);
    Add(
        f,
        [](Vector2 p) {
            return p.y >= 145 && p.y <= 162 && Disc(p, {128, 145}, 54);
        },
        kWhite);
    Add(
        f,
        [](Vector2 p) {
            return p.y >= 178 && Ellipse(p, {128, 200}, {30, 16});
        },
        Color::FromBytes(240, 96, 96));
    return Paint(f);
}

RgbaImage StarEyes() {
    auto f = Face();
    const Color star = Color::FromBytes(255, 90, 70);
    Add(
        f,
        [](Vector2 p) {
            return Star(p, {88, 102}, 34, 15) || Star(p, {168, 102}, 34, 15);
        },
        star);
    Add(
        f,
        [](Vector2 p) {
            // With y down, 0.5 pi points straight down, so this span is the bottom of the ring and
            // curves as a smile.
            return Arc(p, {128, 132}, 58, 14, 0.2f * kPi, 0.8f * kPi);
        },
        kInk);
    return Paint(f);
}

RgbaImage Cool() {
    auto f = Face();
    const Color glass = Color::FromBytes(34, 40, 58);
    Add(
        f,
        [](Vector2 p) {
            return RoundedBox(p, {86, 104}, {38, 24}, 14) || RoundedBox(p, {170, 104}, {38, 24}, 14) ||
                   Capsule(p, {40, 96}, {216, 96}, 5);
        },
        glass);
    Add(
        f,
        [](Vector2 p) {
            return Capsule(p, {66, 96}, {86, 96}, 4) || Capsule(p, {150, 96}, {170, 96}, 4);
        },
        Color(1, 1, 1, 0.6f));
    Add(
        f,
        [](Vector2 p) {
            // The span's middle is 0.425 pi, a little right of straight down, so the right end
            // sits higher and the smile is lopsided.
            return Arc(p, {136, 140}, 48, 13, 0.15f * kPi, 0.7f * kPi);
        },
        kInk);
    return Paint(f);
}

RgbaImage Sad() {
    auto f = Face();
    OvalEyes(f, 104);
    Add(
        f,
        [](Vector2 p) {
            return Capsule(p, {66, 82}, {104, 68}, 5) || Capsule(p, {152, 68}, {190, 82}, 5);
        },
        kInk);
    Add(
        f,
        [](Vector2 p) {
            // The centre lies below the mouth and the span covers the top of the ring, which turns
            // the curve into a frown.
            return Arc(p, {128, 218}, 52, 13, 1.25f * kPi, 1.75f * kPi);
        },
        kInk);
    const Color tear = Color::FromBytes(80, 170, 255);
    Add(
        f,
        [](Vector2 p) {
            // The tear's upper part widens with y: radius 0 at 126, 6.5 at 138 and 13 at 150,
            // where the disc takes over. Above 126 the radius is negative and nothing matches.
            return Disc(p, {170, 150}, 13) ||
                   (p.y < 150 && Capsule(p, {170, 126}, {170, 150}, 13 * (p.y - 126) / 24));
        },
        tear);
    return Paint(f);
}

RgbaImage Dizzy() {
    auto f = Face();
    for (float cx : {90.0f, 166.0f})
        Add(
            f,
            [cx](Vector2 p) {
                return Capsule(p, {cx - 18, 86}, {cx + 18, 122}, 6) ||
                       Capsule(p, {cx - 18, 122}, {cx + 18, 86}, 6);
            },
            kInk);
    Add(
        f,
        [](Vector2 p) {
            return Ellipse(p, {128, 180}, {24, 28});
        },
        kInk);
    return Paint(f);
}

RgbaImage Shocked() {
    auto f = Face();
    Add(
        f,
        [](Vector2 p) {
            return Disc(p, {90, 104}, 26) || Disc(p, {166, 104}, 26);
        },
        kWhite);
    Add(
        f,
        [](Vector2 p) {
            return Disc(p, {90, 108}, 11) || Disc(p, {166, 108}, 11);
        },
        kInk);
    Add(
        f,
        [](Vector2 p) {
            return Capsule(p, {64, 62}, {108, 56}, 5) || Capsule(p, {148, 56}, {192, 62}, 5);
        },
        kInk);
    Add(
        f,
        [](Vector2 p) {
            return Ellipse(p, {128, 186}, {34, 24});
        },
        kInk);
    Add(
        f,
        [](Vector2 p) {
            return Ellipse(p, {128, 196}, {22, 10});
        },
        Color::FromBytes(240, 96, 96));
    return Paint(f);
}

// A hand with the index finger up, white with a dark outline; `grow` widens each part.
bool HandShape(Vector2 p, float grow) {
    // The parts overlap into one silhouette. The palm's radius grows along with its half sizes, so
    // its corner centres stay put and the outline keeps an even width.
    return Capsule(p, {120, 52}, {120, 130}, 21 + grow) ||                  // index
           RoundedBox(p, {138, 176}, {52 + grow, 48 + grow}, 30 + grow) ||  // palm
           Capsule(p, {160, 124}, {160, 150}, 18 + grow) || Capsule(p, {192, 136}, {192, 160}, 16 + grow) ||
           Capsule(p, {84, 176}, {62, 138}, 17 + grow);  // thumb
}
RgbaImage Hand() {
    // The dark shape, 9 pixels wider, goes first so that only its border shows around the white
    // one.
    return Paint({{[](Vector2 p) { return HandShape(p, 9); }, Color::FromBytes(40, 52, 74)},
                  {[](Vector2 p) { return HandShape(p, 0); }, kWhite}});
}

RgbaImage Gear() {
    auto teeth = [](Vector2 p) {
        const Vector2 d = p - kCentre;
        for (int i = 0; i < 8; ++i) {
            const float a = i * kPi / 4;
            const Vector2 along(std::cos(a), std::sin(a)), across(-along.y, along.x);
            // q is the point in the tooth's own frame, with x pointing outwards, so one box serves
            // all eight directions. It spans 70 to 114 from the centre, which overlaps the disc of
            // radius 90 and sticks out by 24.
            const Vector2 q(glm::dot(d, along), glm::dot(d, across));
            if (RoundedBox(q, {92, 0}, {22, 20}, 6)) return true;
        }
        return false;
    };
    return Paint({{[teeth](Vector2 p) { return (Disc(p, kCentre, 90) || teeth(p)) && !Disc(p, kCentre, 36); },
                   kWhite}});
}

// A circular arrow: three quarters of a ring with an arrow head at its open end.
RgbaImage Restart() {
    auto shape = [](Vector2 p) {
        const Vector2 d = p - kCentre;
        const float r = glm::length(d), a = std::atan2(d.y, d.x);  // y down: a grows clockwise
        // The missing quarter is the upper right, from straight up to the right.
        const bool ring = r >= 58 && r <= 90 && !(a > -kPi / 2 && a < 0.0f);
        // The head at the ring's end straight above the centre, pointing right (clockwise).
        const Vector2 q = p - Vector2(kCentre.x + 4, kCentre.y - 74);
        // The half height shrinks from 30 at q.x = -26 to 0 at the tip, q.x = 34. Without the left
        // bound the wedge would go on widening across the ring.
        const bool head = q.x >= -26 && q.x <= 34 && std::abs(q.y) <= 30 - (q.x + 26) * 0.5f;
        return ring || head;
    };
    return Paint({{shape, kWhite}});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sprites CONTENT_SPRITES_FOLDER\n");
        return 2;
    }
    const std::string out = argv[1];
    struct Item {
        const char* file;
        RgbaImage (*draw)();
    };
    const Item items[] = {{"emoji/grin.png", Grin},   {"emoji/star_eyes.png", StarEyes},
                          {"emoji/cool.png", Cool},   {"emoji/sad.png", Sad},
                          {"emoji/dizzy.png", Dizzy}, {"emoji/shocked.png", Shocked},
                          {"hand.png", Hand},         {"gear.png", Gear},
                          {"restart.png", Restart}};
    for (const Item& item : items) {
        const std::string path = out + "/" + item.file;
        // Each picture is drawn only when its turn comes. The first failed save ends the run with
        // status 1, and pictures saved before it remain.
        if (!item.draw().SavePng(path)) return 1;
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
