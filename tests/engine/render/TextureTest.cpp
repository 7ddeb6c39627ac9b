#include <gtest/gtest.h>

#include "engine/platform/GlContext.h"
#include "engine/render/Gl.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

using namespace engine;

TEST(PngCodec, RoundTripKeepsEveryPixelAndRowOrder) {
    Texture t(3, 2);
    t.SetPixel(0, 0, Color::red);
    t.SetPixel(2, 1, Color(0.0f, 0.0f, 1.0f, 0.5f));
    auto back = Texture::FromPng(t.EncodeToPNG(), "round trip");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixels(), t.pixels());
}

TEST(PngCodec, GarbageIsRefusedWithItsName) {
    testing::internal::CaptureStderr();
    auto t = Texture::FromPng({1, 2, 3, 4}, "bad.png");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(t);
    EXPECT_NE(err.find("bad.png"), std::string::npos);
}

TEST(RenderTexture, ClearedColourReadsBackIntoATexture) {
    auto ctx = GlContext::CreateOffscreen();
    ASSERT_TRUE(ctx) << "no offscreen GL context";
    RenderTexture rt(8, 4);
    ASSERT_TRUE(rt.Bind());
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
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
