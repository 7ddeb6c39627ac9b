/*
 * Turns a string into placed rectangles for glyphs, inline sprites and boxes for what is missing.
 * Parse splits the text into elements once; a Builder then scales the font metrics to one size,
 * breaks the elements into lines, aligns the block and emits the items. Build runs a Builder at
 * the wanted size and, when the text does not fit and shrinking is allowed, at smaller sizes until
 * it has the best one. Lengths are in label units with y pointing up, so later lines have lower
 * baselines.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kNewline = U'\n';

// One element of the text: a character or an inline sprite.
struct Element {
    char32_t codepoint = 0;
    // -1 marks a character. A sprite has codepoint 0, so it cannot be taken for a newline.
    int sprite = -1;
};

// Reads "<sprite=N>" at `i`; returns the index of the '>' or 0 when there is no tag there.
size_t ReadSpriteTag(const std::vector<char32_t>& cps, size_t i, int& index) {
    static const std::u32string kOpen = U"<sprite=";
    // After the opening there must be room for at least one digit and the '>'. A real tag cannot
    // end at index 0, which leaves 0 free to mean "no tag".
    if (cps.size() - i < kOpen.size() + 2) return 0;
    if (!std::equal(kOpen.begin(), kOpen.end(), cps.begin() + static_cast<long>(i))) return 0;
    size_t j = i + kOpen.size();
    long value = 0;
    size_t digits = 0;
    // Six digits at most keep the value far from overflow. With a seventh, the '>' test below
    // fails and the tag stays plain text.
    while (j < cps.size() && cps[j] >= U'0' && cps[j] <= U'9' && digits < 6) {
        value = value * 10 + static_cast<long>(cps[j] - U'0');
        ++j;
        ++digits;
    }
    if (digits == 0 || j >= cps.size() || cps[j] != U'>') return 0;
    index = static_cast<int>(value);
    return j;
}

std::vector<Element> Parse(const std::string& text, bool rich) {
    std::vector<char32_t> cps = Utf8::Decode(text);
    std::vector<Element> out;
    for (size_t i = 0; i < cps.size(); ++i) {
        // Dropping carriage returns makes "\r\n" count as one line break.
        if (cps[i] == U'\r') continue;
        int sprite = -1;
        if (rich && cps[i] == U'<')
            if (size_t end = ReadSpriteTag(cps, i, sprite)) {
                out.push_back(Element{0, sprite});
                // Moves to the '>', and the loop's own step goes past it: "<sprite=12>" at 0 ends
                // at 10, so reading resumes at 11. A malformed tag falls through and its '<' is
                // kept as a character.
                i = end;
                continue;
            }
        out.push_back(Element{cps[i], -1});
    }
    return out;
}

struct Metrics {
    float scale;  // label units per base-size pixel
    // Descent is signed and negative below the baseline, so the text height is ascent - descent.
    float ascent, descent, lineHeight;
};

// A placed element before alignment: x along the line, advance.
struct Placed {
    size_t element;
    float x, advance;
};

struct Line {
    std::vector<Placed> placed;
    float width = 0.0f;
};

class Builder {
public:
    Builder(const std::vector<Element>& els, Font* font, const SpriteSheet* sheet, const TextSettings& s)
        : els_(els), font_(font), sheet_(sheet), settings_(s) {
        const float base = Font::kBaseSize;
        m_.scale = s.fontSize / base;
        // Without a font, fixed shares of the size stand in: size 50 gives ascent 40, descent -10
        // and, at spacing 1, a line height of 50.
        m_.ascent = (font ? font->ascent() : base * 0.8f) * m_.scale;
        m_.descent = (font ? font->descent() : -base * 0.2f) * m_.scale;
        const float gap = (font ? font->lineGap() : 0.0f) * m_.scale;
        m_.lineHeight = (m_.ascent - m_.descent + gap) * s.lineSpacing;
    }

    TextLayout Run(const Rect& area) {
        TextLayout out;
        out.fontSize = settings_.fontSize;
        std::vector<Line> lines = BreakLines(area.width, out.fits);
        out.lineCount = static_cast<int>(lines.size());
        const float blockHeight = static_cast<float>(lines.size()) * m_.lineHeight;
        float maxWidth = 0.0f;
        for (auto& l : lines) maxWidth = std::max(maxWidth, l.width);
        out.preferredSize = Vector2(maxWidth, blockHeight);
        // The width test catches what wrapping cannot cure, such as an unwrapped line or a single
        // element wider than the area. The 0.01 absorbs float rounding.
        if (blockHeight > area.height + 0.01f || maxWidth > area.width + 0.01f) out.fits = false;

        // The top of the block, from which the lines run down. For Middle, two lines of 30 start
        // 30 above the centre.
        float top = area.yMax();
        if (settings_.verticalAlignment == VerticalAlignment::Middle)
            top = area.center().y + blockHeight * 0.5f;
        if (settings_.verticalAlignment == VerticalAlignment::Bottom) top = area.yMin() + blockHeight;
        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& line = lines[li];
            float x0 = area.xMin();
            if (settings_.alignment == TextAlignment::Center) x0 = area.center().x - line.width * 0.5f;
            if (settings_.alignment == TextAlignment::Right) x0 = area.xMax() - line.width;
            const float baseline = top - static_cast<float>(li) * m_.lineHeight - m_.ascent;
            for (const Placed& p : line.placed) Emit(out, els_[p.element], x0 + p.x, p.advance, baseline);
        }
        return out;
    }

private:
    float Advance(size_t i) {
        const Element& e = els_[i];
        if (e.sprite >= 0) return SpriteSize(e.sprite).x;
        const Font::Glyph* g = font_ ? font_->GetGlyph(e.codepoint) : nullptr;
        float a = g ? g->advance * m_.scale : MissingAdvance();
        // Kerning is added to the left character's advance, so positions stay a plain running sum.
        // It is not applied next to a sprite or after a missing glyph.
        if (g && i + 1 < els_.size() && els_[i + 1].sprite < 0)
            a += font_->Kerning(e.codepoint, els_[i + 1].codepoint) * m_.scale;
        return a;
    }
    float MissingAdvance() const { return settings_.fontSize * 0.6f; }
    Vector2 SpriteSize(int index) const {
        // Sprites fill the text height and keep their proportions: 64x32 at height 50 becomes 100
        // wide. A missing one takes the width of a missing glyph.
        const float h = m_.ascent - m_.descent;
        auto sprite = sheet_ ? sheet_->Get(index) : nullptr;
        if (!sprite || sprite->size().y <= 0.0f) return Vector2(MissingAdvance(), h);
        return Vector2(h * sprite->size().x / sprite->size().y, h);
    }
    static bool IsSpace(const Element& e) {
        return e.sprite < 0 && (e.codepoint == U' ' || e.codepoint == U'\t');
    }

    // Greedy wrapping at spaces; a word wider than the line is cut between characters.
    std::vector<Line> BreakLines(float width, bool& fits) {
        // Starting with one line means empty text still has a line and a height.
        std::vector<Line> lines(1);
        size_t lineStart = 0;         // first element of the current line
        size_t lastBreak = SIZE_MAX;  // index of the last space on the current line
        float x = 0.0f;
        bool wrapped = false;  // the current line began at a wrap, where leading spaces are dropped
        std::vector<float> advances(els_.size());
        for (size_t i = 0; i < els_.size(); ++i)
            advances[i] = els_[i].codepoint == kNewline ? 0.0f : Advance(i);
        auto finish = [&](Line& l) {
            // Trailing spaces take no width, so right and centred lines line up.
            while (!l.placed.empty() && IsSpace(els_[l.placed.back().element])) l.placed.pop_back();
            l.width = l.placed.empty() ? 0.0f : l.placed.back().x + l.placed.back().advance;
        };
        for (size_t i = 0; i < els_.size(); ++i) {
            if (els_[i].codepoint == kNewline) {
                finish(lines.back());
                // A newline at the end of the text therefore leaves an empty last line, which
                // counts towards the height.
                lines.emplace_back();
                x = 0.0f;
                lineStart = i + 1;
                lastBreak = SIZE_MAX;
                wrapped = false;
                continue;
            }
            const bool space = IsSpace(els_[i]);
            // A space does not start a wrap: it may hang over the edge, and finish() trims it. The
            // lineStart test keeps at least one element on a line, however narrow the area.
            if (settings_.wrap && !space && x + advances[i] > width + 0.01f && i > lineStart) {
                Line& cur = lines.back();
                Line next;
                // With width 50 and advances of 10, "ab cdef" overflows at 'e'. The last space is
                // element 2, so 'c' and 'd' move from 30 and 40 to 0 and 10, x drops from 50 to
                // 20, and 'e' follows there.
                if (lastBreak != SIZE_MAX) {
                    // Move the word after the last space to a new line.
                    auto from = std::find_if(cur.placed.begin(), cur.placed.end(),
                                             [&](const Placed& p) { return p.element > lastBreak; });
                    // When the space was the last thing placed, there is nothing to move and x
                    // simply returns to 0.
                    float shift = from == cur.placed.end() ? x : from->x;
                    for (auto it = from; it != cur.placed.end(); ++it)
                        next.placed.push_back(Placed{it->element, it->x - shift, it->advance});
                    cur.placed.erase(from, cur.placed.end());
                    x -= shift;
                } else {
                    fits = false;  // a word cut in two does not fit
                    x = 0.0f;
                }
                // cur must be finished before the push, which may reallocate lines and leave the
                // reference dangling.
                finish(cur);
                lines.push_back(std::move(next));
                lineStart = lastBreak != SIZE_MAX ? lastBreak + 1 : i;
                lastBreak = SIZE_MAX;
                wrapped = true;
            }
            if (space && wrapped && lines.back().placed.empty()) continue;
            lines.back().placed.push_back(Placed{i, x, advances[i]});
            if (space) lastBreak = i;
            x += advances[i];
        }
        finish(lines.back());
        return lines;
    }

    void Emit(TextLayout& out, const Element& e, float x, float advance, float baseline) {
        TextLayout::Item item;
        if (e.sprite >= 0) {
            auto sprite = sheet_ ? sheet_->Get(e.sprite) : nullptr;
            Vector2 size = SpriteSize(e.sprite);
            // Starts at the descent, so the picture spans the full text height and not just the
            // part above the baseline.
            item.rect = Rect{x, baseline + m_.descent, size.x, size.y};
            item.spriteIndex = e.sprite;
            if (sprite) {
                item.kind = TextLayout::Item::Kind::Sprite;
                item.region = sprite->region;
            } else {
                item.kind = TextLayout::Item::Kind::MissingBox;
                if (std::find(out.missingSprites.begin(), out.missingSprites.end(), e.sprite) ==
                    out.missingSprites.end())
                    out.missingSprites.push_back(e.sprite);
            }
            out.items.push_back(item);
            return;
        }
        item.codepoint = e.codepoint;
        const Font::Glyph* g = font_ ? font_->GetGlyph(e.codepoint) : nullptr;
        if (!g) {
            item.kind = TextLayout::Item::Kind::MissingBox;
            // The box is inset by 12% on each side so that neighbouring boxes stay apart: an
            // advance of 30 gives a pad of 3.6 and a width of 22.8.
            const float pad = advance * 0.12f;
            item.rect = Rect{x + pad, baseline, advance - 2.0f * pad, m_.ascent * 0.85f};
            if (std::find(out.missingGlyphs.begin(), out.missingGlyphs.end(), e.codepoint) ==
                out.missingGlyphs.end())
                out.missingGlyphs.push_back(e.codepoint);
            out.items.push_back(item);
            return;
        }
        // The element still took its advance when the line was broken, so the gap remains without
        // an item.
        if (!g->region.valid()) return;  // blank glyph
        item.region = g->region;
        // The glyph's top is measured up from the baseline: top 30 and height 40 put the lower
        // edge at -10, below it.
        item.rect = Rect{x + g->left * m_.scale, baseline + (g->top - g->height) * m_.scale,
                         g->width * m_.scale, g->height * m_.scale};
        out.items.push_back(item);
    }

    // Held by reference, so the parsed elements must outlive the builder; Build keeps them for the
    // whole search.
    const std::vector<Element>& els_;
    Font* font_;
    const SpriteSheet* sheet_;
    TextSettings settings_;
    Metrics m_{};
};

}  // namespace

TextLayout TextLayout::Build(const std::string& text, Font* font, const SpriteSheet* sheet,
                             const TextSettings& settings, const Rect& area, float minSize) {
    const std::vector<Element> els = Parse(text, settings.richText);
    auto at = [&](float size) {
        TextSettings s = settings;
        s.fontSize = size;
        return Builder(els, font, sheet, s).Run(area);
    };
    TextLayout best = at(settings.fontSize);
    // The first try stands when it fits, when shrinking is off (a negative minimum), or when the
    // minimum leaves no smaller size.
    if (best.fits || minSize < 0.0f || minSize >= settings.fontSize) return best;
    // The largest whole size that fits, by bisection: fitting only gets easier as the size falls.
    int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(settings.fontSize));
    if (hi >= static_cast<int>(settings.fontSize)) --hi;  // the full size was tried already
    TextLayout found = at(static_cast<float>(lo));
    // When even the smallest size is too big, that layout is the answer and its fits stays false.
    if (!found.fits || lo > hi) return found;
    // found is the layout at size lo and it fits; sizes above hi are ruled out. For 18 to 35 the
    // first try is 27, and if that fits the next is 31.
    while (lo < hi) {
        // Rounds up so that the range shrinks on each pass: with lo 30 and hi 31, rounding down
        // would try 30 for ever.
        int mid = (lo + hi + 1) / 2;
        TextLayout t = at(static_cast<float>(mid));
        if (t.fits) {
            lo = mid;
            found = std::move(t);
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

}  // namespace engine
