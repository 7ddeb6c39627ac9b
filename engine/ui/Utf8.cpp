/*
 * Converts between UTF-8 bytes and code points. Decode and PrefixBytes both step through the text
 * with Next, so they agree on where each code point starts, malformed bytes included. Encode goes
 * the other way, one code point at a time, and shares no state with them.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// The code point at s[i] and the bytes it takes; a malformed sequence is U+FFFD of one byte.
size_t Next(std::string_view s, size_t i, char32_t* cp) {
    // Smallest code point allowed for each count of extra bytes; C0 80 decodes to 0, below 0x80,
    // so it is refused as overlong.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    const auto b0 = static_cast<unsigned char>(s[i]);
    const int extra = b0 < 0x80           ? 0
                      : (b0 >> 5) == 0x6  ? 1
                      : (b0 >> 4) == 0xE  ? 2
                      : (b0 >> 3) == 0x1E ? 3
                                          : -1;
    // Settled before the loop, so a sequence cut short by the end of the text is not read past it.
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
    // The mask keeps the lead byte's payload: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t c = ok ? static_cast<char32_t>(b0 & (extra == 0 ? 0x7F : 0x7F >> (extra + 1))) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        ok = (b & 0xC0) == 0x80;
        c = (c << 6) | (b & 0x3F);
    }
    if (ok && (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    *cp = ok ? c : Utf8::kReplacement;
    // Advancing at least one byte on failure keeps the callers' loops moving.
    return ok ? static_cast<size_t>(extra) + 1 : 1;
}

}  // namespace

std::vector<char32_t> Utf8::Decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        i += Next(s, i, &cp);
        out.push_back(cp);
    }
    return out;
}

size_t Utf8::PrefixBytes(std::string_view s, size_t codePoints) {
    size_t i = 0;
    for (char32_t cp; i < s.size() && codePoints > 0; --codePoints) i += Next(s, i, &cp);
    return i;
}

std::string Utf8::Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace engine
