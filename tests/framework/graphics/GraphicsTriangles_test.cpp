// Textured triangles through the context's batch: texture coordinates, vertex colours and
// the alpha rule of the first vertex.
#include <gtest/gtest.h>

#include "GraphicsWindowTest.h"

namespace graphicstest {
namespace {

using Ruba::Graphics;
using Ruba::TexturedVertex;

class GraphicsTrianglesTest : public GraphicsWindowTest {};

// The square (10, 10)-(40, 40) as two triangles over the whole image, all corners coloured c,
// with the first corner of the first triangle coloured first.
std::vector<TexturedVertex> square(uint32_t c, uint32_t first) {
    return {{10, 10, 0, 0, first}, {40, 10, 1, 0, c}, {10, 40, 0, 1, c},
            {10, 40, 0, 1, c},     {40, 10, 1, 0, c}, {40, 40, 1, 1, c}};
}

uint8_t component(uint32_t argb, int shift) {
    return static_cast<uint8_t>((argb >> shift) & 0xFF);
}

TEST_F(GraphicsTrianglesTest, OnlyTheFirstCornersAlphaCounts) {
    struct Case {
        const char* name;
        uint32_t corners;
        uint32_t first;
        int expectedRed; // at a pixel of the first triangle
    };
    const Case cases[] = {
        {"opaque", 0xFFFF0000u, 0xFFFF0000u, 255},
        {"all transparent: skipped", 0x00FF0000u, 0x00FF0000u, 0},
        {"first opaque, others transparent", 0x00FF0000u, 0xFFFF0000u, 255},
        {"first half, others opaque", 0xFFFF0000u, 0x80FF0000u, 128},
        {"first transparent, others opaque", 0xFFFF0000u, 0x00FF0000u, 0},
    };
    auto white = solidImage(8, 8, 0xFFFFFFFFu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        Graphics g;
        g.DrawTexturedTriangles(white.get(), square(c.corners, c.first).data(), 1);
        EXPECT_NEAR(component(pixel(15, 15), 16), c.expectedRed, 1);
        EXPECT_EQ(component(pixel(15, 15), 8), 0);
        EXPECT_EQ(pixel(35, 35), kBlack); // the second triangle was not asked for
    }
}

TEST_F(GraphicsTrianglesTest, TextureCoordinatesSpanTheImageAndTheContextColourDoesNotTint) {
    // Left half red, right half blue (engine-image layout).
    std::vector<uint32_t> pixels(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[static_cast<size_t>(y * 16 + x)] = x < 8 ? 0xFF0000FFu : 0xFFFF0000u;
    Ruba::RubaImage image;
    image.SetBits(pixels.data(), 16, 16);
    Graphics g;
    g.SetColorizeImages(true);
    g.SetColor(Color(0, 255, 0));
    g.Translate(50, 50); // not added to triangle corners
    g.DrawTexturedTriangles(&image, square(0xFFFFFFFFu, 0xFFFFFFFFu).data(), 2);
    EXPECT_EQ(pixel(12, 25), 0xFFFF0000u);
    EXPECT_EQ(pixel(37, 25), 0xFF0000FFu);
    EXPECT_EQ(pixel(37, 38), 0xFF0000FFu);
    EXPECT_EQ(pixel(9, 25), kBlack);
    EXPECT_EQ(pixel(41, 25), kBlack);
}

TEST_F(GraphicsTrianglesTest, SingleTriangleIgnoresVertexAlpha) {
    auto white = solidImage(8, 8, 0xFFFFFFFFu);
    const std::vector<TexturedVertex> v = square(0x00FF0000u, 0x00FF0000u);
    Graphics g;
    g.DrawTexturedTriangles(white.get(), v.data(), 1);
    EXPECT_EQ(pixel(15, 15), kBlack);

    redraw();
    g.DrawTexturedTriangle(white.get(), v[0], v[1], v[2]);
    EXPECT_EQ(pixel(15, 15), 0xFFFF0000u);

    // The blit colour of the context: its colour when colourising.
    clear();
    g.SetColorizeImages(true);
    g.SetColor(Color(255, 255, 255, 128));
    g.DrawTexturedTriangle(white.get(), v[0], v[1], v[2]);
    EXPECT_NEAR(component(pixel(15, 15), 16), 128, 1);
}

TEST_F(GraphicsTrianglesTest, DeviceClipCutsTriangles) {
    auto white = solidImage(8, 8, 0xFFFFFFFFu);
    Graphics g;
    g.SetClipRect(0, 0, 20, 30);
    g.DrawTexturedTriangles(white.get(), square(0xFFFFFFFFu, 0xFFFFFFFFu).data(), 2);
    EXPECT_EQ(drawn(), (Drawn{10, 10, 19, 29, 200}));
}

TEST_F(GraphicsTrianglesTest, NothingToDrawIsHarmless) {
    auto white = solidImage(8, 8, 0xFFFFFFFFu);
    const std::vector<TexturedVertex> v = square(0xFFFFFFFFu, 0xFFFFFFFFu);
    Graphics g;
    g.DrawTexturedTriangles(nullptr, v.data(), 2);
    g.DrawTexturedTriangles(white.get(), v.data(), 0);
    g.DrawTexturedTriangles(white.get(), nullptr, 2);
    g.DrawTexturedTriangle(nullptr, v[0], v[1], v[2]);
    EXPECT_EQ(drawn(), Drawn{});
}

TEST_F(GraphicsTrianglesTest, MoreTrianglesThanTheBatchHoldsAreAllDrawn) {
    // 200 thin triangles, 600 vertices: more than one batch buffer.
    auto white = solidImage(4, 4, 0xFFFFFFFFu);
    std::vector<TexturedVertex> v;
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>(i);
        v.push_back({x, 0, 0, 0, 0xFFFFFFFFu});
        v.push_back({x + 1, 0, 1, 0, 0xFFFFFFFFu});
        v.push_back({x, 100, 0, 1, 0xFFFFFFFFu});
    }
    Graphics g;
    g.DrawTexturedTriangles(white.get(), v.data(), 200);
    for (int x = 0; x < 200; x += 37)
        EXPECT_EQ(pixel(x, 1), 0xFFFFFFFFu) << x;
}

} // namespace
} // namespace graphicstest
