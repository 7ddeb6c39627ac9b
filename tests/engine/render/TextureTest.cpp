/*
 * Checks that textures survive PNG encoding and decoding, that unacceptable input is refused with
 * a logged error naming it, and that a render texture reads back the right way up. The PNG tests
 * need no GL context: they build their input with the encoder or from hex text and pass it to
 * Texture::FromPng. A refusal shows as an empty result plus text on stderr, so those tests capture
 * stderr around the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/GlContext.h"
#include "engine/render/Gl.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

using namespace engine;

TEST(PngCodec, RoundTripKeepsEveryPixelAndRowOrder) {
    // Width and height differ and two opposite corners are marked, so swapped axes or flipped rows
    // would change the result.
    Texture t(3, 2);
    t.SetPixel(0, 0, Color::red);
    t.SetPixel(2, 1, Color(0.0f, 0.0f, 1.0f, 0.5f));
    auto back = Texture::FromPng(t.EncodeToPNG(), "round trip");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    // Compares with what t stored, not with the colours passed in, so rounding of the 0.5 alpha in
    // SetPixel plays no part.
    EXPECT_EQ(back->pixels(), t.pixels());
}

TEST(PngCodec, GarbageIsRefusedWithItsName) {
    testing::internal::CaptureStderr();
    auto t = Texture::FromPng({1, 2, 3, 4}, "bad.png");
    // Ends the capture, so it comes before the checks, whose own output should not be swallowed.
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(t);
    EXPECT_NE(err.find("bad.png"), std::string::npos);
}

// Turns each pair of digits into one byte, so "ffd8" gives 0xff, 0xd8. A single digit left over at
// the end is dropped, and std::stoi throws on a pair that does not start with a hex digit.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The encoder accepts sizes the decoder refuses, which is how the 8193 pixel cases are made.
std::vector<std::uint8_t> BlankPng(int w, int h) {
    return Texture(w, h).EncodeToPNG();
}

// A good 1 x 1 PNG with its image data chunk's length set to `length`.
std::vector<std::uint8_t> ClaimingPng(std::uint32_t length) {
    std::vector<std::uint8_t> b = BlankPng(1, 1);
    // The first chunk starts after the 8-byte PNG signature.
    size_t idat = 8;
    // Walks from chunk to chunk until the type field reads IDAT, so the file must hold one. A
    // chunk takes 4 bytes of length, 4 of type, the data and 4 of checksum, hence 12 plus the
    // length. The header chunk has 13 data bytes, so the first hop goes from 8 to 8 + 25 = 33.
    while (
        !std::equal(b.begin() + static_cast<long>(idat) + 4, b.begin() + static_cast<long>(idat) + 8, "IDAT"))
        idat += 12 + ((size_t{b[idat]} << 24) | (size_t{b[idat + 1]} << 16) | (size_t{b[idat + 2]} << 8) |
                      b[idat + 3]);
    // Writes the length with its highest byte first, as PNG stores it: 0x7FFFFFFF becomes 7F FF FF
    // FF. The checksum covers type and data but not the length, so it still fits.
    for (int i = 0; i < 4; ++i)
        b[idat + static_cast<size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    return b;
}

TEST(PngCodec, OnlyPngsOfAtMost8192PixelsASideAreDecoded) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason = "";  // in the logged error
    };
    const std::vector<Case> cases = {
        // Found by the fuzzer: stb_image's JPEG reader indexes its Huffman table out of bounds.
        {"a broken JPEG", FromHex("ffffd8ffffffffffffffe9007e000000000000000000000000000000000000000000000000"
                                  "0000000000000000000000"
                                  "00000000000000000000000000000000000000000000008000000000000000000000feff00"
                                  "0000000000406300000000"
                                  "00000000000000000000000000000000000000000000000000000000000000000000000000"
                                  "2700000000000000000000"
                                  "000000000000ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
                                  "ffffffffffffffffffffff"
                                  "ffffffffffffffffffffffffffffffffffffc485f100020820800002082080000208208000"
                                  "02b830809275c15a2ec0e8"
                                  "8ea2913feb43bf4f471b4ea261cb879eb5be13d2f2b47364fb8ee1e76fb9ae1dabe3fffbfc"
                                  "3e52cba75045fe4d001040"
                                  "00010410000000000089dd300000000000000000000000000000ff00000000ff")},
        {"a PNG whose data chunk claims 2 GB", ClaimingPng(0x7FFFFFFF),
         "claims more bytes than the file holds"},
        {"a PNG 8193 pixels wide", BlankPng(8193, 1)},
        {"a PNG 8193 pixels high", BlankPng(1, 8193)},
    };
    // Each case must return nothing and log the name it was given; `what` only labels a failure.
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        auto t = Texture::FromPng(c.bytes, "bad.png");
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(t) << c.what;
        EXPECT_NE(err.find("bad.png"), std::string::npos) << c.what;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
    }
    // The limit itself is still accepted, so the check must refuse above 8192, not at it.
    auto widest = Texture::FromPng(BlankPng(8192, 1), "wide.png");
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->width(), 8192);
}

TEST(RenderTexture, ClearedColourReadsBackIntoATexture) {
    auto ctx = GlContext::CreateOffscreen();
    ASSERT_TRUE(ctx) << "no offscreen GL context";
    RenderTexture rt(8, 4);
    // The clears below go to whichever framebuffer is bound, so the target has to be bound first.
    ASSERT_TRUE(rt.Bind());
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the scissor box, so the second clear recolours row 3 and leaves rows 0 to 2
    // green. The test is switched off again because it is context state that would cut later
    // clears too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 3, 8, 1);  // the top row in GL terms
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    Texture t(1, 1);
    t.ReadPixels(rt);
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(t.GetPixel(4, 0), Color::red);  // top row first
    EXPECT_EQ(t.GetPixel(4, 3), Color::green);
    EXPECT_NE(t.glId(), 0u);
}
