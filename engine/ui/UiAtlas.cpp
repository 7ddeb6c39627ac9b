/*
 * Packs pictures and alpha masks into atlas pages and keeps their texels in memory when pixels are
 * wanted. Add and AddAlpha lead to Place, which has Reserve find room, works out the texture
 * coordinates and copies the texels in. Each page tracks its used space as a skyline: spans from
 * left to right, each with the first free row below it. Copying widens the page's range of changed
 * rows, which MarkUploaded empties again.
 */
#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

UiAtlas& UiAtlas::Shared() {
    static UiAtlas atlas;
    return atlas;
}

// The changed rows run from y0 up to but not including y1, and one range covers them all: rows
// 10-20 and then 40-50 leave 10-50. A top at or past the bottom means nothing is pending.
void UiAtlas::Touch(Page& p, int y0, int y1) {
    if (p.dirtyTop >= p.dirtyBottom) {
        p.dirtyTop = y0;
        p.dirtyBottom = y1;
    } else {
        p.dirtyTop = std::min(p.dirtyTop, y0);
        p.dirtyBottom = std::max(p.dirtyBottom, y1);
    }
    ++p.version;
}

void UiAtlas::MarkUploaded(int index) {
    Page& p = pages_[static_cast<size_t>(index)];
    p.dirtyTop = p.dirtyBottom = 0;
}

// Tries the region at the start of each span, resting on the lowest-reaching span it would cover,
// and takes the place whose bottom edge is nearest the top of the page. The leftmost wins a tie,
// and x is -1 when nothing fits.
Vector2Int UiAtlas::Lowest(const Page& p, int w, int h) {
    Vector2Int best(-1, 0);
    // One past the page height, so a region that ends exactly at the bottom edge is still
    // accepted.
    int bestBottom = p.height + 1;
    const auto& sky = p.skyline;
    for (size_t i = 0; i < sky.size() && sky[i].x + w <= p.width; ++i) {
        int top = 0;
        for (size_t j = i; j < sky.size() && sky[j].x < sky[i].x + w; ++j) top = std::max(top, sky[j].y);
        if (top + h < bestBottom) {
            bestBottom = top + h;
            best = Vector2Int(sky[i].x, top);
        }
    }
    return best;
}

// Rebuilds the skyline with the region's bottom as the new height across its width. On an empty
// page 100 wide, a 30 x 20 region at 0,0 leaves a span of 30 at row 20 and one of 70 at row 0.
// Free space above the region is given up.
void UiAtlas::Occupy(Page& p, int x, int y, int w, int h) {
    std::vector<Span> next;
    next.reserve(p.skyline.size() + 2);
    // Drops empty pieces and joins neighbours of equal height, so the skyline stays short.
    auto add = [&](Span s) {
        if (s.width <= 0) return;
        if (!next.empty() && next.back().y == s.y)
            next.back().width += s.width;
        else
            next.push_back(s);
    };
    bool placed = false;
    for (const Span& s : p.skyline) {
        if (s.x + s.width <= x || s.x >= x + w) {
            if (!placed && s.x >= x + w) {
                add({x, w, y + h});
                placed = true;
            }
            add(s);
            continue;
        }
        // Either remainder may have no width or a negative one when the span does not stick out on
        // that side; `add` drops it.
        add({s.x, x - s.x, s.y});  // the part left of the region
        if (!placed) {
            add({x, w, y + h});
            placed = true;
        }
        add({x + w, s.x + s.width - (x + w), s.y});  // and right of it
    }
    if (!placed) add({x, w, y + h});
    p.skyline = std::move(next);
    // Keep the rows down to the region, in steps of kRowStep, so the drawer's texture grows a few
    // times at most.
    if (!keepPixels_ || y + h <= p.image.height) return;
    const int rows = std::min((y + h + kRowStep - 1) / kRowStep * kRowStep, p.height);
    // The width is fixed and new rows go at the end, so the texels already stored keep their
    // places.
    p.image.pixels.resize(static_cast<size_t>(p.width) * rows * 4);
    p.image.height = rows;
    ++p.version;
}

// Room is taken with padding on all sides, but the returned region covers only the picture itself.
AtlasRegion UiAtlas::Reserve(int w, int h) {
    const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    auto place = [&](int pageIndex) -> AtlasRegion {
        Page& p = pages_[static_cast<size_t>(pageIndex)];
        const Vector2Int at = Lowest(p, pw, ph);
        if (at.x < 0) return {};
        Occupy(p, at.x, at.y, pw, ph);
        AtlasRegion r;
        r.page = pageIndex;
        r.x = at.x + kPadding;
        r.y = at.y + kPadding;
        r.width = w;
        r.height = h;
        return r;
    };
    // Only the newest page of ordinary size takes new regions: older pages are full for good.
    for (int i = pageCount() - 1; i >= 0; --i)
        if (pages_[static_cast<size_t>(i)].width == kPageSize) {
            if (AtlasRegion r = place(i); r.valid()) return r;
            break;
        }
    Page fresh;
    // A picture too large for an ordinary page gets a page grown to fit it, so the placement below
    // succeeds and Place can use the page index unchecked.
    fresh.width = std::max(kPageSize, pw);
    fresh.height = std::max(kPageSize, ph);
    fresh.image.width = fresh.width;
    fresh.skyline.push_back({0, fresh.width, 0});
    pages_.push_back(std::move(fresh));
    return place(pageCount() - 1);
}

AtlasRegion UiAtlas::Add(const RgbaImage& image) {
    if (image.empty()) return {};
    return Place(image.width, image.height, &image);
}

AtlasRegion UiAtlas::Place(int w, int h, const RgbaImage* image) {
    AtlasRegion r = Reserve(w, h);
    Page& p = pages_[static_cast<size_t>(r.page)];
    // Divides by the full page size, not by the rows kept so far, so coordinates already handed
    // out stay right as the image grows.
    const float pw = static_cast<float>(p.width), ph = static_cast<float>(p.height);
    r.uvMin = Vector2(r.x / pw, r.y / ph);
    r.uvMax = Vector2((r.x + r.width) / pw, (r.y + r.height) / ph);
    // Rows grow for the region only while pixels are kept (Occupy): a page made before the setting
    // changed keeps its rows but gets no more.
    if (!image || !keepPixels_ || p.image.pixels.empty()) return r;
    Copy(p, r, *image);
    return r;
}

void UiAtlas::Copy(Page& p, const AtlasRegion& r, const RgbaImage& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int y = -kPadding; y < image.height + kPadding; ++y) {
        // Rows above and below the picture repeat its first and last row, so filtering at the edge
        // blends with the picture's own colours.
        const int sy = std::clamp(y, 0, image.height - 1);
        std::memcpy(p.image.at(r.x, r.y + y), image.at(0, sy), rowBytes);
        for (int k = 1; k <= kPadding; ++k) {  // edge texels repeated sideways
            std::copy(image.at(0, sy), image.at(0, sy) + 4, p.image.at(r.x - k, r.y + y));
            std::copy(image.at(image.width - 1, sy), image.at(image.width - 1, sy) + 4,
                      p.image.at(r.x + image.width - 1 + k, r.y + y));
        }
    }
    Touch(p, r.y - kPadding, r.y + image.height + kPadding);
}

AtlasRegion UiAtlas::AddAlpha(int w, int h, const std::uint8_t* alpha) {
    if (w <= 0 || h <= 0) return {};
    if (!keepPixels_ || !alpha) return Place(w, h, nullptr);
    // Texels are white even where alpha is zero, so filtered edges do not darken and the draw
    // colour alone sets the tint.
    RgbaImage img(w, h, Color(1, 1, 1, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.at(x, y)[3] = alpha[static_cast<size_t>(y) * w + x];
    return Add(img);
}

// Made on first use. Both texture corners are the same point, so a rectangle of any size gets
// plain white.
const AtlasRegion& UiAtlas::white() {
    if (!white_.valid()) {
        white_ = Add(RgbaImage(4, 4, Color::white));
        // Sample the middle only, so filtering never reaches a neighbour.
        const Page& p = page(white_.page);
        Vector2 mid((white_.x + 2.0f) / p.width, (white_.y + 2.0f) / p.height);
        white_.uvMin = white_.uvMax = mid;
    }
    return white_;
}

}  // namespace engine
