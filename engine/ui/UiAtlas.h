#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RgbaImage.h"

namespace engine {

// A place in the atlas: the page and the texel rectangle (rows from the top), with the texture
// coordinates of its corners.
struct AtlasRegion {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;
    Vector2 uvMin{0.0f};  // top-left texel corner
    Vector2 uvMax{0.0f};  // bottom-right texel corner
    bool valid() const { return page >= 0; }
};

// Every sprite, glyph and the plain white of untextured images live on a few large pages, so
// that a whole canvas draws with one texture and few draw calls. Regions are packed bottom-left
// under a skyline. Pages are CPU pixels, kept only down to the lowest region (in steps of
// kRowStep rows), so a page that is mostly empty costs little; texture coordinates are measured against
// the whole page, and the drawer scales them to the rows it has. The drawer uploads the rows that
// changed since it last looked. A program that never draws keeps no pixels
// (`SetKeepPixels(false)`): regions are placed exactly as they would be, so layouts do not
// change, but nothing is copied and fonts make no distance fields.
class UiAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kPadding = 2;
    static constexpr int kRowStep = 128;

    struct Span {
        int x = 0, width = 0, y = 0;  // columns [x, x + width) are free from row y down
    };

    struct Page {
        int width = 0, height = 0;  // what texture coordinates are measured against
        RgbaImage image;            // rows [0, image.height) of the page; grows as regions reach lower
        unsigned version = 0;       // bumped on every change
        int dirtyTop = 0;           // rows [dirtyTop, dirtyBottom) changed since MarkUploaded
        int dirtyBottom = 0;
        std::vector<Span> skyline;  // left to right, covering the width
    };

    // The atlas shared by every canvas of the process.
    static UiAtlas& Shared();

    bool keepsPixels() const { return keepPixels_; }
    // Before anything is added: pages made later follow the setting.
    void SetKeepPixels(bool keep) { keepPixels_ = keep; }

    // Copies the image in, with its edge texels repeated into the padding so filtering at the
    // border does not pick up a neighbour.
    AtlasRegion Add(const RgbaImage& image);
    // White texels whose alpha is `alpha` (w x h, rows from the top): glyph coverage. Without
    // pixels kept, `alpha` is not read and may be null.
    AtlasRegion AddAlpha(int w, int h, const std::uint8_t* alpha);
    // A small plain white block, for images without a sprite and for solid boxes.
    const AtlasRegion& white();

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Page& page(int index) const { return pages_[static_cast<size_t>(index)]; }
    void MarkUploaded(int index);
    // Drops every page, and with them every region handed out so far: for programs that make and
    // throw away fonts by the thousand (the font fuzzer), never while anything shows a region.
    void Clear() {
        pages_.clear();
        white_ = {};
    }

private:
    AtlasRegion Reserve(int w, int h);
    // Reserves w x h and copies `image` in when there is one and the page keeps pixels.
    AtlasRegion Place(int w, int h, const RgbaImage* image);
    // The top-left of the lowest place for w x h on the page, or x = -1.
    static Vector2Int Lowest(const Page& p, int w, int h);
    void Occupy(Page& p, int x, int y, int w, int h);
    void Copy(Page& p, const AtlasRegion& r, const RgbaImage& image);
    void Touch(Page& p, int y0, int y1);

    std::vector<Page> pages_;
    AtlasRegion white_;
    bool keepPixels_ = true;
};

}  // namespace engine
