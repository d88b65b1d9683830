// Surfaces, batches and the pointer picture with the real Direct3D 9 window: the window
// reaches them through its device hooks at creation, at every frame and around resets.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/batch/ZBatchD3D9.h"
#include "engine/graphic/ZGraphicD3D9.h"
#include "engine/image/ZImage.h"
#include "engine/input/ZInput.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindowD3D9.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Seams9.h"

namespace {

using Platform::D3D9::Seams9;

// Gives each test its own 200 by 150 window on freshly reset seams. Surfaces and batches made in a
// test body are released before TearDown destroys the window they depend on.
class ZGraphicWindowTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, but TearDown still runs and copes with a null
    // window.
    void SetUp() override {
        Seams9::reset();
        window.reset(ZSystem::createWindow(ZSystem::kRendererD3D9, 1));
        ASSERT_NE(window, nullptr);
        window->setMinimumRequirements(512, 0, 1); // render targets required: tested through the surfaces
        ASSERT_TRUE(window->createGameWindow(200, 150, 32, true, "surfaces", 0, false));
        d3d = static_cast<ZWindowD3D9*>(window.get());
        window->setClearColor(0, 0, 0, 1);
        window->setWorldView(0, 0, 0, 1, true);
    }
    void TearDown() override {
        // The window goes first, so its own clean-up still runs against the seams the test used.
        window.reset();
        Seams9::reset();
    }
    // The back buffer in the engine-image layout.
    uint32_t pixel(int x, int y) {
        // Copies the whole back buffer for each pixel asked for. The row length in the index must
        // match the width requested here.
        ZImage image;
        EXPECT_TRUE(d3d->getBackBufferAsImage(200, 150, image));
        return image.getPixels()[y * 200 + x] | 0xFF000000u;
    }

    std::unique_ptr<ZWindow> window;
    // Points to the object that window owns, so it must not be deleted or used after window is
    // reset.
    ZWindowD3D9* d3d = nullptr;
};

TEST_F(ZGraphicWindowTest, DrawsAndSurvivesTheWindowsReset) {
    std::vector<uint32_t> pixels(32 * 32);
    for (int i = 0; i < 32 * 32; ++i)
        pixels[static_cast<size_t>(i)] =
            ZImage::pack(static_cast<unsigned>(i % 32 * 8), static_cast<unsigned>(i / 32 * 8), 77, 255);
    std::unique_ptr<ZGraphic> picture(ZSystem::createGraphic());
    ASSERT_TRUE(picture->makePictureFromArray(pixels.data(), 32, 32, true, true, false, nullptr));
    std::unique_ptr<ZGraphic> target(ZSystem::createGraphic());
    ASSERT_TRUE(target->makeRenderTarget(32, 32, true, true, false));
    std::unique_ptr<ZBatch> batch(ZSystem::createBatch());
    ASSERT_TRUE(batch->allocateBuffer(60, ZBatch::kDynamicTransformed));

    picture->blitRect(0, 0, 32, 32, 10, 20, false, false);
    batch->beginBatch(picture.get());
    batch->blitRect(0, 0, 32, 32, 100, 20, false, false);
    batch->endBatch();
    target->beginRenderToTarget();
    target->drawRect(0, 0, 32, 32, 1, 0, 0, 1);
    target->endRenderToTarget();
    target->blitAlphaRect(0, 0, 32, 32, 150, 100, false, false);
    EXPECT_EQ(pixel(10, 20), pixels[0]);
    // The blit's last pixel: 10 + 31 and 20 + 31. The next check looks one pixel left of its first
    // column.
    EXPECT_EQ(pixel(41, 51), pixels[31 * 32 + 31]);
    EXPECT_EQ(pixel(9, 20), 0xFF000000u);
    EXPECT_EQ(pixel(100, 20), pixels[0]);
    EXPECT_EQ(pixel(150, 100), ZImage::pack(255, 0, 0, 255));

    // The device is lost and reset at the next flips; the window restores what was released.
    d3d->getDevice()->simulateDeviceLoss(1);
    // Window and device each keep a lost flag, and the loop goes on until both are clear. The
    // limit of four flips keeps a failed recovery from hanging the test.
    for (int i = 0; i < 4 && (d3d->isDeviceLost() || d3d->getDevice()->isLost()); ++i)
        window->flipBackBuffer(false);
    window->flipBackBuffer(false);
    ASSERT_FALSE(d3d->getDevice()->isLost());
    EXPECT_TRUE(target->wasRenderTargetLost());
    EXPECT_TRUE(batch->wasBufferLost());
    // A device reset drops the device's state, so the view has to be set again before drawing.
    window->setWorldView(0, 0, 0, 1, true);
    picture->blitRect(0, 0, 32, 32, 10, 20, false, false);
    // The picture and the batch are used again without being reloaded or reallocated, although the
    // batch has reported its buffer lost.
    batch->beginBatch(picture.get());
    batch->blitRect(0, 0, 32, 32, 100, 20, false, false);
    batch->endBatch();
    EXPECT_EQ(pixel(10, 20), pixels[0]);
    EXPECT_EQ(pixel(100, 20), pixels[0]);
}

TEST_F(ZGraphicWindowTest, PointerPictureIsDrawnWithItsTipOnThePointer) {
    ZGraphic* pointer = ZInput::getPointerPicture();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getWidth(), ZInput::kPointerWidth);
    EXPECT_EQ(pointer->getHeight(), ZInput::kPointerHeight);
    ZInput::setMousePosition(40, 30);
    // Where the system does not let the pointer be moved, the test is skipped, since the expected
    // position would be wrong.
    if (ZInput::getMouseX() != 40 || ZInput::getMouseY() != 30)
        GTEST_SKIP() << "the pointer cannot be placed here";
    ZInput::drawPointer();
    const std::vector<uint32_t>& picture = ZInput::defaultPointerPixels();
    for (int y = 0; y < ZInput::kPointerHeight; ++y)
        for (int x = 0; x < ZInput::kPointerWidth; ++x) {
            const uint32_t p = picture[static_cast<size_t>(y * ZInput::kPointerWidth + x)];
            // With the pointer at (40, 30) the picture starts at (39, 29), so its pixel (1, 1)
            // lies on the pointer. Pixels with zero alpha must leave the black background; the
            // others must appear unblended.
            EXPECT_EQ(pixel(39 + x, 29 + y), (p >> 24) ? p : 0xFF000000u) << x << ", " << y;
        }
}

} // namespace
