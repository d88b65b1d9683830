// Vertex reading, viewport mapping and primitive assembly of the shared vertex stage.
#include "platform/raster/VertexProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace Platform::Raster;

TEST(VertexProcessor, LayoutsOfTheEngineVertexFormats) {
    // Offsets and strides are in bytes, and -1 marks an absent element. 0x142 is a 12-byte
    // position, a 4-byte colour and 8 bytes of texture coordinates, 24 in all; 0x144 has a 16-byte
    // position with rhw. 0x040 has a colour but no position, so it is invalid.
    struct Case {
        uint32_t fvf;
        bool valid, pretransformed;
        int stride, normal, diffuse, texCount, tex0;
    } cases[] = {
        {0x142, true, false, 24, -1, 12, 1, 16}, {0x242, true, false, 32, -1, 12, 2, 16},
        {0x144, true, true, 28, -1, 16, 1, 20},  {0x112, true, false, 32, 12, -1, 1, 24},
        {0x040, false, false, 0, -1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        FvfLayout l = fvfLayout(c.fvf);
        EXPECT_EQ(l.valid, c.valid) << std::hex << c.fvf;
        if (!c.valid)
            continue;
        EXPECT_EQ(l.pretransformed, c.pretransformed) << std::hex << c.fvf;
        EXPECT_EQ(l.stride, c.stride) << std::hex << c.fvf;
        EXPECT_EQ(l.normal, c.normal) << std::hex << c.fvf;
        EXPECT_EQ(l.diffuse, c.diffuse) << std::hex << c.fvf;
        EXPECT_EQ(l.texCount, c.texCount) << std::hex << c.fvf;
        EXPECT_EQ(l.tex[0], c.tex0) << std::hex << c.fvf;
    }
    // The second coordinate pair follows the first: 16 + 8 = 24.
    EXPECT_EQ(fvfLayout(0x242).tex[1], 24);
}

TEST(VertexProcessor, VertexCountsPerPrimitiveType) {
    // Lists need whole sets of vertices, while strips and fans reuse earlier ones: 3 fan triangles
    // take 3 + 2 = 5. An unknown type such as 9 yields 0 vertices.
    struct Case {
        int type;
        size_t primitives, vertices;
    } cases[] = {{kPointList, 5, 5},     {kLineList, 3, 6},    {kLineStrip, 3, 4},    {kTriangleList, 2, 6},
                 {kTriangleStrip, 2, 4}, {kTriangleFan, 3, 5}, {kTriangleList, 0, 0}, {9, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(vertexCountFor(c.type, c.primitives), c.vertices) << c.type;
}

// Matches the byte layout of format 0x142, with the colour at 12 and a size of 24, because the
// tests pass arrays of it as raw bytes. Reordering members would break them.
struct Xyz {
    float x, y, z;
    uint32_t color;
    float u, v;
};

// Clip space (-1, 1) is the viewport's top-left corner, (1, -1) its bottom-right.
TEST(VertexProcessor, ClipSpaceMapsOntoTheViewport) {
    TransformState st;
    // Origin (10, 20), size 100 by 50, depth range 0.25 to 0.75. Clip x of 1 maps to 10 + 100 =
    // 110, clip y of -1 to 20 + 50 = 70 because y is flipped, and depth 1 to 0.75.
    st.viewport = {10, 20, 100, 50, 0.25f, 0.75f};
    // Culling is off so that the winding of the test triangle cannot empty the output.
    st.cullMode = kCullNone;
    Xyz tri[3] = {
        {-1, 1, 0, 0x80FF0000u, 0.5f, 0.25f}, {1, 1, 1, 0xFF00FF00u, 0, 0}, {1, -1, 0.5f, 0xFF0000FFu, 0, 0}};
    AssembledPrimitives out;
    assemblePrimitives(st, fvfLayout(0x142), reinterpret_cast<const uint8_t*>(tri), sizeof(Xyz),
                       kTriangleList, 1, out);
    ASSERT_EQ(out.triangles.size(), 3u);
    EXPECT_FLOAT_EQ(out.triangles[0].x, 10);
    EXPECT_FLOAT_EQ(out.triangles[0].y, 20);
    EXPECT_FLOAT_EQ(out.triangles[0].z, 0.25f);
    EXPECT_FLOAT_EQ(out.triangles[0].a, 128);
    EXPECT_FLOAT_EQ(out.triangles[0].r, 255);
    EXPECT_FLOAT_EQ(out.triangles[0].u[0], 0.5f);
    EXPECT_FLOAT_EQ(out.triangles[2].x, 110);
    EXPECT_FLOAT_EQ(out.triangles[2].y, 70);
    EXPECT_FLOAT_EQ(out.triangles[1].z, 0.75f);
}

// Strips alternate their vertex order, so culling treats every triangle of a strip alike.
TEST(VertexProcessor, StripTrianglesKeepOneWinding) {
    // Format 0x144 as raw bytes: already in screen space, so the positions need no viewport
    // mapping.
    struct TlVertex {
        float x, y, z, rhw;
        uint32_t color;
        float u, v;
    } strip[4] = {
        {0, 0, 0, 1, 0, 0, 0}, {10, 0, 0, 1, 0, 0, 0}, {0, 10, 0, 1, 0, 0, 0}, {10, 10, 0, 1, 0, 0, 0}};
    for (int cull : {kCullNone, kCullClockwise, kCullCounterClockwise}) {
        TransformState st;
        st.cullMode = cull;
        AssembledPrimitives out;
        assemblePrimitives(st, fvfLayout(0x144), reinterpret_cast<const uint8_t*>(strip), sizeof(TlVertex),
                           kTriangleStrip, 2, out);
        // Taken in plain order, the second triangle (10, 0), (0, 10), (10, 10) would wind opposite
        // to the first, and either culling mode would leave 3 vertices. With the order alternated
        // both wind clockwise, so one mode removes both and the others keep all 6.
        EXPECT_EQ(out.triangles.size(), cull == kCullClockwise ? 0u : 6u) << cull;
    }
}

// Vertices with impossible numbers are dropped instead of reaching the rasteriser.
TEST(VertexProcessor, NonFiniteAndBehindTheCameraVerticesAreDropped) {
    TransformState st;
    st.cullMode = kCullNone;
    st.viewport = {0, 0, 64, 64, 0, 1};
    float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN coordinate is enough to discard the whole triangle, even though the other two
    // vertices are finite.
    Xyz bad[3] = {{nan, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}};
    AssembledPrimitives out;
    assemblePrimitives(st, fvfLayout(0x142), reinterpret_cast<const uint8_t*>(bad), sizeof(Xyz),
                       kTriangleList, 1, out);
    EXPECT_TRUE(out.triangles.empty());
    // Every depth is below 0, the near limit of clip space, so no part of the triangle remains.
    Xyz behind[3] = {{0, 0, -1, 0, 0, 0}, {1, 0, -2, 0, 0, 0}, {0, 1, -3, 0, 0, 0}};
    assemblePrimitives(st, fvfLayout(0x142), reinterpret_cast<const uint8_t*>(behind), sizeof(Xyz),
                       kTriangleList, 1, out);
    EXPECT_TRUE(out.triangles.empty());
    // These coordinates are finite, so a NaN or infinity check on the input does not catch them.
    // The triangle may be dropped or cut down, but whatever comes out must lie within 16384 pixels
    // of the origin on both axes.
    Xyz huge[3] = {
        {-1e30f, -1e30f, 0.5f, 0, 0, 0}, {1e30f, -1e30f, 0.5f, 0, 0, 0}, {0, 1e30f, 0.5f, 0, 0, 0}};
    assemblePrimitives(st, fvfLayout(0x142), reinterpret_cast<const uint8_t*>(huge), sizeof(Xyz),
                       kTriangleList, 1, out);
    for (const RasterVertex& v : out.triangles) {
        EXPECT_LE(std::fabs(v.x), 16384.0f);
        EXPECT_LE(std::fabs(v.y), 16384.0f);
    }
}

} // namespace
