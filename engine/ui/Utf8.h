#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Utf8 {
    static constexpr char32_t kReplacement = 0xFFFD;
    // Code points of `text`; a malformed or truncated sequence (an overlong form, a surrogate, a
    // stray continuation byte) becomes one U+FFFD and decoding goes on with the next byte.
    static std::vector<char32_t> Decode(std::string_view text);
    static std::string Encode(char32_t codepoint);
    // The bytes the first `codePoints` code points of `text` take, counted as Decode counts them
    // (all of `text` when it has fewer): a cut there never splits a character.
    static size_t PrefixBytes(std::string_view text, size_t codePoints);
};

}  // namespace engine
