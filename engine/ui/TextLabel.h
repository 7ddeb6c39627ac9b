#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;
class SpriteSheet;

// A text label: UTF-8 text laid out in its rectangle with a font, a size, alignment and
// wrapping, optionally shrinking down to `fontSizeMin` to fit. With `richText`, "<sprite=N>"
// draws cell N of `spriteSheet` inline. A character the font lacks, or a sprite the sheet
// lacks, is drawn as an outlined box and reported once in the log.
class TextLabel final : public Graphic {
public:
    TextLabel();

    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }

    // The label's font; the default font when none was set.
    std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
    std::shared_ptr<SpriteSheet> spriteSheet;

    float fontSize = 36.0f;
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;

    // The layout for the current text and rectangle (laid out again only when something changed).
    const TextLayout& layout();
    // The size the text would take without being cut, at the size used.
    Vector2 preferredSize() { return layout().preferredSize; }

    void Populate(UiMesh& mesh) override;

protected:
    void AppendState(std::vector<std::uint8_t>& state) override;

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int fontVersion = 0;
        const SpriteSheet* sheet = nullptr;
        TextSettings settings;
        bool autoSize = false;
        float minSize = 0.0f;
        Rect area;
    };
    void ReportMissing(const TextLayout& l);

    std::string text_;
    std::shared_ptr<Font> font_;
    // What was reported already, so a label whose text changes every frame does not flood the log.
    std::vector<char32_t> reportedGlyphs_;
    std::vector<int> reportedSprites_;
    Key key_;
    bool laidOut_ = false;
    unsigned layoutVersion_ = 0;  // bumped whenever the text is laid out again
    TextLayout layout_;
};

}  // namespace engine
