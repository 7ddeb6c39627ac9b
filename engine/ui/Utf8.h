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
};

}  // namespace engine
