#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"

#include <stb_truetype.h>  // implemented by libstb, which Dear ImGui needs as well

namespace engine {

Font::Font() : info_(std::make_unique<stbtt_fontinfo>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string name) {
    std::shared_ptr<Font> f(new Font());
    f->name = std::move(name);
    f->bytes_ = std::move(bytes);
    const int offset = f->bytes_.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(f->info_.get(), f->bytes_.data(), offset)) {
        Debug::LogError(f->name + ": not a TrueType font that can be read");
        return nullptr;
    }
    f->scale_ = stbtt_ScaleForMappingEmToPixels(f->info_.get(), kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(f->info_.get(), &ascent, &descent, &gap);
    f->ascent_ = ascent * f->scale_;
    f->descent_ = descent * f->scale_;
    f->lineGap_ = gap * f->scale_;
    return f;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<Font>> loaded;
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError(path + ": cannot open the font file");
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto f = FromBytes(std::move(bytes), path);
    if (f) loaded[path] = f;
    return f;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = Load(kDefaultPath);
    return font;
}

bool Font::HasGlyph(char32_t cp) const {
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(cp)) != 0;
}

const Font::Glyph* Font::GetGlyph(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return &it->second;
    const int index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(cp));
    if (index == 0) return nullptr;
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), index, &advance, &bearing);
    g.advance = advance * scale_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The edge sits at 128; the field falls by 128 over the padding.
    unsigned char* field = stbtt_GetGlyphSDF(info_.get(), scale_, index, kFieldPadding, 128,
                                             128.0f / kFieldPadding, &w, &h, &xoff, &yoff);
    if (field) {
        g.region = UiAtlas::Shared().AddAlpha(w, h, field);
        stbtt_FreeSDF(field, nullptr);
        g.left = static_cast<float>(xoff);
        g.top = static_cast<float>(-yoff);
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
    }
    return &glyphs_.emplace(cp, g).first->second;
}

float Font::Kerning(char32_t a, char32_t b) const {
    return stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(a), static_cast<int>(b)) * scale_;
}

}  // namespace engine
