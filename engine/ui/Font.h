#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiAtlas.h"

namespace engine {

// A font whose glyphs are rasterised on first use as signed distance fields into the UI atlas, at
// one base size; labels of any size scale them and stay sharp. Metrics are in pixels at the base
// size. Fonts come from outside the program, so they are read by FreeType, which is built to take
// damaged and hostile files, and a glyph too large or too complex to draw in reasonable time is
// treated as missing.
class Font {
public:
    static constexpr float kBaseSize = 48.0f;
    static constexpr int kFieldPadding = 6;  // texels of distance field around each glyph
    // The fonts the engine looks for under the content root: the default face, and the one every
    // font read from a file asks for the glyphs it lacks (the few CJK characters of the languages'
    // own names, so that a language picker shows every name whichever font it is given).
    static constexpr const char* kDefaultFile = "fonts/DejaVuSans.ttf";
    static constexpr const char* kFallbackFile = "fonts/LanguageNames.ttf";
    // Where the default is looked for when the content has none (a test's own content folder).
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    struct Glyph {
        float advance = 0.0f;
        // The bitmap's top-left relative to the pen on the baseline (y up) and its size.
        float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
        AtlasRegion region;  // invalid for blank glyphs (the space)
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    std::string name;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineGap() const { return lineGap_; }

    // Whether this font or its fallback has the code point.
    bool HasGlyph(char32_t codepoint) const;
    // The glyph, rasterised on first use (the fallback's when this font has none); null when
    // neither has the code point or its outline cannot be drawn.
    const Glyph* GetGlyph(char32_t codepoint);
    float Kerning(char32_t left, char32_t right) const;

    // Null, with an error naming the file and the reason, when it is not a regular file of at
    // most kFontFileMaxBytes or not a scalable font with a Unicode character map. Loaded files
    // are kept, so asking twice gives the same font. A file that is not there yet but can be
    // fetched (FileFetch: a page's full CJK font) gives a font that draws with the default font
    // until the file arrives, and fetches it the first time it is asked for a glyph the default
    // lacks; version() then changes, so labels lay themselves out again.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The same checks for bytes in memory; `name` is for messages.
    static std::shared_ptr<Font> FromBytes(std::vector<unsigned char> bytes, std::string name);
    // DejaVu Sans from the content (else the system's); null (logged once) when neither is there.
    static std::shared_ptr<Font> Default();
    // Glyphs this font lacks come from `fallback`: both have the same base size, so their
    // metrics agree. Load gives every font the content's kFallbackFile.
    void SetFallback(std::shared_ptr<Font> fallback) { fallback_ = std::move(fallback); }
    // Changes when the glyphs change: a fetched file took the stand-in's place.
    int version() const { return version_; }
    // Whether the font still waits for its file (its stand-in's missing glyphs are no fault).
    bool waiting() const { return !fetchPath_.empty(); }

private:
    struct Face;
    Font();
    // A font waiting for `path` to be fetched, drawing with `standIn` meanwhile.
    static std::shared_ptr<Font> Later(const std::string& path, std::shared_ptr<Font> standIn);
    void FetchFace();
    void TakeFace(Font& arrived);

    std::unique_ptr<Face> face_;
    float scale_ = 1.0f;  // pixels per font unit at the base size
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    std::map<char32_t, std::optional<Glyph>> glyphs_;  // nothing: the outline cannot be drawn
    std::shared_ptr<Font> fallback_;
    std::string fetchPath_;  // set while the face waits for its file
    bool fetching_ = false;
    int version_ = 0;
};

}  // namespace engine
