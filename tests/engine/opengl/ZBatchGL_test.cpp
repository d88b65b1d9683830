// OpenGL batches on a real OpenGL context: buffer kinds, where the vertices go (y turned
// bottom-up), how quads and triangles take turns, and the static buffer with and without a
// vertex-buffer object.
#include "engine/batch/ZBatchGL.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/graphic/ZGraphicGL.h"
#include "engine/image/ZImage.h"
#include "platform/gl/GlSeams.h"
#include "support/GLTestWindow.h"

namespace {

using testsupport::GLTestWindow;

constexpr uint32_t kBlack = 0xFF000000u;

class ZBatchGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (w.unavailable())
            GTEST_SKIP() << "no OpenGL here: " << w.why();
        ASSERT_TRUE(w.ok());
        w.clear(0, 0, 0);
        const uint32_t white = 0xFFFFFFFFu;
        ASSERT_TRUE(picture.makePictureFromArray(&white, 1, 1, true, true, false, nullptr));
    }
    GLTestWindow w{1024, 768};
    ZGraphicGL picture;
};

TEST_F(ZBatchGLTest, KindsAndCapacities) {
    ZBatchGL batch;
    ASSERT_TRUE(batch.allocate(200));
    EXPECT_EQ(batch.capacity(), 1200);
    EXPECT_FALSE(batch.allocateBuffer(12, 3));
    EXPECT_EQ(batch.capacity(), 1200) << "another kind keeps the old buffer";
    ASSERT_TRUE(batch.allocateBuffer(30, ZBatch::kStatic3D));
    EXPECT_NE(batch.bufferObject(), 0u);
    EXPECT_FALSE(batch.wasBufferLost());
    batch.freeBuffer();
    EXPECT_EQ(batch.bufferObject(), 0u);
    // Without buffer objects the static batch stays in system memory.
    batch.beginBatch(&picture);
    EXPECT_FALSE(batch.isOpen()) << "no arrays, no batch";
}

TEST_F(ZBatchGLTest, VerticesAreTurnedBottomUp) {
    ZBatchGL batch;
    ASSERT_TRUE(batch.allocateBuffer(60, ZBatch::kDynamicTransformed));
    batch.fillRect(0, 0, 1, 1, 1, 1, 1, 1); // not begun: nothing
    EXPECT_EQ(batch.quadVertices(), 0);
    batch.beginBatch(&picture);
    // A 10 x 10 source at (100, 100) under a game height of 768.
    batch.blitRect(0, 0, 10, 10, 100, 100, false, false);
    ASSERT_EQ(batch.quadVertices(), 4);
    const float expected[8] = {100, 668, 110, 668, 110, 658, 100, 658};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(batch.positions()[i], expected[i]) << i;
    // Texture coordinates are source pixels over the divisors (1 x 1 texture).
    EXPECT_FLOAT_EQ(batch.textureCoordinates()[2], 10.0f);
    // Zero alpha still adds a quad; its colour is as given.
    batch.fillRect(0, 0, 5, 5, 1, 0.5f, 0, 0);
    EXPECT_EQ(batch.quadVertices(), 8);
    EXPECT_FLOAT_EQ(batch.colors()[4 * 4 + 1], 0.5f);
    EXPECT_FLOAT_EQ(batch.colors()[4 * 4 + 3], 0.0f);
    batch.endBatch();

    // A Z triangle is homogeneous: (x |w|, (H - y) |w|, (1 - z) |w|, |w|).
    batch.beginBatch(&picture);
    batch.blitTriangleZ(0, 0, 1, 0, 0, 1, 10, 20, 0.25f, -2, 30, 20, 0.25f, -2, 10, 40, 0.25f, -2);
    ASSERT_EQ(batch.triangleVertices(), 3);
    EXPECT_FLOAT_EQ(batch.positions()[0], 20);
    EXPECT_FLOAT_EQ(batch.positions()[1], 2 * (768 - 20));
    EXPECT_FLOAT_EQ(batch.positions()[2], 1.5f);
    EXPECT_FLOAT_EQ(batch.positions()[3], 2);
    batch.endBatch();
}

TEST_F(ZBatchGLTest, QuadsAndTrianglesTakeTurnsAndFullBatchesAreDrawn) {
    ZBatchGL batch;
    ASSERT_TRUE(batch.allocateBuffer(8, ZBatch::kDynamicLit));
    batch.beginBatch(&picture);
    batch.fillTriangle(10, 10, 30, 10, 10, 30, 1, 0, 0, 1);
    batch.fillTriangle(40, 10, 60, 10, 40, 30, 1, 0, 0, 1);
    EXPECT_EQ(batch.triangleVertices(), 6);
    EXPECT_EQ(w.pixel(12, 12), kBlack);
    // A quad after the triangles draws them first.
    batch.fillRect(70, 10, 80, 20, 0, 1, 0, 1);
    EXPECT_EQ(batch.triangleVertices(), 0);
    EXPECT_EQ(batch.quadVertices(), 4);
    EXPECT_EQ(w.pixel(12, 12), 0xFFFF0000u);
    EXPECT_EQ(w.pixel(42, 12), 0xFFFF0000u);
    // Two quads fill the eight vertices; a third draws them and starts again.
    batch.fillRect(90, 10, 100, 20, 0, 1, 0, 1);
    EXPECT_EQ(w.pixel(75, 15), kBlack);
    batch.fillRect(110, 10, 120, 20, 0, 0, 1, 1);
    EXPECT_EQ(batch.quadVertices(), 4);
    EXPECT_EQ(w.pixel(75, 15), 0xFF00FF00u);
    EXPECT_EQ(w.pixel(95, 15), 0xFF00FF00u);
    EXPECT_EQ(w.pixel(115, 15), kBlack);
    batch.endBatch();
    EXPECT_EQ(w.pixel(115, 15), 0xFF0000FFu);
    EXPECT_FALSE(batch.isOpen());
    batch.endBatch(); // nothing collected, nothing open: nothing happens
}

TEST_F(ZBatchGLTest, BlitColourAndBlendReachTheVertices) {
    ZBatchGL batch;
    ASSERT_TRUE(batch.allocateBuffer(30, ZBatch::kDynamicLit));
    picture.setBlitColor(1, 0.5f, 0.25f, 0.8f);
    batch.beginBatch(&picture);
    batch.blitRectFx(0, 0, 1, 1, 0, 0, 0, 1, 0.5f, false, false, 0, 0);
    batch.blitRectFx(0, 0, 1, 1, 0, 0, 0, 1, 0, false, false, 0, 0); // blend 0: nothing
    batch.blitRectScaled(0, 0, 1, 1, 0, 0, 0, 1, 0, 0);              // zoom 0: nothing
    ASSERT_EQ(batch.quadVertices(), 4);
    EXPECT_FLOAT_EQ(batch.colors()[1], 0.5f);
    EXPECT_FLOAT_EQ(batch.colors()[3], 0.4f);
    picture.setBlitColor(1, 1, 1, 1);
    batch.blitRectFx(0, 0, 1, 1, 0, 0, 0, 1, 0.25f, false, false, 0, 0);
    EXPECT_FLOAT_EQ(batch.colors()[4 * 4 + 0], 1.0f);
    EXPECT_FLOAT_EQ(batch.colors()[4 * 4 + 3], 0.25f);
    // Zoom 2 about the middle: a 10 x 10 source at (100, 100) spans 95..115.
    batch.blitRectScaled(0, 0, 10, 10, 100, 100, 2, 1, 0, 0);
    EXPECT_FLOAT_EQ(batch.positions()[8 * 2], 95);
    EXPECT_FLOAT_EQ(batch.positions()[8 * 2 + 2], 115);
    EXPECT_FLOAT_EQ(batch.positions()[8 * 2 + 1], 768 - 95);
    batch.endBatch();
}

// The static triangles drawn from the buffer object and from system memory give the same
// picture; a range running off the buffer is drawn as far as it reaches. A locked buffer is
// drawn too, from what it holds at that moment.
TEST(ZBatchGLStatic, BufferObjectAndSystemMemoryDrawAlike) {
    std::vector<uint32_t> frames[2];
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            Platform::GL::Seams::hideExtension("GL_ARB_vertex_buffer_object");
        GLTestWindow w(64, 64);
        RAVEN_REQUIRE_GL(w);
        ASSERT_EQ(w->hasVertexBuffers(), pass == 0);
        w.clear(0, 0, 0);
        const uint32_t white = 0xFFFFFFFFu;
        ZGraphicGL picture;
        ASSERT_TRUE(picture.makePictureFromArray(&white, 1, 1, true, true, false, nullptr));
        ZBatchGL batch;
        ASSERT_TRUE(batch.allocateBuffer(6, ZBatch::kStatic3D));
        EXPECT_EQ(batch.bufferObject() != 0, pass == 0);
        batch.lockStaticBuffer();
        // Two triangles in the projection of the screen: x right, y up, 0 to 64.
        const float v[6][2] = {{2, 2}, {30, 2}, {2, 30}, {34, 34}, {62, 34}, {34, 62}};
        for (int i = 0; i < 6; ++i)
            batch.setVertex(i, v[i][0], v[i][1], 0, 0, 0, 1, 0, 0);
        batch.setVertex(6, 0, 0, 0, 0, 0, 1, 0, 0); // past the end: nothing
        // Drawn while locked, from what the buffer holds now: the system-memory copy as
        // written, the buffer object nothing before its first unlock.
        batch.drawStatic(0, 6, &picture);
        EXPECT_EQ(w.pixel(5, 60), pass == 0 ? kBlack : 0xFFFFFFFFu);
        w.clear(0, 0, 0);
        batch.unlockStaticBuffer();
        batch.drawStatic(-5, 100, &picture);
        batch.drawStatic(6, 3, &picture); // starts past the end: nothing
        const auto pixels = w.picture();
        frames[pass].assign(pixels.get(), pixels.get() + 64 * 64);
        EXPECT_EQ(w.pixel(5, 60), 0xFFFFFFFFu);  // first triangle (y up: near the bottom)
        EXPECT_EQ(w.pixel(36, 28), 0xFFFFFFFFu); // second
        EXPECT_EQ(w.pixel(60, 60), kBlack);
        // Quads drawn after the static triangles use the shared arrays again.
        ZGraphicGL pen;
        pen.drawRect(50, 50, 60, 60, 1, 0, 0, 1);
        EXPECT_EQ(w.pixel(55, 55), 0xFFFF0000u);

        // Locked again and the first triangle moved to the top left: the system-memory copy
        // draws it there at once, the buffer object where it was at the last unlock.
        w.clear(0, 0, 0);
        batch.lockStaticBuffer();
        const float moved[3][2] = {{2, 34}, {30, 34}, {2, 62}};
        for (int i = 0; i < 3; ++i)
            batch.setVertex(i, moved[i][0], moved[i][1], 0, 0, 0, 1, 0, 0);
        batch.drawStatic(0, 3, &picture);
        EXPECT_EQ(w.pixel(5, 28), pass == 0 ? kBlack : 0xFFFFFFFFu) << "the new place (y up: near the top)";
        EXPECT_EQ(w.pixel(5, 60), pass == 0 ? 0xFFFFFFFFu : kBlack) << "the place at the last unlock";
    }
    EXPECT_EQ(frames[0], frames[1]);
}

} // namespace
