// Contexts on framework images used as render targets: clipping against the image, drawing
// into it and reading it back, and the shared render target switching between contexts.
#include <gtest/gtest.h>

#include "GraphicsWindowTest.h"

namespace graphicstest {
namespace {

using Ruba::Graphics;

class GraphicsTargetTest : public GraphicsWindowTest {};

TEST_F(GraphicsTargetTest, ImageContextClipsToTheApplicationUntilCleared) {
    auto image = targetImage(64, 32);
    Graphics g(image.get());
    EXPECT_EQ(g.mTargetImage, image.get());
    EXPECT_EQ(g.mDrawingImage, image.get());
    EXPECT_FALSE(g.OwnsDrawingImage());
    EXPECT_EQ(g.GetClipRect(), IntRect(0, 0, kWidth, kHeight));
    g.ClearClipRect();
    EXPECT_EQ(g.GetClipRect(), IntRect(0, 0, 64, 32));
    g.SetClipRect(50, 10, 100, 100);
    EXPECT_EQ(g.GetClipRect(), IntRect(50, 10, 14, 22));
}

TEST_F(GraphicsTargetTest, ImageWithoutSurfaceGivesAScreenContext) {
    Ruba::RubaImage plain; // a surface, but never made a target: a context on it draws into it
    Graphics onPlain(&plain);
    EXPECT_EQ(onPlain.mTargetImage, &plain);
    Graphics onNothing(nullptr);
    EXPECT_EQ(onNothing.mTargetImage, nullptr);
    EXPECT_TRUE(onNothing.OwnsDrawingImage());
}

TEST_F(GraphicsTargetTest, DrawingIntoAnImageLeavesTheScreenAlone) {
    auto image = targetImage(32, 32);
    {
        Graphics g(image.get());
        g.ClearClipRect();
        g.ClearRect(0, 0, 32, 32);
        g.SetColor(Color(255, 0, 0));
        g.FillRect(4, 6, 10, 5);
        g.SetColor(Color(0, 0, 255));
        g.Translate(20, 20);
        g.FillRect(0, 0, 50, 50); // cut by the image
        EXPECT_EQ(Graphics::CurrentRenderTargetImage(), image.get());
    }
    // The context closed its target when it went.
    EXPECT_EQ(Graphics::CurrentRenderTargetImage(), nullptr);
    EXPECT_EQ(drawn(), Drawn{});

    showImage(*image, 100, 50);
    EXPECT_EQ(pixel(104, 56), 0xFFFF0000u);
    EXPECT_EQ(pixel(113, 60), 0xFFFF0000u);
    EXPECT_EQ(pixel(114, 60), kBlack);
    EXPECT_EQ(pixel(103, 56), kBlack);
    EXPECT_EQ(pixel(120, 70), 0xFF0000FFu);
    EXPECT_EQ(pixel(131, 81), 0xFF0000FFu);
    EXPECT_EQ(count(0xFFFF0000u), 50);
    EXPECT_EQ(count(0xFF0000FFu), 144);
}

TEST_F(GraphicsTargetTest, ContextsOnTwoImagesSwitchTheTargetAtEveryCall) {
    auto first = targetImage(16, 16);
    auto second = targetImage(16, 16);
    Graphics a(first.get());
    Graphics b(second.get());
    Graphics screen;
    a.ClearRect(0, 0, 16, 16);
    b.ClearRect(0, 0, 16, 16);
    a.SetColor(Color(255, 0, 0));
    b.SetColor(Color(0, 255, 0));

    struct Step {
        Graphics* context;
        int row;
        Ruba::RubaImage* current;
    };
    const Step steps[] = {{&a, 0, first.get()}, {&b, 1, second.get()}, {&a, 2, first.get()},
                          {&a, 3, first.get()}, {&b, 4, second.get()}, {&screen, 5, nullptr}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        s.context->FillRect(0, s.row, 16, 1);
        EXPECT_EQ(Graphics::CurrentRenderTargetImage(), s.current);
    }
    Graphics::EndRenderTargetImage();

    // Every row went into the image of the context that drew it.
    showImage(*first, 0, 0);
    showImage(*second, 20, 0);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const bool inFirst = row == 0 || row == 2 || row == 3;
        EXPECT_EQ(pixel(8, row), inFirst ? 0xFFFF0000u : kBlack);
        EXPECT_EQ(pixel(28, row), inFirst ? kBlack : 0xFF00FF00u);
    }
    EXPECT_EQ(pixel(100, 5), 0xFF000000u); // the screen context drew black on black
}

TEST_F(GraphicsTargetTest, ImageCanBeDeletedAfterItsContext) {
    auto image = targetImage(16, 16);
    {
        Graphics g(image.get());
        g.SetColor(Color(255, 255, 255));
        g.FillRect(0, 0, 4, 4);
    }
    image.reset();
    // The next call of any context would otherwise reach the deleted image's surface.
    Graphics screen;
    screen.SetColor(Color(255, 255, 255));
    screen.FillRect(0, 0, 2, 2);
    Graphics::EndRenderTargetImage();
    EXPECT_EQ(count(0xFFFFFFFFu), 4);
}

TEST_F(GraphicsTargetTest, LostTargetIsMadeAgainByANewContext) {
    auto image = targetImage(16, 16);
    d3d->getDevice()->simulateDeviceLoss(1);
    for (int i = 0; i < 4 && (d3d->isDeviceLost() || d3d->getDevice()->isLost()); ++i)
        window->flipBackBuffer(false);
    window->flipBackBuffer(false);
    ASSERT_FALSE(d3d->getDevice()->isLost());
    Graphics g(image.get());
    g.SetColor(Color(255, 255, 0));
    g.FillRect(0, 0, 4, 4);
    clear();
    showImage(*image, 10, 10);
    EXPECT_EQ(pixel(10, 10), 0xFFFFFF00u);
    EXPECT_EQ(pixel(13, 13), 0xFFFFFF00u);
    EXPECT_EQ(pixel(14, 14), kBlack); // the new target starts cleared
}

TEST_F(GraphicsTargetTest, AContextOnFreshPixelBitsDoesNotDrawIntoThem) {
    // A picture made of fresh pixel bits, the way a scaled font layer's glyph picture is made,
    // is no render target: a context on it does not redirect the drawing, and a glyph
    // stretched into it never arrives, where a render target of the same size receives it.
    // That is why the scaled glyphs are resampled into the picture's own pixels.
    auto glyphs = std::make_unique<Ruba::RubaImage>();
    std::vector<uint32_t> pixels(16 * 8, 0u);
    for (int y = 0; y < 4; ++y)
        for (int x = 3; x < 5; ++x)
            pixels[static_cast<size_t>(y * 16 + x)] = 0xFFFFFFFFu;
    glyphs->SetBits(pixels.data(), 16, 8);
    auto fresh = std::make_unique<Ruba::RubaImage>();
    fresh->CreateBits(32, 16);
    auto target = targetImage(32, 16);
    for (Ruba::RubaImage* packed : {fresh.get(), target.get()}) {
        Graphics g(packed);
        g.ClearClipRect();
        g.SetLinearFilter(false);
        g.DrawImageRect(glyphs.get(), IntRect(4, 4, 4, 8), IntRect(3, 0, 2, 4));
    }
    clear();
    showImage(*fresh, 100, 50);
    EXPECT_EQ(drawn(), Drawn{}) << "the fresh picture stayed empty";
    clear();
    showImage(*target, 100, 50);
    EXPECT_GT(drawn().n, 0) << "the render target got the glyph";
}

} // namespace
} // namespace graphicstest
