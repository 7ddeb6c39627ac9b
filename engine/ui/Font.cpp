#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/core/Debug.h"
#include "engine/io/FileRead.h"
#include "engine/io/Resources.h"
#include "engine/platform/FileFetch.h"
#include "engine/ui/DistanceField.h"

namespace engine {
namespace {

// What a glyph may ask of the rasteriser. Real glyphs stay far inside: the widest ligatures are
// about 4 em, the most complex ideographs a few hundred points.
constexpr long kMaxGlyphExtent = static_cast<long>(8 * Font::kBaseSize) * 64;  // 8 em, 26.6 pixels
// Coverage samples across a texel of the distance field: odd, so one falls on the texel's centre.
constexpr int kFieldSamples = 3;
// How much an outline may ask: the boxes of its edges grown by the padding, summed.
constexpr double kMaxGlyphWork = 16e6;

// Estimates the drawing cost from the outline's points, control points included, before any pixels
// are allocated. Coordinates are in 1/64 pixel and the padding adds 12 pixels per axis: an edge 10
// pixels wide and 0 high costs (10 + 12) * (0 + 12) = 264. A malformed contour returns more than
// the limit, so Drawable refuses it.
double FieldWork(const FT_Outline& outline) {
    const double pad = 2.0 * Font::kFieldPadding;
    double work = 0.0;
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        const int last = outline.contours[c];
        if (last < first || last >= outline.n_points) return kMaxGlyphWork + 1;  // FreeType checks; so do we
        for (int i = first; i <= last; ++i) {
            // The last point of a contour joins back to its first, closing the loop.
            const FT_Vector a = outline.points[i], b = outline.points[i == last ? first : i + 1];
            work += (std::labs(a.x - b.x) / 64.0 + pad) * (std::labs(a.y - b.y) / 64.0 + pad);
        }
        first = last + 1;
    }
    return work;
}

// The control box encloses the whole outline, curves included, so passing this test bounds the
// bitmap size GetGlyph allocates. The box is tested first, which skips the walk over the points
// for oversized glyphs.
bool Drawable(const FT_Outline& outline) {
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    return box.xMin >= -kMaxGlyphExtent && box.yMin >= -kMaxGlyphExtent && box.xMax <= kMaxGlyphExtent &&
           box.yMax <= kMaxGlyphExtent && FieldWork(outline) <= kMaxGlyphWork;
}

}  // namespace

// Owns the FreeType objects and the bytes beneath them. The face is released before its library,
// and bytes, being a member, is freed only after the destructor body has run. The null checks let
// a Face that was only partly set up be destroyed.
struct Font::Face {
    std::vector<unsigned char> bytes;  // FreeType reads them in place for as long as the face lives
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string name) {
    std::shared_ptr<Font> f(new Font());
    f->name = std::move(name);
    f->face_ = std::make_unique<Face>();
    Face& face = *f->face_;
    face.bytes = std::move(bytes);
    // Returning from here drops f, which releases whatever FreeType objects were already made.
    auto refuse = [&](const std::string& why) {
        Debug::LogError(f->name + ": " + why);
        return nullptr;
    };
    if (face.bytes.empty()) return refuse("an empty file is not a font");
    if (FT_Init_FreeType(&face.library) != 0) return refuse("the font library cannot start");
    if (FT_New_Memory_Face(face.library, face.bytes.data(), static_cast<FT_Long>(face.bytes.size()), 0,
                           &face.face) != 0)
        return refuse("not a font that can be read");
    FT_Face ft = face.face;
    if (!FT_IS_SCALABLE(ft) || ft->units_per_EM == 0) return refuse("not a scalable (outline) font");
    if (FT_Select_Charmap(ft, FT_ENCODING_UNICODE) != 0) return refuse("has no Unicode character map");
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(kBaseSize)) != 0)
        return refuse("cannot be scaled to " + std::to_string(static_cast<int>(kBaseSize)) + " pixels");
    // With 2048 units per em the scale is 48 / 2048, about 0.0234, so an ascender of 1900 units
    // becomes about 44.5 pixels.
    f->scale_ = kBaseSize / static_cast<float>(ft->units_per_EM);
    f->ascent_ = ft->ascender * f->scale_;
    f->descent_ = ft->descender * f->scale_;
    // The descender is negative, so subtracting it gives the full extent: ascender 1900, descender
    // -500 and height 2500 leave a gap of 100 units. A height smaller than the extent counts as no
    // gap.
    f->lineGap_ = std::max(0, ft->height - (ft->ascender - ft->descender)) * f->scale_;
    return f;
}

namespace {

std::map<std::string, std::shared_ptr<Font>>& LoadedFonts() {
    static std::map<std::string, std::shared_ptr<Font>> loaded;
    return loaded;
}

std::shared_ptr<Font> ReadFont(const std::string& path) {
    FileRead file = ReadFileBounded(path, kFontFileMaxBytes);
    if (!file) {
        Debug::LogError(path + ": " + file.error + "; the font is not used");
        return nullptr;
    }
    return Font::FromBytes(std::vector<unsigned char>(file.bytes.begin(), file.bytes.end()), path);
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The content's fallback, read once; a content folder without one (a test's) has none.
std::shared_ptr<Font> Fallback() {
    static std::shared_ptr<Font> font = [] {
        const auto path = Resources::Root() / Font::kFallbackFile;
        return IsFile(path) ? ReadFont(path.string()) : nullptr;
    }();
    return font;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    if (auto it = LoadedFonts().find(path); it != LoadedFonts().end()) return it->second;
    if (!IsFile(path) && FileFetch::CanFetch(path)) return LoadedFonts()[path] = Later(path, Default());
    auto f = ReadFont(path);
    if (!f) return nullptr;
    if (path != (Resources::Root() / kFallbackFile).string()) f->SetFallback(Fallback());
    return LoadedFonts()[path] = f;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = [] {
        const auto shipped = Resources::Root() / kDefaultFile;
        return Load(IsFile(shipped) ? shipped.string() : std::string(kDefaultPath));
    }();
    return font;
}

std::shared_ptr<Font> Font::Later(const std::string& path, std::shared_ptr<Font> standIn) {
    std::shared_ptr<Font> f(new Font());
    f->name = path;
    f->fetchPath_ = path;
    if (standIn) {
        f->ascent_ = standIn->ascent_;
        f->descent_ = standIn->descent_;
        f->lineGap_ = standIn->lineGap_;
    }
    f->fallback_ = std::move(standIn);
    return f;
}

void Font::FetchFace() {
    if (fetching_ || fetchPath_.empty()) return;
    fetching_ = true;
    // Fonts that Load made live as long as the program, so `this` outlasts the fetch.
    FileFetch::Fetch(fetchPath_, [this](bool ok) {
        auto arrived = ok ? ReadFont(fetchPath_) : nullptr;
        if (!arrived) {
            Debug::LogError(fetchPath_ + ": the font could not be fetched; the default font stands in");
            fetchPath_.clear();
            ++version_;  // the labels lay out again, and say what they lack
            return;
        }
        TakeFace(*arrived);
        fetchPath_.clear();
    });
}

void Font::TakeFace(Font& arrived) {
    face_ = std::move(arrived.face_);
    scale_ = arrived.scale_;
    ascent_ = arrived.ascent_;
    descent_ = arrived.descent_;
    lineGap_ = arrived.lineGap_;
    fallback_ = Fallback();
    glyphs_.clear();
    ++version_;
}

bool Font::HasGlyph(char32_t cp) const {
    if (!face_) return fallback_ && fallback_->HasGlyph(cp);
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second.has_value();
    return FT_Get_Char_Index(face_->face, cp) != 0 || (fallback_ && fallback_->HasGlyph(cp));
}

const Font::Glyph* Font::GetGlyph(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second ? &*it->second : nullptr;
    if (!face_) {
        // The stand-in draws what it has; the first glyph it lacks sends for the real face.
        if (!fallback_ || !fallback_->HasGlyph(cp)) FetchFace();
        return fallback_ ? fallback_->GetGlyph(cp) : nullptr;
    }
    auto& slot = glyphs_[cp];
    const FT_UInt index = FT_Get_Char_Index(face_->face, cp);
    if (index == 0 && fallback_) {
        if (const Glyph* borrowed = fallback_->GetGlyph(cp)) slot = *borrowed;
        return slot ? &*slot : nullptr;
    }
    FT_GlyphSlot g = face_->face->glyph;
    // Unhinted: a distance field is scaled afterwards, and the hinting programs stay unrun.
    if (index == 0 || FT_Load_Glyph(face_->face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        g->format != FT_GLYPH_FORMAT_OUTLINE || !Drawable(g->outline))
        return nullptr;
    Glyph glyph;
    glyph.advance = static_cast<float>(g->linearHoriAdvance) / 65536.0f;
    if (g->outline.n_points > 0) {  // else blank, like the space
        // The outline's pixel box grown by the padding (the box FreeType's own distance-field
        // renderer gives), covered at three samples a texel and turned into distances.
        FT_BBox cbox;
        FT_Outline_Get_CBox(&g->outline, &cbox);
        const int x0 = static_cast<int>(std::floor(static_cast<double>(cbox.xMin) / 64.0));
        const int y0 = static_cast<int>(std::floor(static_cast<double>(cbox.yMin) / 64.0));
        const int x1 = static_cast<int>(std::ceil(static_cast<double>(cbox.xMax) / 64.0));
        const int y1 = static_cast<int>(std::ceil(static_cast<double>(cbox.yMax) / 64.0));
        const int w = x1 - x0 + 2 * kFieldPadding, h = y1 - y0 + 2 * kFieldPadding;
        const int left = x0 - kFieldPadding, top = y1 + kFieldPadding;
        if (!UiAtlas::Shared().keepsPixels()) {
            // Nothing will be drawn: the same box, no pixels.
            glyph.region = UiAtlas::Shared().AddAlpha(w, h, nullptr);
        } else {
            std::vector<std::uint8_t> coverage(static_cast<size_t>(w) * kFieldSamples * h * kFieldSamples);
            FT_Outline_Translate(&g->outline, -left * 64, -(top - h) * 64);
            const FT_Matrix grow{kFieldSamples * 0x10000, 0, 0, kFieldSamples * 0x10000};
            FT_Outline_Transform(&g->outline, &grow);
            FT_Bitmap target{};
            target.width = static_cast<unsigned>(w * kFieldSamples);
            target.rows = static_cast<unsigned>(h * kFieldSamples);
            target.pitch = w * kFieldSamples;
            target.buffer = coverage.data();
            target.pixel_mode = FT_PIXEL_MODE_GRAY;
            target.num_grays = 256;
            if (FT_Outline_Get_Bitmap(face_->library, &g->outline, &target) != 0) return nullptr;
            const auto field = DistanceField::FromCoverage(coverage, w, h, kFieldSamples, kFieldPadding);
            glyph.region = UiAtlas::Shared().AddAlpha(w, h, field.data());
        }
        glyph.left = static_cast<float>(left);
        glyph.top = static_cast<float>(top);
        glyph.width = static_cast<float>(w);
        glyph.height = static_cast<float>(h);
    }
    slot = glyph;
    return &*slot;
}

float Font::Kerning(char32_t a, char32_t b) const {
    if (!face_ || !FT_HAS_KERNING(face_->face)) return 0.0f;
    FT_Vector k{};
    if (FT_Get_Kerning(face_->face, FT_Get_Char_Index(face_->face, a), FT_Get_Char_Index(face_->face, b),
                       FT_KERNING_UNSCALED, &k) != 0)
        return 0.0f;
    return static_cast<float>(k.x) * scale_;
}

}  // namespace engine
