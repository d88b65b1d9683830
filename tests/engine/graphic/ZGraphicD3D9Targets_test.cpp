// Render targets, device loss and reset, the back-buffer copy, the out-of-video-memory flush
// and pictures loaded from files, through the software device.
#include <gtest/gtest.h>

#include "support/ZD3D9TestHost.h"

#include <fstream>
#include <memory>
#include <vector>

#include "engine/graphic/ZGraphicD3D9.h"
#include "engine/graphic/ZTextureLayout.h"
#include "engine/image/ZImage.h"
#include "platform/d3d9/Seams9.h"
#include "platform/d3d9/Texture9.h"
#include "platform/system/FileSystem.h"

namespace {

using Platform::D3D9::Seams9;

constexpr uint32_t kTargetBackground = 0xFF102030u;

uint32_t targetPixel(ZGraphicD3D9& g, int x, int y) {
    return g.texture(0)->level(0)->pixel(x, y);
}

// A PNG file of a w x h picture of one colour (engine layout), in the temporary folder.
std::string writePng(const std::string& name, int w, int h, uint32_t pixel, bool alpha = true) {
    ZImage image;
    auto pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(w * h));
    std::fill(pixels.get(), pixels.get() + w * h, pixel);
    image.setPixels(w, h, alpha, std::move(pixels));
    std::unique_ptr<unsigned char[]> data;
    int32_t size = 0;
    EXPECT_TRUE(image.encode(ZImage::kPng, data, size, 0));
    std::string path = Platform::tempFolder() + "/" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.get()), size);
    return path;
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

class ZGraphicD3D9Targets : public ::testing::Test {
protected:
    ZGraphicD3D9Targets() {
        host.mClearColor = 0xFF00FF00u; // a target's clear must not use it
        host.clear(kTargetBackground);
    }
    ZD3D9TestHost host{200, 150};
};

TEST_F(ZGraphicD3D9Targets, SizesOfTargets) {
    struct Case {
        int w, h;
        bool nonSquare;
        int tw, th;
    } cases[] = {{300, 100, true, 512, 128}, {300, 100, false, 512, 512}, {10, 10, true, 64, 64}};
    for (const Case& c : cases) {
        host.mNonSquare = c.nonSquare;
        ZGraphicD3D9 g;
        ASSERT_TRUE(g.makeRenderTarget(c.w, c.h, true, true, false));
        EXPECT_EQ(g.getTextureWidth(), c.tw);
        EXPECT_EQ(g.getTextureHeight(), c.th);
        EXPECT_EQ(g.getWidth(), c.w);
        EXPECT_EQ(g.getHeight(), c.h);
        EXPECT_TRUE(g.isRenderTarget());
    }
}

TEST_F(ZGraphicD3D9Targets, ClearRequestsAndDrawingInto) {
    ZGraphicD3D9 target;
    ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
    target.beginRenderToTarget(); // the first open clears to transparent black
    target.drawRect(8, 8, 16, 16, 1, 0, 0, 1);
    target.endRenderToTarget();
    EXPECT_EQ(host.mClearColor, 0xFF00FF00u);
    EXPECT_EQ(targetPixel(target, 0, 0), 0x00000000u);
    EXPECT_EQ(targetPixel(target, 8, 8) | 0xFF000000u, 0xFFFF0000u);
    EXPECT_EQ(targetPixel(target, 16, 16), 0x00000000u);
    EXPECT_EQ(host.pixel(8, 8) | 0xFF000000u, kTargetBackground); // nothing went to the back buffer

    target.beginRenderToTarget(); // no clear requested: the content stays
    target.drawRect(20, 20, 24, 24, 0, 0, 1, 1);
    target.endRenderToTarget();
    EXPECT_EQ(targetPixel(target, 8, 8) | 0xFF000000u, 0xFFFF0000u);
    EXPECT_EQ(targetPixel(target, 20, 20) | 0xFF000000u, 0xFF0000FFu);

    target.requestTargetClear();
    target.beginRenderToTarget();
    target.endRenderToTarget();
    EXPECT_EQ(targetPixel(target, 8, 8), 0x00000000u);

    // Drawn like any picture afterwards.
    target.beginRenderToTarget();
    target.drawRect(0, 0, 4, 4, 1, 1, 0, 1);
    target.endRenderToTarget();
    target.blitAlphaRect(0, 0, 8, 8, 100, 100, false, false);
    EXPECT_EQ(host.pixel(101, 101) | 0xFF000000u, 0xFFFFFF00u);
    EXPECT_EQ(host.pixel(105, 105) | 0xFF000000u, kTargetBackground); // transparent part

    // An ordinary picture is no target.
    std::vector<uint32_t> pixels(16, 0xFFFFFFFFu);
    ZGraphicD3D9 picture;
    ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), 4, 4, true, true, false, nullptr));
    picture.beginRenderToTarget();
    picture.drawRect(0, 0, 2, 2, 0, 0, 0, 1);
    EXPECT_EQ(host.pixel(0, 0) | 0xFF000000u, 0xFF000000u); // drawn into the back buffer
    picture.endRenderToTarget();
    EXPECT_FALSE(picture.wasRenderTargetLost());
}

// Which surface a rectangle drawn after a sequence of opens and closes lands in.
TEST_F(ZGraphicD3D9Targets, NestedTargetsResumeTheEnclosingOne) {
    std::vector<std::unique_ptr<ZGraphicD3D9>> targets;
    for (int i = 0; i < 5; ++i) {
        targets.push_back(std::make_unique<ZGraphicD3D9>());
        ASSERT_TRUE(targets.back()->makeRenderTarget(32, 32, true, true, false));
    }
    ZGraphicD3D9& a = *targets[0];
    ZGraphicD3D9& b = *targets[1];
    a.beginRenderToTarget();
    b.beginRenderToTarget();
    b.drawRect(0, 0, 1, 1, 1, 0, 0, 1);
    b.endRenderToTarget();
    a.drawRect(1, 0, 2, 1, 0, 1, 0, 1); // resumed in A, with A's viewport
    a.endRenderToTarget();
    a.drawRect(2, 0, 3, 1, 0, 0, 1, 1); // back buffer
    EXPECT_EQ(targetPixel(b, 0, 0) | 0xFF000000u, 0xFFFF0000u);
    EXPECT_EQ(targetPixel(a, 1, 0) | 0xFF000000u, 0xFF00FF00u);
    EXPECT_EQ(targetPixel(a, 0, 0), 0u);
    EXPECT_EQ(host.pixel(2, 0) | 0xFF000000u, 0xFF0000FFu);
    EXPECT_EQ(host.pixel(1, 0) | 0xFF000000u, kTargetBackground);

    // Five deep: the fifth open drops the first, so closing the second returns to the back
    // buffer.
    for (auto& t : targets) {
        t->requestTargetClear();
        t->beginRenderToTarget();
    }
    for (int i = 4; i >= 1; --i)
        targets[static_cast<size_t>(i)]->endRenderToTarget();
    a.drawRect(3, 0, 4, 1, 1, 1, 1, 1);
    EXPECT_EQ(host.pixel(3, 0) | 0xFF000000u, 0xFFFFFFFFu);
    EXPECT_EQ(targetPixel(a, 3, 0), 0u);

    // A target left open is closed at the end of the frame.
    b.beginRenderToTarget();
    host.flip();
    b.drawRect(4, 0, 5, 1, 1, 1, 1, 1);
    EXPECT_EQ(host.pixel(4, 0) | 0xFF000000u, 0xFFFFFFFFu);
}

TEST_F(ZGraphicD3D9Targets, EverythingSurvivesADeviceReset) {
    std::vector<uint32_t> pixels(8 * 8, ZImage::pack(0, 0, 255, 255));
    ZGraphicD3D9 picture;
    ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), 8, 8, true, true, false, nullptr));
    ZGraphicD3D9 target;
    ASSERT_TRUE(target.makeRenderTarget(16, 16, true, true, false));
    EXPECT_FALSE(target.wasRenderTargetLost());
    target.beginRenderToTarget();
    target.drawRect(0, 0, 16, 16, 1, 0, 0, 1);
    target.endRenderToTarget();
    Platform::D3D9::Texture9* managed = picture.texture(0);

    host.mDevice->simulateDeviceLoss(1);
    picture.blitRect(0, 0, 8, 8, 10, 10, false, false);
    EXPECT_TRUE(host.mLost);
    picture.blitRect(0, 0, 8, 8, 10, 10, false, false);
    target.drawRect(0, 0, 50, 50, 1, 1, 1, 1);
    EXPECT_TRUE(host.mLost);
    EXPECT_EQ(host.pixel(12, 12) | 0xFF000000u, kTargetBackground);

    host.flip(); // still lost
    host.flip(); // reset
    ASSERT_EQ(host.mResets, 1);
    EXPECT_EQ(picture.texture(0), managed); // managed textures are kept
    EXPECT_TRUE(target.wasRenderTargetLost());
    EXPECT_FALSE(target.wasRenderTargetLost());
    ASSERT_NE(target.targetSurface(), nullptr);
    target.beginRenderToTarget(); // re-created empty: cleared on its first open
    target.endRenderToTarget();
    EXPECT_EQ(targetPixel(target, 4, 4), 0u);

    host.clear(kTargetBackground);
    picture.blitRect(0, 0, 8, 8, 10, 10, false, false);
    EXPECT_EQ(host.pixel(12, 12) | 0xFF000000u, 0xFF0000FFu);

    // Making a picture while the device is lost waits for the reset.
    host.mDevice->simulateDeviceLoss(2);
    ZGraphicD3D9 later;
    EXPECT_TRUE(later.makePictureFromArray(pixels.data(), 8, 8, true, true, false, nullptr));
    EXPECT_EQ(host.mResets, 2);

    // When the device is torn down every picture is freed, and rebuilt from what it kept.
    ZTileRow table[3] = {{0, 0, 4, 8, 0, 0, 0}, {4, 0, 8, 8, 1, 0, 0}, {}};
    ZGraphicD3D9 tiled;
    ASSERT_TRUE(tiled.makePictureFromArray(pixels.data(), 8, 8, true, true, true, table));
    ZGraphicD3D9::releaseDeviceObjects(true);
    EXPECT_EQ(tiled.textureCount(), 0);
    tiled.restoreSurface();
    EXPECT_EQ(tiled.textureCount(), 2);
    EXPECT_EQ(tiled.tileCount(), 2);
    ZGraphicD3D9::attachHost(&host);
}

TEST_F(ZGraphicD3D9Targets, GrabbedBackBufferIsAPicture) {
    ZGraphicD3D9 g;
    g.drawRect(10, 10, 20, 20, 1, 0, 0, 1);
    ASSERT_TRUE(g.grabBackBuffer(0, false, nullptr));
    EXPECT_EQ(g.getWidth(), 200);
    host.clear(0xFF000000u);
    g.blitRect(0, 0, 200, 150, 0, 0, false, false);
    EXPECT_EQ(host.pixel(15, 15) | 0xFF000000u, 0xFFFF0000u);
    EXPECT_EQ(host.pixel(5, 5) | 0xFF000000u, kTargetBackground);
    host.mFailReadBack = true;
    ZGraphicD3D9 other;
    EXPECT_FALSE(other.grabBackBuffer(0, false, nullptr));
}

// When a render target does not fit, pictures that can be reloaded from their files are
// flushed until it does; every flushed one is rebuilt, wherever it lies in the list.
TEST_F(ZGraphicD3D9Targets, OutOfVideoMemoryFlushRebuildsEveryFlushedPicture) {
    std::vector<uint32_t> pixels(16, 0xFFFFFFFFu);
    ZGraphicD3D9 fromMemory1, fromMemory2;
    ASSERT_TRUE(fromMemory1.makePictureFromArray(pixels.data(), 4, 4, true, true, false, nullptr));
    ASSERT_TRUE(fromMemory2.makePictureFromArray(pixels.data(), 4, 4, true, true, false, nullptr));
    std::vector<std::unique_ptr<ZGraphicD3D9>> files;
    for (int i = 0; i < 3; ++i) {
        files.push_back(std::make_unique<ZGraphicD3D9>());
        std::string path = writePng("flush" + std::to_string(i) + ".png", 4, 4, ZImage::pack(0, 255, 0, 255));
        ASSERT_TRUE(files.back()->loadPicture(path.c_str(), true, true, false, 0, nullptr));
        EXPECT_EQ(files.back()->fileName(), path);
    }
    Platform::D3D9::Texture9* kept = fromMemory1.texture(0);
    Seams9::instance().outOfVideoMemoryTextures = 3; // fits after the third flush
    ZGraphicD3D9 target;
    ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
    EXPECT_EQ(fromMemory1.texture(0), kept);
    for (auto& f : files) {
        ASSERT_EQ(f->textureCount(), 1);
        ASSERT_NE(f->texture(0), nullptr);
        EXPECT_EQ(f->texture(0)->level(0)->pixel(0, 0), 0xFF00FF00u);
    }

    // Still no room after flushing all three: failure, and the pictures come back.
    Seams9::instance().outOfVideoMemoryTextures = 4;
    ZGraphicD3D9 tooBig;
    EXPECT_FALSE(tooBig.makeRenderTarget(64, 64, true, true, false));
    EXPECT_EQ(Seams9::instance().outOfVideoMemoryTextures, 0);
    for (auto& f : files)
        EXPECT_NE(f->texture(0), nullptr);
}

TEST_F(ZGraphicD3D9Targets, PicturesFromFilesWithMasksAndModes) {
    const std::string picture = writePng("pic.png", 4, 4, ZImage::pack(255, 0, 0, 255), false);
    const std::string smallMask = writePng("small.png", 2, 4, ZImage::pack(0, 0x80, 0, 255));
    const std::string wideMask = writePng("wide.png", 6, 4, ZImage::pack(0, 0x40, 0, 255));
    std::vector<unsigned char> pictureData = readFile(picture);
    std::vector<unsigned char> smallData = readFile(smallMask);

    ZGraphicD3D9 g;
    // A mask smaller than its picture is refused rather than read past its end.
    EXPECT_FALSE(g.loadPictureWithMask(picture.c_str(), smallMask.c_str(), true, false, 0, nullptr));
    EXPECT_FALSE(g.loadPictureWithMaskFromMemory(
        "p.png", pictureData.data(), static_cast<int>(pictureData.size()), "m.png", smallData.data(),
        static_cast<int>(smallData.size()), true, false, 0, nullptr));
    EXPECT_EQ(g.textureCount(), 0);
    EXPECT_FALSE(g.loadPictureWithMask(picture.c_str(), "missing.png", true, false, 0, nullptr));

    // A wider mask is read with its own row length; the alpha is its green byte.
    ASSERT_TRUE(g.loadPictureWithMask(picture.c_str(), wideMask.c_str(), true, false, 0, nullptr));
    EXPECT_EQ(g.textureFormat(0), static_cast<int>(ZTextureLayout::kFormatA8R8G8B8));
    EXPECT_EQ(g.texture(0)->level(0)->pixel(3, 3), 0x40FF0000u);

    // Decode now, upload later; an unknown mode changes nothing.
    ZGraphicD3D9 later;
    ASSERT_TRUE(later.loadPicture(picture.c_str(), true, true, false, 1, nullptr));
    EXPECT_EQ(later.textureCount(), 0);
    EXPECT_EQ(later.getWidth(), 4);
    EXPECT_FALSE(later.loadPicture(picture.c_str(), true, true, false, 3, nullptr));
    ASSERT_TRUE(later.loadPicture(nullptr, true, true, false, 2, nullptr));
    EXPECT_EQ(later.textureCount(), 1);
    // A picture without alpha and no colour key gets an opaque format.
    EXPECT_EQ(later.textureFormat(0), static_cast<int>(ZTextureLayout::kFormatR8G8B8));
    EXPECT_FALSE(later.loadPicture(nullptr, true, true, false, 2, nullptr)); // nothing decoded any more

    // Restored from its files after the device was torn down.
    ZGraphicD3D9::releaseDeviceObjects(true);
    g.restoreSurface();
    ASSERT_EQ(g.textureCount(), 1);
    EXPECT_EQ(g.texture(0)->level(0)->pixel(3, 3), 0x40FF0000u);
    ZGraphicD3D9::attachHost(&host);
}

} // namespace
