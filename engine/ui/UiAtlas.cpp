#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

UiAtlas& UiAtlas::Shared() {
    static UiAtlas atlas;
    return atlas;
}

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

AtlasRegion UiAtlas::Reserve(int w, int h) {
    const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    auto place = [&](int pageIndex, Page& p) -> AtlasRegion {
        if (p.cursorX + pw > p.image.width) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        if (p.cursorX + pw > p.image.width || p.shelfY + ph > p.image.height) return {};
        AtlasRegion r;
        r.page = pageIndex;
        r.x = p.cursorX + kPadding;
        r.y = p.shelfY + kPadding;
        r.width = w;
        r.height = h;
        p.cursorX += pw;
        p.shelfHeight = std::max(p.shelfHeight, ph);
        return r;
    };
    // Only the newest page of ordinary size takes new regions: older pages are full for good.
    if (!pages_.empty() && pages_.back().image.width == kPageSize)
        if (AtlasRegion r = place(pageCount() - 1, pages_.back()); r.valid()) return r;
    Page fresh;
    if (keepPixels_) {
        fresh.image = RgbaImage(std::max(kPageSize, pw), std::max(kPageSize, ph));
    } else {
        fresh.image.width = std::max(kPageSize, pw);
        fresh.image.height = std::max(kPageSize, ph);
    }
    pages_.push_back(std::move(fresh));
    return place(pageCount() - 1, pages_.back());
}

AtlasRegion UiAtlas::Add(const RgbaImage& image) {
    if (image.empty()) return {};
    return Place(image.width, image.height, &image);
}

AtlasRegion UiAtlas::Place(int w, int h, const RgbaImage* image) {
    AtlasRegion r = Reserve(w, h);
    Page& p = pages_[static_cast<size_t>(r.page)];
    const float pw = static_cast<float>(p.image.width), ph = static_cast<float>(p.image.height);
    r.uvMin = Vector2(r.x / pw, r.y / ph);
    r.uvMax = Vector2((r.x + r.width) / pw, (r.y + r.height) / ph);
    if (!image || p.image.pixels.empty()) return r;
    Copy(p, r, *image);
    return r;
}

void UiAtlas::Copy(Page& p, const AtlasRegion& r, const RgbaImage& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int y = -kPadding; y < image.height + kPadding; ++y) {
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
    RgbaImage img(w, h, Color(1, 1, 1, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.at(x, y)[3] = alpha[static_cast<size_t>(y) * w + x];
    return Add(img);
}

const AtlasRegion& UiAtlas::white() {
    if (!white_.valid()) {
        white_ = Add(RgbaImage(4, 4, Color::white));
        // Sample the middle only, so filtering never reaches a neighbour.
        const Page& p = page(white_.page);
        Vector2 mid((white_.x + 2.0f) / p.image.width, (white_.y + 2.0f) / p.image.height);
        white_.uvMin = white_.uvMax = mid;
    }
    return white_;
}

}  // namespace engine
