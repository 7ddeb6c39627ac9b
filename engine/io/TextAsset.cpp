/*
 * Turns a file's raw bytes into valid UTF-8 text and keeps the bytes beside it unchanged. FromFile
 * walks the bytes once and asks SequenceLength at each position: a valid sequence is copied whole,
 * a bad byte is replaced and the walk moves on by one.
 */
#include "engine/io/TextAsset.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// Well-formed UTF-8 by its lead byte: the sequence's length and the allowed range of its second byte.
struct Lead {
    unsigned char first, last;
    size_t length;
    unsigned char lo, hi;
};
constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// Length of the valid UTF-8 sequence starting at s[i], or 0 (overlong forms, surrogates and code
// points past U+10FFFF are invalid).
size_t SequenceLength(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    const Lead* lead = std::find_if(std::begin(kLeads), std::end(kLeads),
                                    [c](const Lead& l) { return c >= l.first && c <= l.last; });
    if (lead == std::end(kLeads)) return 0;
    const size_t n = lead->length;
    // Checked before the later bytes are read; a sequence cut off by the end of the file is
    // invalid.
    if (i + n > s.size()) return 0;
    // E0 80 80 fails here, because its second byte lies below the 0xA0 this lead requires.
    if (byte(i + 1) < lead->lo || byte(i + 1) > lead->hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}
}  // namespace

TextAsset TextAsset::FromFile(std::filesystem::path path, std::string bytes) {
    TextAsset asset;
    asset.name = path.stem().string();
    // compare stops at the end of a shorter string, so files under three bytes, even empty ones,
    // are fine here.
    size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    asset.text.reserve(bytes.size() - i);
    size_t firstBad = std::string::npos;
    while (i < bytes.size()) {
        const size_t n = SequenceLength(bytes, i);
        if (n == 0) {
            if (firstBad == std::string::npos) firstBad = i;
            asset.text += "\xEF\xBF\xBD";
            // Moving one byte only lets good text right after a broken sequence survive: E2 82 41
            // becomes two replacement characters and "A".
            ++i;
            continue;
        }
        asset.text.append(bytes, i, n);
        i += n;
    }
    if (firstBad != std::string::npos)
        Debug::LogWarning("Resources: " + path.string() + " is not valid UTF-8 (first bad byte at offset " +
                          std::to_string(firstBad) + "); bad bytes read as U+FFFD");
    // Moved only now, since the name and the warning above still needed the path.
    asset.path = std::move(path);
    asset.bytes = std::move(bytes);
    return asset;
}

}  // namespace engine
