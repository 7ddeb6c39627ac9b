// A font file as the UI loads it: the metrics, the glyph lookup, kerning, and glyphs rasterised
// into the atlas (emptied now and then: it only grows, and each input is a new font).
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/UiAtlas.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto font = engine::Font::FromBytes(std::vector<unsigned char>(data, data + size), "fuzz.ttf");
    if (!font) return 0;
    (void)(font->ascent() + font->descent() + font->lineGap());
    for (char32_t cp : {U'A', U'g', U' ', U'?', U'\u00e9', U'\u4e2d', U'\U0001F600'}) {
        if (font->HasGlyph(cp)) font->GetGlyph(cp);
        font->Kerning(U'A', cp);
    }
    if (engine::UiAtlas::Shared().pageCount() > 4) engine::UiAtlas::Shared().Clear();
    return 0;
}
