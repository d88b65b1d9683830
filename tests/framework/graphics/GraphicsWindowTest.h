#pragma once
// A 200x150 Direct3D 9 game window on the software device for the drawing-context tests,
// with the back buffer read back in 0xAARRGGBB and images made from pixels or as render
// targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/graphic/ZGraphic.h"
#include "engine/image/ZImage.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindowD3D9.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/image/RubaImage.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Seams9.h"

namespace graphicstest {

constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr uint32_t kBlack = 0xFF000000u;

// Where the non-black pixels lie: their bounding box (inclusive) and their number; an empty
// picture gives the box (0, 0, -1, -1) and 0.
struct Drawn {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1, n = 0;
    bool operator==(const Drawn& o) const {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1 && n == o.n;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Drawn& d) {
    return out << "(" << d.x0 << ", " << d.y0 << ")-(" << d.x1 << ", " << d.y1 << ") n=" << d.n;
}

class GraphicsWindowTest : public ::testing::Test {
protected:
    // The window's back end is chosen before the fixture's other parts are made: a picture made
    // by a base or member ahead of SetUp takes its surface from the renderer in force, and one of
    // another back end draws nothing on this window. The renderer in force before is put back
    // when the fixture goes, so no test inherits the choice from the one before.
    GraphicsWindowTest() : previousRenderer_(gRendererType) { gRendererType = ZSystem::kRendererD3D9; }
    ~GraphicsWindowTest() override { gRendererType = previousRenderer_; }

    void SetUp() override {
        Platform::D3D9::Seams9::reset();
        window.reset(ZSystem::createWindow(ZSystem::kRendererD3D9, 1));
        ASSERT_NE(window, nullptr);
        window->setMinimumRequirements(512, 0, 1);
        ASSERT_TRUE(window->createGameWindow(kWidth, kHeight, 32, true, "graphics", 0, false));
        d3d = static_cast<ZWindowD3D9*>(window.get());
        window->setClearColor(0, 0, 0, 1);
        window->setWorldView(0, 0, 0, 1, true);
    }
    void TearDown() override {
        Ruba::Graphics::EndRenderTargetImage();
        window.reset();
        Platform::D3D9::Seams9::reset();
    }

    // The back buffer pixel, 0xAARRGGBB (opaque).
    uint32_t pixel(int x, int y) {
        if (!readBack_) {
            ZImage image;
            EXPECT_TRUE(d3d->getBackBufferAsImage(kWidth, kHeight, image));
            back_.assign(image.getPixels(), image.getPixels() + kWidth * kHeight);
            readBack_ = true;
        }
        const uint32_t p = back_[static_cast<size_t>(y * kWidth + x)];
        return 0xFF000000u | (p & 0x0000FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
    // Forgets the last read-back so the next pixel() sees new drawing.
    void redraw() { readBack_ = false; }
    void clear() {
        Ruba::Graphics::EndRenderTargetImage();
        window->setClipRect(false, 0, 0, 0, 0);
        window->setWorldView(0, 0, 0, 1, true);
        readBack_ = false;
    }
    // One frame from a clear back buffer: draw() gets a fresh Graphics, whose queued drawing is
    // then flushed, and the next pixel() reads the result.
    template <typename Draw> void drawFrame(Draw draw) {
        clear();
        Ruba::Graphics graphics;
        draw(graphics);
        graphics.PrepareDraw();
        redraw();
    }
    // The pixels of a rectangle of the back buffer that differ from black, as a string of '#'
    // and '.' rows, for compact expectations.
    std::string mask(int x, int y, int w, int h, uint32_t background = kBlack) {
        std::string out;
        for (int row = y; row < y + h; ++row) {
            for (int col = x; col < x + w; ++col)
                out += pixel(col, row) == background ? '.' : '#';
            out += '\n';
        }
        return out;
    }
    // The back buffer as one letter per 10 x 10 cell, sampled at its centre: the palette's
    // letter for that colour, '?' for any other; rows end with '\n'.
    template <typename Palette> std::string letterFrame(const Palette& palette) {
        std::string out;
        for (int y = 5; y < kHeight; y += 10) {
            for (int x = 5; x < kWidth; x += 10) {
                char letter = '?';
                for (const auto& [c, argb] : palette)
                    if (pixel(x, y) == argb)
                        letter = c;
                out += letter;
            }
            out += '\n';
        }
        return out;
    }
    Drawn drawn() {
        Drawn d;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (pixel(x, y) == kBlack)
                    continue;
                if (d.n == 0) {
                    d.x0 = d.x1 = x;
                    d.y0 = d.y1 = y;
                }
                d.x0 = std::min(d.x0, x);
                d.y0 = std::min(d.y0, y);
                d.x1 = std::max(d.x1, x);
                d.y1 = std::max(d.y1, y);
                ++d.n;
            }
        return d;
    }
    // Counts the back-buffer pixels of one colour.
    int count(uint32_t argb) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += pixel(x, y) == argb ? 1 : 0;
        return n;
    }

    // An image of one colour (engine-image layout: red in the low byte).
    static std::unique_ptr<Ruba::RubaImage> solidImage(int w, int h, uint32_t enginePixel) {
        auto image = std::make_unique<Ruba::RubaImage>();
        std::vector<uint32_t> pixels(static_cast<size_t>(w * h), enginePixel);
        image->SetBits(pixels.data(), w, h);
        return image;
    }
    // An image of the given size whose surface is a render target.
    static std::unique_ptr<Ruba::RubaImage> targetImage(int w, int h) {
        auto image = std::make_unique<Ruba::RubaImage>();
        image->CreateBits(w, h);
        image->GetTexture();
        EXPECT_TRUE(image->GetTexture()->makeRenderTarget(w, h, true, false, false));
        return image;
    }
    // Copies an image's surface to the back buffer at (x, y).
    void showImage(Ruba::RubaImage& image, int x, int y) {
        Ruba::Graphics::EndRenderTargetImage();
        window->setClipRect(false, 0, 0, 0, 0);
        ZGraphic* surface = image.GetTexture();
        surface->setBlendMode(1);
        surface->setBlitColor(1, 1, 1, 1);
        surface->blitRect(0, 0, surface->getWidth(), surface->getHeight(), static_cast<int16_t>(x),
                          static_cast<int16_t>(y), false, false);
        readBack_ = false;
    }

    std::unique_ptr<ZWindow> window;
    ZWindowD3D9* d3d = nullptr;

private:
    int previousRenderer_;
    std::vector<uint32_t> back_;
    bool readBack_ = false;
};

} // namespace graphicstest
