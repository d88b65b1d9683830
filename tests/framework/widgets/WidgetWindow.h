#pragma once
// A small Direct3D 9 game window on the software device, for the widget tests that measure or
// draw text (a bitmap font needs a device for its glyph pages), with the back buffer read back
// in 0xAARRGGBB.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphic/ZGraphic.h"
#include "engine/image/ZImage.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindowD3D9.h"
#include "framework/graphics/Graphics.h"
#include "platform/d3d9/Seams9.h"

namespace widgettest {

class WidgetWindow {
public:
    WidgetWindow(int width, int height, uint32_t clearArgb = 0xFF000000u) : mWidth(width), mHeight(height) {
        Platform::D3D9::Seams9::reset();
        window.reset(ZSystem::createWindow(ZSystem::kRendererD3D9, 1));
        EXPECT_NE(window, nullptr);
        if (!window)
            return;
        window->setMinimumRequirements(512, 0, 1);
        EXPECT_TRUE(window->createGameWindow(width, height, 32, true, "widgets", 0, false));
        window->setClearColor(static_cast<float>((clearArgb >> 16) & 0xFF) / 255.0f,
                              static_cast<float>((clearArgb >> 8) & 0xFF) / 255.0f,
                              static_cast<float>(clearArgb & 0xFF) / 255.0f, 1.0f);
        window->setWorldView(0, 0, 0, 1, true);
    }
    ~WidgetWindow() {
        Ruba::Graphics::EndRenderTargetImage();
        window.reset();
        Platform::D3D9::Seams9::reset();
    }
    WidgetWindow(const WidgetWindow&) = delete;
    WidgetWindow& operator=(const WidgetWindow&) = delete;

    // The back buffer, 0xAARRGGBB, row by row.
    std::vector<uint32_t> Pixels() {
        std::vector<uint32_t> out;
        auto* d3d = static_cast<ZWindowD3D9*>(window.get());
        ZImage image;
        if (!d3d || !d3d->getBackBufferAsImage(mWidth, mHeight, image))
            return out;
        out.reserve(static_cast<size_t>(mWidth * mHeight));
        for (int i = 0; i < mWidth * mHeight; ++i) {
            const uint32_t p = image.getPixels()[i];
            out.push_back(0xFF000000u | (p & 0x0000FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu));
        }
        return out;
    }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    std::unique_ptr<ZWindow> window;

private:
    int mWidth;
    int mHeight;
};

} // namespace widgettest
