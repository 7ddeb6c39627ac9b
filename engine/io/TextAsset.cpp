/*
 * Turns a file's bytes into an asset whose text is safe to treat as UTF-8, while the bytes stay
 * untouched. FromFile walks the input once, copying each sequence that SequenceLength accepts and
 * putting U+FFFD in place of each byte that starts none.
 */
#include "engine/io/TextAsset.h"

#include "engine/core/Debug.h"

namespace engine {

namespace {
// Length of the valid UTF-8 sequence starting at s[i], or 0 (overlong forms, surrogates and code
// points past U+10FFFF are invalid).
size_t SequenceLength(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n;
    // Only the second byte's range varies: after E0, a value below A0 would be overlong, and after
    // ED, one above 9F would be a surrogate.
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c == 0xE0)
        n = 3, lo = 0xA0;
    else if (c == 0xED)
        n = 3, hi = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF)
        n = 3;
    else if (c == 0xF0)
        n = 4, lo = 0x90;
    else if (c == 0xF4)
        n = 4, hi = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3)
        n = 4;
    else
        return 0;
    // A sequence cut off by the end of the text is invalid; this test must precede the reads
    // below.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}
}  // namespace

TextAsset TextAsset::FromFile(std::filesystem::path path, std::string bytes) {
    TextAsset asset;
    asset.name = path.stem().string();
    size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    asset.text.reserve(bytes.size() - i);
    size_t firstBad = std::string::npos;
    while (i < bytes.size()) {
        const size_t n = SequenceLength(bytes, i);
        if (n == 0) {
            if (firstBad == std::string::npos) firstBad = i;
            asset.text += "\xEF\xBF\xBD";
            // Advances one byte only, so E2 82 41 gives two U+FFFD and then "A".
            ++i;
            continue;
        }
        asset.text.append(bytes, i, n);
        i += n;
    }
    if (firstBad != std::string::npos)
        Debug::LogWarning("Resources: " + path.string() + " is not valid UTF-8 (first bad byte at offset " +
                          std::to_string(firstBad) + "); bad bytes read as U+FFFD");
    asset.path = std::move(path);
    asset.bytes = std::move(bytes);
    return asset;
}

}  // namespace engine
