// Batches drawn for real through the software device.
#include <gtest/gtest.h>

#include "support/ZD3D9TestHost.h"

#include "engine/batch/ZBatchD3D9.h"

#include <functional>
#include <vector>

#include "engine/graphic/ZGraphicD3D9.h"
#include "engine/image/ZImage.h"
#include "platform/d3d9/Seams9.h"
#include "platform/d3d9/VertexBuffer9.h"

namespace {

using Platform::D3D9::RecordedCall;
using Platform::D3D9::Seams9;

// Blue is 0x30 here but 99 (0x63) in each texel of the test picture, so a drawn texel can't be
// mistaken for background.
constexpr uint32_t kBackground = 0xFF102030u;

// Copies the matching calls in the order they were recorded, so index i is the i-th call of that
// name and the result survives a later clear of the recorder.
std::vector<RecordedCall> callsNamed(const std::string& name) {
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : Seams9::instance().recorder.calls())
        if (c.name == name)
            out.push_back(c);
    return out;
}

// Gives each test a fresh 120 x 90 host cleared to kBackground, a 16 x 16 picture whose texels all
// differ, and a one-texel white picture for fills.
class ZBatchD3D9Test : public ::testing::Test {
protected:
    ZBatchD3D9Test() {
        host.clear(kBackground);
        // Red encodes the column and green the row in steps of 16; the largest value is 15 * 16 =
        // 240, which still fits a byte. A wrong pixel therefore tells which texel was sampled.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels[static_cast<size_t>(y * 16 + x)] =
                    ZImage::pack(static_cast<unsigned>(x * 16), static_cast<unsigned>(y * 16), 99, 255);
        EXPECT_TRUE(picture.makePictureFromArray(pixels.data(), 16, 16, true, true, false, nullptr));
        EXPECT_TRUE(white.makePictureFromArray(&kWhite, 1, 1, true, true, false, nullptr));
    }
    // Computes the colour the constructor packed at (x, y), so expectations need no lookup:
    // texel(1, 1) is 0xFF101063.
    static uint32_t texel(int x, int y) {
        return 0xFF000000u | static_cast<uint32_t>(x * 16) << 16 | static_cast<uint32_t>(y * 16) << 8 | 99u;
    }
    // Compares every pixel of the frame, so stray drawing outside a quad fails as well as a gap
    // inside it. The expected function maps a screen position back to its colour.
    void expectFrame(const std::function<uint32_t(int, int)>& expected) {
        int wrong = 0;
        for (int y = 0; y < host.mGameHeight; ++y)
            for (int x = 0; x < host.mGameWidth; ++x) {
                // Alpha is forced to opaque on both sides, which leaves just the colour channels
                // to be compared.
                uint32_t got = host.pixel(x, y) | 0xFF000000u;
                // The counter goes up for each wrong pixel, since ++wrong runs whenever the
                // colours differ; the limit of five only shortens the log.
                if (got != (expected(x, y) | 0xFF000000u) && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got;
            }
        EXPECT_EQ(wrong, 0);
    }

    // Must stay declared before the pictures: members are built in this order and destroyed in
    // reverse, so the host exists for as long as they do.
    ZD3D9TestHost host{120, 90};
    std::vector<uint32_t> pixels = std::vector<uint32_t>(256);
    ZGraphicD3D9 picture;
    ZGraphicD3D9 white;
    static constexpr uint32_t kWhite = 0xFFFFFFFFu;
};

// Checks rounding to whole triangles (500 becomes 501, 31 becomes 33), refusal of requests, and
// the arguments that reach the device. Kinds 0, 1 and 2 take 28, 24 and 32 bytes per vertex.
TEST_F(ZBatchD3D9Test, KindsAndCapacities) {
    struct Case {
        int vertices, kind;
        bool ok;
        int capacity;
        // Expected arguments 2 and 0 of CreateVertexBuffer; the length is the rounded capacity
        // times the vertex size. Both are unused when ok is false.
        uint32_t fvf, length;
    } cases[] = {
        {500, 0, true, 501, 0x144, 501 * 28},
        {1200, 1, true, 1200, 0x142, 1200 * 24},
        {30, 2, true, 30, 0x112, 30 * 32},
        {31, 2, true, 33, 0x112, 33 * 32},
        {3, 0, false, 0, 0, 0},
        {30, 3, false, 0, 0, 0},
        {5, 1, true, 6, 0x142, 6 * 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.vertices << " kind " << c.kind);
        // Cleared for each case, so that the creation count below belongs to this batch alone.
        Seams9::instance().recorder.clear();
        Seams9::instance().recorder.setEnabled(true);
        ZBatchD3D9 batch;
        EXPECT_EQ(batch.allocateBuffer(c.vertices, c.kind), c.ok);
        EXPECT_EQ(batch.capacity(), c.capacity);
        auto created = callsNamed("CreateVertexBuffer");
        // A refused request must not reach the device at all: three vertices can't hold a quad of
        // six, and kind 3 doesn't exist.
        if (!c.ok) {
            EXPECT_TRUE(created.empty());
            EXPECT_EQ(batch.deviceBuffer(), nullptr);
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below index created[0].
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0].args[0], c.length);
        EXPECT_EQ(created[0].args[2], c.fvf);
        EXPECT_EQ(created[0].args[3], 0u); // default pool
    }
    ZBatchD3D9 text;
    // The argument counts quads here: 200 * 6 vertices = 1200, in the lit kind.
    ASSERT_TRUE(text.allocate(200));
    EXPECT_EQ(text.capacity(), 1200);
    EXPECT_EQ(text.kind(), ZBatch::kDynamicLit);
}

// A 12-vertex ring: two quads fill it; a third first draws the two with a discarding lock and
// lands at 0..5; the next batch draws from 0 and leaves the ring at 6; a following batch
// locks without overwriting.
TEST_F(ZBatchD3D9Test, RingPositionsAndLocks) {
    ZBatchD3D9 batch;
    ASSERT_TRUE(batch.allocateBuffer(12, ZBatch::kDynamicTransformed));
    Seams9::instance().recorder.setEnabled(true);
    batch.blitRect(0, 0, 4, 4, 0, 0, false, false); // never begun: nothing
    EXPECT_EQ(batch.collected(), 0);
    batch.beginBatch(&picture);
    for (int i = 0; i < 3; ++i)
        batch.blitRect(0, 0, 4, 4, static_cast<float>(10 * i), 0, false, false);
    EXPECT_EQ(batch.ringStart(), 0);
    EXPECT_EQ(batch.collected(), 6);
    batch.endBatch();
    // endBatch draws the six waiting vertices from 0 and moves the start behind them, to 6.
    EXPECT_EQ(batch.ringStart(), 6);
    batch.fillRect(0, 0, 1, 1, 1, 1, 1, 1); // after endBatch: nothing
    EXPECT_EQ(batch.collected(), 0);
    batch.beginBatch(&picture);
    // Placed at x 40, which leaves a gap at 30: the screen check below expects background at (31,
    // 1) and a texel at 1, 11, 21 and 41.
    batch.blitRect(0, 0, 4, 4, 40, 0, false, false);
    batch.endBatch();
    // The six vertices at 6..11 reach the capacity of 12, so the start wraps to 0.
    EXPECT_EQ(batch.ringStart(), 0);

    auto locks = callsNamed("VertexBuffer9::Lock");
    auto draws = callsNamed("DrawPrimitive");
    ASSERT_EQ(locks.size(), 3u);
    ASSERT_EQ(draws.size(), 3u);
    // 0x2000 is the discarding lock and 0x1000 the one that doesn't overwrite. The first two draws
    // both start at 0 and discard; the third starts at 6 and has to keep the vertices before it.
    const uint64_t flags[3] = {0x2000, 0x2000, 0x1000};
    const uint64_t starts[3] = {0, 0, 6};
    // Vertices divided by three: the flush of two quads has 12 / 3 = 4 triangles, each later draw
    // 6 / 3 = 2.
    const uint64_t triangles[3] = {4, 2, 2};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(locks[i].args[2], flags[i]) << i;
        EXPECT_EQ(draws[i].args[1], starts[i]) << i;
        EXPECT_EQ(draws[i].args[2], triangles[i]) << i;
    }
    // All four quads are on the screen.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(host.pixel(10 * i + 1, 1) | 0xFF000000u, i == 3 ? kBackground : texel(1, 1)) << i;

    // The end of a frame restarts the ring.
    batch.beginBatch(&picture);
    batch.blitRect(0, 0, 4, 4, 0, 0, false, false);
    batch.endBatch();
    EXPECT_EQ(batch.ringStart(), 6);
    // The ring is only half used at this point, so the return to 0 comes from the flip and not
    // from a wrap.
    host.flip();
    EXPECT_EQ(batch.ringStart(), 0);
}

TEST_F(ZBatchD3D9Test, QuadsAndTrianglesCoverTheirPixels) {
    // One drawing and its expected frame. The expected function works backwards, from a screen
    // pixel to the texel that must cover it, or to kBackground outside the shape.
    struct Case {
        const char* name;
        int kind;
        ZBatchGeometry::Correction correction;
        std::function<void(ZBatchD3D9&)> draw;
        std::function<uint32_t(int, int)> expected;
    } cases[] = {
        {"blit DYNTL",
         0,
         {},
         [](ZBatchD3D9& b) { b.blitRect(0, 0, 16, 16, 20, 10, false, false); },
         [](int x, int y) {
             int i = x - 20, j = y - 10;
             return i >= 0 && j >= 0 && i < 16 && j < 16 ? texel(i, j) : kBackground;
         }},
        {"blit DYNL flipped",
         1,
         {},
         [](ZBatchD3D9& b) { b.blitRect(0, 0, 16, 16, 20, 10, true, false); },
         [](int x, int y) {
             // The flip mirrors the columns, not the position: the leftmost pixel, i = 0, shows
             // texel column 15.
             int i = x - 20, j = y - 10;
             return i >= 0 && j >= 0 && i < 16 && j < 16 ? texel(15 - i, j) : kBackground;
         }},
        {"zoom 2",
         0,
         {},
         [](ZBatchD3D9& b) { b.blitRectScaled(0, 0, 16, 16, 40, 40, 2, 1, 0, 0); },
         [](int x, int y) {
             // Zoom keeps the middle in place: 40..56 has its middle at 48, and doubled it spans
             // 32..64. Each texel then covers two pixels each way, hence i / 2.
             int i = x - 32, j = y - 32;
             return i >= 0 && j >= 0 && i < 32 && j < 32 ? texel(i / 2, j / 2) : kBackground;
         }},
        {"quarter turn",
         0,
         {},
         [](ZBatchD3D9& b) { b.blitRectFx(0, 0, 16, 16, 20, 10, 90, 1, 1, false, false, 0, 0); },
         [](int x, int y) {
             // The turn is counter-clockwise on the screen: the bottom-left pixel, i = 0 and j =
             // 15, shows texel (0, 0), formerly the top-left.
             int i = x - 20, j = y - 10;
             return i >= 0 && j >= 0 && i < 16 && j < 16 ? texel(15 - j, i) : kBackground;
         }},
        {"4:3 correction",
         0,
         {true, 2, 1, 10.5f, 5},
         [](ZBatchD3D9& b) { b.blitRect(0, 0, 16, 16, 20, 10, false, false); },
         [](int x, int y) {
             // x' = 2 (x - 0.5) + 10.5: the quad spans 49.5..81.5, each texel two pixels wide.
             int i = x - 50, j = y - 15;
             return i >= 0 && j >= 0 && i < 32 && j < 16 ? texel(i / 2, j) : kBackground;
         }},
        {"fill",
         1,
         {},
         [](ZBatchD3D9& b) {
             // The numbers are two corners, not a corner and a size: columns 5..14 and rows 5..9
             // turn red. The second, green fill has to leave them red.
             b.fillRect(5, 5, 15, 10, 1, 0, 0, 1);
             b.fillRect(5, 5, 15, 10, 0, 1, 0, 0); // alpha 0: nothing
         },
         [](int x, int y) { return x >= 5 && x < 15 && y >= 5 && y < 10 ? 0xFFFF0000u : kBackground; }},
        {"arbitrary quad",
         0,
         {},
         [](ZBatchD3D9& b) {
             // Four texture corners come first, then four screen corners in the same order,
             // clockwise from the top left. These values amount to a plain blit at (60, 20).
             b.blitArbitraryQuad(0, 0, 16, 0, 16, 16, 0, 16, 60, 20, 76, 20, 76, 36, 60, 36);
         },
         [](int x, int y) {
             int i = x - 60, j = y - 20;
             return i >= 0 && j >= 0 && i < 16 && j < 16 ? texel(i, j) : kBackground;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.clear(kBackground);
        ZGraphicD3D9::attachHost(&host);
        host.mCorrection = c.correction;
        ZGraphicD3D9::attachHost(&host);
        ZBatchD3D9 batch;
        // Room for ten quads, while a case draws two at most, so no ring restart interferes with
        // the picture.
        ASSERT_TRUE(batch.allocateBuffer(60, c.kind));
        // Untextured vertices still sample the surface at (0, 0): fills use a white picture.
        batch.beginBatch(std::string(c.name) == "fill" ? &white : &picture);
        c.draw(batch);
        batch.endBatch();
        expectFrame(c.expected);
    }
    // Back to no correction, since the triangle checks below use uncorrected screen positions.
    host.mCorrection = {};
    ZGraphicD3D9::attachHost(&host);

    // Screen-space triangles with depth and per-vertex colours only in DYNTL batches.
    host.clear(kBackground);
    picture.setBlitColor(1, 1, 1, 1);
    ZBatchD3D9 lit, transformed;
    ASSERT_TRUE(lit.allocateBuffer(30, ZBatch::kDynamicLit));
    ASSERT_TRUE(transformed.allocateBuffer(30, ZBatch::kDynamicTransformed));
    lit.beginBatch(&picture);
    // A lit batch ignores a triangle with depth, although it is open.
    lit.blitTriangleZ(0, 0, 16, 0, 0, 16, 0, 0, 0, 1, 40, 0, 0, 1, 0, 40, 0, 1);
    EXPECT_EQ(lit.collected(), 0);
    lit.endBatch();
    transformed.beginBatch(&picture);
    // All three corners sample texel (1, 1), so the triangle has one texture colour and its shade
    // depends on the vertex colours.
    transformed.blitTriangleZColored(1, 1, 1, 1, 1, 1, 0, 0, 0.5f, -2, 1, 0, 0, 40, 0, 0.5f, 1, 1, 0, 0, 0,
                                     40, 0.5f, 1, 1, 0, 0);
    ASSERT_EQ(transformed.collected(), 3);
    // The depth of 0.5 comes back as rhw, and x = 0 is stored as -0.5 because of the half-pixel
    // shift.
    EXPECT_FLOAT_EQ(transformed.transformedVertices()[0].rhw, 0.5f);
    EXPECT_FLOAT_EQ(transformed.transformedVertices()[0].x, -0.5f);
    transformed.endBatch();
    // (5, 5) lies inside the triangle, as 5 + 5 < 40. Red keeps the texel's 16, while green and
    // blue are multiplied by zero.
    EXPECT_EQ(host.pixel(5, 5) | 0xFF000000u, 0xFF000000u | (16u << 16)); // texel (1, 1) times red
}

// Colour packing and the blit colour through the vertices of a batch.
TEST_F(ZBatchD3D9Test, VertexColours) {
    ZBatchD3D9 batch;
    ASSERT_TRUE(batch.allocateBuffer(30, ZBatch::kDynamicLit));
    batch.beginBatch(&picture);
    batch.fillRect(0, 0, 1, 1, 1, 0.5f, 0, 1);
    batch.fillRect(0, 0, 1, 1, 0, 0, 0, 0.5f);
    // The picture's own alpha multiplies with the blend argument of the blit below: 0.5 * 0.5 *
    // 255 = 63.75, stored as 63.
    picture.setBlitColor(1, 1, 1, 0.5f);
    batch.blitRectFx(0, 0, 2, 2, 0, 0, 0, 1, 0.5f, false, false, 0, 0);
    batch.blitRectFx(0, 0, 2, 2, 0, 0, 0, 1, 0, false, false, 0, 0); // blend 0: nothing
    // Three quads of six vertices; indices 0, 6 and 12 are therefore the first vertex of each.
    ASSERT_EQ(batch.collected(), 18);
    // Channels are cut off, not rounded: 0.5 * 255 = 127.5 becomes 127, or 0x7F.
    EXPECT_EQ(batch.litVertices()[0].color, 0xFFFF7F00u);
    EXPECT_EQ(batch.litVertices()[6].color >> 24, 127u);
    EXPECT_EQ(batch.litVertices()[12].color >> 24, 63u);
    EXPECT_FLOAT_EQ(batch.litVertices()[0].y, 0.5f); // y stored negated after the half pixel
}

TEST_F(ZBatchD3D9Test, StaticTrianglesAreStoredReversedAndDrawnInWholeTriangles) {
    ZBatchD3D9 batch;
    ASSERT_TRUE(batch.allocateBuffer(30, ZBatch::kStatic3D));
    batch.setVertex(0, 1, 2, 3, 0, 0, 1, 0, 0); // not locked: nothing
    batch.lockStaticBuffer();
    // Runs one past the capacity of 30, so index 30 must be ignored. Each x holds its own index,
    // which shows below where a vertex ended up.
    for (int i = 0; i < 31; ++i)
        batch.setVertex(i, static_cast<float>(i), 0, 0, 0, 0, 1, 0, 0);
    batch.drawStatic(0, 30, &picture); // locked: nothing
    batch.unlockStaticBuffer();
    // Reads the device buffer's bytes directly, so the stored order is checked and not the batch's
    // view of it.
    const auto* stored = reinterpret_cast<const ZBatchD3D9::StaticVertex*>(batch.deviceBuffer()->data());
    // Pairs of given index and stored position. The order turns round within each triangle: index
    // 3 opens the triangle at 3..5 and is stored at 5.
    const int positions[][2] = {{0, 2}, {1, 1}, {2, 0}, {3, 5}, {29, 27}};
    for (const auto& p : positions)
        EXPECT_EQ(stored[p[1]].x, static_cast<float>(p[0])) << p[0];

    Seams9::instance().recorder.setEnabled(true);
    // The range is cut to the buffer: -5 becomes 0 and the count 30, which makes ten triangles.
    batch.drawStatic(-5, 100, &picture);
    // Only vertices 28 and 29 remain, less than a triangle, so no second draw is recorded.
    batch.drawStatic(28, 5, &picture);
    auto draws = callsNamed("DrawPrimitive");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].args[1], 0u);
    EXPECT_EQ(draws[0].args[2], 10u);
}

// Loses the device while a dynamic batch is open and a static one is locked, then checks that both
// get new buffers and report the loss, and that drawing works again.
TEST_F(ZBatchD3D9Test, BuffersAreRefilledAfterAReset) {
    ZBatchD3D9 dynamic, fixed;
    ASSERT_TRUE(dynamic.allocateBuffer(12, ZBatch::kDynamicTransformed));
    ASSERT_TRUE(fixed.allocateBuffer(3, ZBatch::kStatic3D));
    fixed.lockStaticBuffer(); // a reset also ends a lock
    EXPECT_FALSE(dynamic.wasBufferLost());

    host.mDevice->simulateDeviceLoss(1);
    dynamic.beginBatch(&picture);
    dynamic.blitRect(0, 0, 16, 16, 0, 0, false, false);
    host.mLost = true;
    dynamic.endBatch(); // lost: nothing drawn
    EXPECT_EQ(host.pixel(2, 2) | 0xFF000000u, kBackground);
    host.flip();
    host.flip();
    ASSERT_EQ(host.mResets, 1);
    // The report is given once per loss: asking clears it, so the second call returns false. A
    // caller has to refill on the first true.
    EXPECT_TRUE(dynamic.wasBufferLost());
    EXPECT_FALSE(dynamic.wasBufferLost());
    EXPECT_TRUE(fixed.wasBufferLost());
    ASSERT_NE(dynamic.deviceBuffer(), nullptr);
    ASSERT_NE(fixed.deviceBuffer(), nullptr);
    EXPECT_EQ(dynamic.capacity(), 12);

    // Cleared again, so the texel at (2, 2) can only come from the draw below.
    host.clear(kBackground);
    dynamic.beginBatch(&picture);
    dynamic.blitRect(0, 0, 16, 16, 0, 0, false, false);
    dynamic.endBatch();
    EXPECT_EQ(host.pixel(2, 2) | 0xFF000000u, texel(2, 2));

    // A device buffer that cannot be made leaves a batch that never opens.
    Seams9::instance().failVertexBuffers = 1;
    ZBatchD3D9 broken;
    // Returns true although no buffer was made, because the size and kind are valid. Callers
    // notice the failure through a null deviceBuffer and a batch that stays closed after
    // beginBatch.
    EXPECT_TRUE(broken.allocateBuffer(12, ZBatch::kDynamicTransformed));
    EXPECT_EQ(broken.deviceBuffer(), nullptr);
    broken.beginBatch(&picture);
    EXPECT_FALSE(broken.isOpen());
}

} // namespace
