#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

class Font;
class SpriteSheet;

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextSettings {
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = true;
    bool richText = true;      // reads <sprite=N> tags
    float lineSpacing = 1.0f;  // times the font's line height
};

// What a laid-out text draws, in the local units of the rectangle it was laid out in.
struct TextLayout {
    struct Item {
        enum class Kind { Glyph, Sprite, MissingBox } kind = Kind::Glyph;
        Rect rect;
        AtlasRegion region;  // glyph or sprite texels; unused for a missing box
        char32_t codepoint = 0;
        int spriteIndex = -1;
    };

    std::vector<Item> items;
    int lineCount = 0;
    float fontSize = 0.0f;                // the size used (auto-size may shrink it)
    Vector2 preferredSize{0.0f};          // width of the longest line, height of all lines
    bool fits = true;                     // no line wider than the area, all lines inside its height
    std::vector<char32_t> missingGlyphs;  // code points the font lacks, in order of first use
    std::vector<int> missingSprites;      // sprite tags the sheet lacks

    // Lays out `text` in `area`. A null font draws every character as a missing box. With
    // `minSize` < `settings.fontSize` the size shrinks (whole units) until the text fits or the
    // minimum is reached.
    static TextLayout Build(const std::string& text, Font* font, const SpriteSheet* sheet,
                            const TextSettings& settings, const Rect& area, float minSize = -1.0f);
};

}  // namespace engine
