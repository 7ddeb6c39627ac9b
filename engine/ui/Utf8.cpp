/*
 * Converts between UTF-8 bytes and code points. Decode never fails: it takes the length from the
 * lead byte, gathers the continuation bytes, then checks the value.
 */
#include "engine/ui/Utf8.h"

namespace engine {

std::vector<char32_t> Utf8::Decode(std::string_view s) {
    // Smallest value that needs each number of extra bytes; anything lower is an overlong form.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        const int extra = b0 < 0x80           ? 0
                          : (b0 >> 5) == 0x6  ? 1
                          : (b0 >> 4) == 0xE  ? 2
                          : (b0 >> 3) == 0x1E ? 3
                                              : -1;
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 extra bytes. C3
        // A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t cp = ok ? static_cast<char32_t>(b0 & (extra == 0 ? 0x7F : 0x7F >> (extra + 1))) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        out.push_back(ok ? cp : kReplacement);
        // A bad sequence advances one byte only, so a valid character right after it isn't
        // swallowed; C0 80 yields two replacements.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

// Picks the shortest form by range: 0x20AC becomes E2 82 AC.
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
