/*
 * Lays out a label's text and turns the result into rectangles of a UI mesh. Both AppendState and
 * Populate go through layout(), which compares the current inputs with the key of the last layout
 * and builds again only when they differ. Each rebuild raises a version number, which AppendState
 * writes as the label's state, and logs characters and sprites that could not be found.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cstdio>
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSheet.h"

namespace engine {

TextLabel::TextLabel() {
    raycastTarget = false;
}

std::shared_ptr<Font> TextLabel::font() const {
    return font_ ? font_ : Font::Default();
}

// The area is relative to the pivot, so moving the label alone keeps the layout, while a new size
// or pivot replaces it. The font's version is compared as well as its pointer, because the same
// font object can change; no font counts as version 0. Any new setting that affects the layout
// must join both this test and the key.
const TextLayout& TextLabel::layout() {
    std::shared_ptr<Font> f = font();
    const Rect area = rectTransform()->rect();
    const int fontVersion = f ? f->version() : 0;
    if (laidOut_ && text_ == key_.text && area == key_.area && f.get() == key_.font &&
        fontVersion == key_.fontVersion && spriteSheet.get() == key_.sheet &&
        key_.settings.fontSize == fontSize && key_.settings.alignment == alignment &&
        key_.settings.verticalAlignment == verticalAlignment && key_.settings.wrap == wrap &&
        key_.settings.richText == richText && key_.settings.lineSpacing == lineSpacing &&
        key_.autoSize == autoSize && key_.minSize == fontSizeMin)
        return layout_;
    // Compares with the font of the previous layout, so it has to run before key_ is replaced.
    if (f.get() != key_.font) reportedGlyphs_.clear();  // another font lacks other glyphs
    Key key{text_,
            f.get(),
            fontVersion,
            spriteSheet.get(),
            TextSettings{fontSize, alignment, verticalAlignment, wrap, richText, lineSpacing},
            autoSize,
            fontSizeMin,
            area};
    layout_ = TextLayout::Build(text_, f.get(), spriteSheet.get(), key.settings, key.area,
                                autoSize ? fontSizeMin : -1.0f);
    // Stored before ReportMissing, which takes the font's name from key_.
    key_ = std::move(key);
    laidOut_ = true;
    ++layoutVersion_;
    // While the font is waiting nothing is logged or remembered, so what is still missing in a
    // later layout can be reported then.
    if (!f || !f->waiting()) ReportMissing(layout_);
    return layout_;
}

// New missing glyphs are gathered into one warning, while each new missing sprite gets an error of
// its own. Both are remembered as they are reported.
void TextLabel::ReportMissing(const TextLayout& l) {
    const std::string where = "TextLabel '" + gameObject()->name + "'";
    std::string list;
    for (char32_t cp : l.missingGlyphs) {
        if (std::find(reportedGlyphs_.begin(), reportedGlyphs_.end(), cp) != reportedGlyphs_.end()) continue;
        reportedGlyphs_.push_back(cp);
        char code[16];
        // At least four hex digits: 'A' gives U+0041, a longer code such as U+1F600 keeps all
        // five.
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        list += (list.empty() ? "" : ", ") + std::string(code);
    }
    if (!list.empty())
        Debug::LogWarning(where + ": the font '" + (key_.font ? key_.font->name : std::string("(none)")) +
                              "' has no glyph for " + list + "; drawn as boxes",
                          gameObject());
    for (int index : l.missingSprites) {
        if (std::find(reportedSprites_.begin(), reportedSprites_.end(), index) != reportedSprites_.end())
            continue;
        reportedSprites_.push_back(index);
        Debug::LogError(where + ": <sprite=" + std::to_string(index) + "> is not in the sprite sheet" +
                            (spriteSheet ? " '" + spriteSheet->name + "' (" +
                                               std::to_string(spriteSheet->count()) + " cells)"
                                         : std::string(" (the label has none)")),
                        gameObject());
    }
}

void TextLabel::AppendState(std::vector<std::uint8_t>& state) {
    // Brings the version up to date first; otherwise a changed text would still write the old
    // number.
    layout();
    Put(state, layoutVersion_);
}

void TextLabel::Populate(UiMesh& mesh) {
    const TextLayout& l = layout();
    const Color c = drawColor();
    const AtlasRegion& white = UiAtlas::Shared().white();
    for (const auto& item : l.items) {
        switch (item.kind) {
            case TextLayout::Item::Kind::Glyph:
                mesh.AddRect(item.rect, item.region, c, true);
                break;
            case TextLayout::Item::Kind::Sprite:
                // Inline pictures keep their own colours; only the label's transparency applies.
                mesh.AddRect(item.rect, item.region, Color(1, 1, 1, c.a));
                break;
            case TextLayout::Item::Kind::MissingBox: {
                const Rect& r = item.rect;
                // The outline is 6% of the font size but at least one unit: 2.16 at size 36, 1 at
                // size 10.
                const float t = std::max(1.0f, l.fontSize * 0.06f);
                mesh.AddRect(Rect{r.x, r.y, r.width, t}, white, c);
                mesh.AddRect(Rect{r.x, r.yMax() - t, r.width, t}, white, c);
                // The sides run between the top and bottom bars, so a transparent colour is not
                // drawn twice in the corners: a box 20 high with bars of 2 gets sides of 16.
                mesh.AddRect(Rect{r.x, r.y + t, t, r.height - 2 * t}, white, c);
                mesh.AddRect(Rect{r.xMax() - t, r.y + t, t, r.height - 2 * t}, white, c);
                break;
            }
        }
    }
}

}  // namespace engine
