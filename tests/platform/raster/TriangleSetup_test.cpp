// Attribute planes are anchored where both halves of a quad agree, so the rasteriser can
// shade a quad's rows across the shared edge in one pass.
#include "platform/raster/RasterFormat.h"
#include "platform/raster/RasterImage.h"
#include "platform/raster/TriangleSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <random>

namespace {

using namespace Platform::Raster;

// Builds a vertex from a position, one pair of texture coordinates and a packed colour. Colour
// channels stay on the 0 to 255 scale as floats, so 0x80FF0000 gives alpha 128 and red 255. Depth,
// rhw and the second coordinate pair are not touched here, so a test that needs them sets them
// afterwards.
RasterVertex corner(float x, float y, float u, float v, uint32_t argb) {
    RasterVertex r;
    r.x = x;
    r.y = y;
    r.a = static_cast<float>(argb >> 24);
    r.r = static_cast<float>((argb >> 16) & 255);
    r.g = static_cast<float>((argb >> 8) & 255);
    r.b = static_cast<float>(argb & 255);
    r.u[0] = u;
    r.v[0] = v;
    return r;
}

// Compares bit patterns and not values, because == would accept 0.0 against -0.0 and would reject
// two identical NaNs.
bool samePlane(const Plane& p, const Plane& q) {
    return std::bit_cast<uint32_t>(p.a0) == std::bit_cast<uint32_t>(q.a0) &&
           std::bit_cast<uint32_t>(p.ax) == std::bit_cast<uint32_t>(q.ax) &&
           std::bit_cast<uint32_t>(p.ay) == std::bit_cast<uint32_t>(q.ay);
}

TEST(TriangleSetup, HalvesOfAQuadShareTheirPlanes) {
    RasterImage target(kFormatX8R8G8B8, 1024, 768), texture(kFormatA8R8G8B8, 64, 64);
    TextureLevels levels;
    levels.levels[0] = &texture;
    levels.count = 1;
    DrawState st;
    st.target = &target;
    st.scissor = {0, 0, 1024, 768};
    st.textures[0] = &levels;
    PreparedTextures prepared = prepareTextures(st);

    std::mt19937 rng(11);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < 2000; ++i) {
        // Sprites as the engine sends them: any position, a texture sub-rectangle, the
        // corners listed as two triangles of a list or of a strip.
        float l = real(0, 700) - 0.5f, t = real(0, 440) - 0.5f;
        // Each side is at least 2 pixels long, so neither half is degenerate. The largest right
        // edge is 699.5 + 300 = 999.5 and the largest bottom edge 739.5, so the quad ends inside
        // the 1024x768 target.
        float r = l + real(2, 300), b = t + real(2, 300);
        // The pairs are drawn independently, so about half the sprites are mirrored along an axis,
        // with u1 above u2 or v1 above v2.
        float u1 = real(0, 1), v1 = real(0, 1), u2 = real(0, 1), v2 = real(0, 1);
        uint32_t color = static_cast<uint32_t>(rng());
        RasterVertex a = corner(l, t, u1, v1, color), c = corner(r, t, u2, v1, color),
                     d = corner(l, b, u1, v2, color), e = corner(r, b, u2, v2, color);
        // The halves share the edge from c to d. The second half lacks corner a, but its smallest
        // x comes from d and its smallest y from c, so its anchor is still (l, t). The two forms
        // of the second half start at different vertices, which must not alter the result.
        TriangleSetup first = setupTriangle(a, c, d, st, prepared);
        TriangleSetup list = setupTriangle(c, e, d, st, prepared);
        TriangleSetup strip = setupTriangle(d, c, e, st, prepared);
        ASSERT_TRUE(first.valid && list.valid && strip.valid);
        for (const TriangleSetup* other : {&list, &strip}) {
            EXPECT_EQ(first.refX, other->refX);
            EXPECT_EQ(first.refY, other->refY);
            for (int attr : {kAttrR, kAttrG, kAttrB, kAttrA, kAttrU0, kAttrV0})
                ASSERT_TRUE(samePlane(first.planes[attr], other->planes[attr]))
                    << "quad " << i << " attribute " << attr;
        }
    }
}

// The anchor moves off the vertices, but every pixel still gets the vertex values where
// it lies on a vertex, and the planes still interpolate the corners.
TEST(TriangleSetup, PlanesStillPassThroughTheVertices) {
    RasterImage target(kFormatX8R8G8B8, 64, 64);
    DrawState st;
    st.target = &target;
    st.scissor = {0, 0, 64, 64};
    PreparedTextures prepared = prepareTextures(st);
    // The smallest x, 2, belongs to c and the smallest y, 3, to a. The anchor (2, 3) is therefore
    // no vertex at all and lies outside the triangle.
    RasterVertex a = corner(40.0f, 3.0f, 0.25f, 0.5f, 0xFF102030u),
                 b = corner(60.0f, 50.0f, 1.0f, 0.0f, 0x80FF0000u),
                 c = corner(2.0f, 30.0f, -1.0f, 2.0f, 0x00000000u);
    TriangleSetup t = setupTriangle(a, b, c, st, prepared);
    ASSERT_TRUE(t.valid);
    EXPECT_EQ(t.refX, 2.0f);
    EXPECT_EQ(t.refY, 3.0f);
    // Planes take offsets from the anchor, not absolute positions: b is evaluated at fx = 58, fy =
    // 47. The tolerances allow for float rounding, and are wider for channels that run up to 255.
    for (const RasterVertex* v : {&a, &b, &c}) {
        float fx = v->x - t.refX, fy = v->y - t.refY;
        EXPECT_NEAR(t.planes[kAttrU0].at(t.planes[kAttrU0].rowBase(fy), fx), v->u[0], 1e-5);
        EXPECT_NEAR(t.planes[kAttrV0].at(t.planes[kAttrV0].rowBase(fy), fx), v->v[0], 1e-5);
        EXPECT_NEAR(t.planes[kAttrA].at(t.planes[kAttrA].rowBase(fy), fx), v->a, 1e-3);
        EXPECT_NEAR(t.planes[kAttrR].at(t.planes[kAttrR].rowBase(fy), fx), v->r, 1e-3);
    }
}

// The planes worked out one attribute at a time in plain double arithmetic, the way the
// setup defines them: the setup may compute them any faster way, but must come to the same
// bits. Attributes nothing reads are left zero.
void plainPlanes(const RasterVertex& va, const RasterVertex& vb, const RasterVertex& vc, const bool* used,
                 Plane* out) {
    const RasterVertex* v[3] = {&va, &vb, &vc};
    // Snapped positions are integers in 1/256 pixel. They stay within 2^28 either way, so a
    // difference is at most 2^29 and a product at most 2^58, which int64_t holds exactly.
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = snapCoordinate(v[i]->x);
        Y[i] = snapCoordinate(v[i]->y);
    }
    // Twice the signed area, in units of 1/65536 square pixel. The corners (0, 0), (1, 0), (0, 1)
    // give 256 * 256 = 65536. It must not be zero, since it is a divisor below; the caller
    // compares planes only for triangles the setup reports as valid.
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    // Exchanging two vertices makes the area positive. The vertex pointers move with the
    // coordinates, or attributes would be paired with the wrong positions.
    if (area < 0) {
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        std::swap(v[1], v[2]);
        area = -area;
    }
    const int64_t anchorX = std::min({X[0], X[1], X[2]}), anchorY = std::min({Y[0], Y[1], Y[2]});
    double weight[3];
    // The weight of vertex k is the edge function of the opposite side at the anchor, over the
    // area. Weights sum to 1 but may be negative, as the anchor can lie outside: for the triangle
    // of the previous test they are 1566, -1026 and 1786 over 2326.
    for (int k = 0; k < 3; ++k) {
        int i = (k + 1) % 3, j = (i + 1) % 3;
        int64_t edge = (X[j] - X[i]) * (anchorY - Y[i]) - (Y[j] - Y[i]) * (anchorX - X[i]);
        weight[k] = static_cast<double>(edge) / static_cast<double>(area);
    }
    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        // Gradients use the snapped positions, not the original floats. Dividing by 256 is exact
        // in double, so nothing is lost here.
        x[i] = static_cast<double>(X[i]) / 256.0;
        y[i] = static_cast<double>(Y[i]) / 256.0;
    }
    const double x10 = x[1] - x[0], y10 = y[1] - y[0], x20 = x[2] - x[0], y20 = y[2] - y[0];
    // Keep the reciprocal: multiplying by it can round differently from dividing, and the results
    // are compared bit for bit.
    const double invDet = 1.0 / (x10 * y20 - x20 * y10);
    const bool perspective = !(v[0]->rhw == v[1]->rhw && v[1]->rhw == v[2]->rhw);
    for (int attr = 0; attr < kAttrCount; ++attr) {
        out[attr] = Plane();
        if (!used[attr])
            continue;
        double a[3];
        for (int i = 0; i < 3; ++i) {
            const RasterVertex& r = *v[i];
            // The order must match the kAttr constants, since attr indexes this array directly.
            const double all[kAttrCount] = {r.z, r.rhw, r.r, r.g, r.b, r.a, r.u[0], r.v[0], r.u[1], r.v[1]};
            a[i] = all[attr];
            // Under perspective only attribute times rhw is linear across the screen, so colours
            // and texture coordinates are scaled. Depth and rhw come before kAttrR and are already
            // linear.
            if (perspective && attr >= kAttrR)
                a[i] *= static_cast<double>(r.rhw);
        }
        // Solves the two edge equations by Cramer's rule. With edges (4, 0) and (0, 2) and rises
        // of 8 and 6, ax is (8 * 2 - 6 * 0) / 8 = 2 and ay is (4 * 6 - 0 * 8) / 8 = 3. Values are
        // narrowed to float only at the end.
        const double a10 = a[1] - a[0], a20 = a[2] - a[0];
        out[attr].a0 = static_cast<float>(weight[0] * a[0] + weight[1] * a[1] + weight[2] * a[2]);
        out[attr].ax = static_cast<float>((a10 * y20 - a20 * y10) * invDet);
        out[attr].ay = static_cast<float>((x10 * a20 - x20 * a10) * invDet);
    }
}

TEST(TriangleSetup, PlanesAreThoseOfPlainArithmetic) {
    RasterImage target(kFormatX8R8G8B8, 256, 256), depth(kFormatD32, 256, 256),
        texture(kFormatA8R8G8B8, 32, 32);
    TextureLevels levels;
    levels.levels[0] = &texture;
    levels.count = 1;
    struct Case {
        bool depthTest, perspective, secondCoordinates;
    };
    // No option, each option alone, then all together, so a plane filled or skipped by mistake can
    // be traced to one switch.
    const Case cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false},
        {false, false, true},  {true, true, true},
    };
    for (const Case& c : cases) {
        DrawState st;
        st.target = &target;
        st.scissor = {0, 0, 256, 256};
        st.textures[0] = &levels;
        if (c.depthTest) {
            st.depth = &depth;
            st.zEnable = true;
        }
        if (c.secondCoordinates)
            st.textures[1] = &levels;
        PreparedTextures prepared = prepareTextures(st);
        bool used[kAttrCount];
        // Colours and the first texture coordinates are expected in every case; the other planes
        // follow the switches, and must be exactly zero when off.
        for (bool& u : used)
            u = true;
        used[kAttrZ] = c.depthTest;
        used[kAttrQ] = c.perspective;
        used[kAttrU1] = used[kAttrV1] = c.secondCoordinates;

        std::mt19937 rng(23);
        auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        // Positions reach 20 pixels or more past the target on each side, and the random order
        // gives both windings, so the vertex swap is exercised too.
        auto vertex = [&] {
            RasterVertex r = corner(real(-20, 280), real(-20, 280), real(-2, 2), real(-2, 2),
                                    static_cast<uint32_t>(rng()));
            r.z = real(0, 1);
            // The shared value is 0.5 and not 1 so that scaling by rhw without perspective would
            // halve the attributes and show up.
            r.rhw = c.perspective ? real(0.05f, 4) : 0.5f;
            r.u[1] = real(-3, 3);
            r.v[1] = real(-3, 3);
            return r;
        };
        int checked = 0;
        for (int i = 0; i < 400; ++i) {
            RasterVertex a = vertex(), b = vertex(), d = vertex();
            TriangleSetup t = setupTriangle(a, b, d, st, prepared);
            if (!t.valid)
                continue;
            ++checked;
            ASSERT_EQ(t.perspective, c.perspective);
            Plane expected[kAttrCount];
            plainPlanes(a, b, d, used, expected);
            for (int attr = 0; attr < kAttrCount; ++attr)
                ASSERT_TRUE(samePlane(t.planes[attr], expected[attr]))
                    << "case " << c.depthTest << c.perspective << c.secondCoordinates << " triangle " << i
                    << " attribute " << attr;
        }
        EXPECT_GT(checked, 200); // the case was not emptied by invalid triangles
    }
}

TEST(TriangleSetup, CoordinatesSnapToTheNearestSubPixelHalvesUp) {
    struct Case {
        float v;
        int64_t snapped;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The expected values follow floor(v * 256 + 0.5): -1.5 steps become -1, and -100.2 gives
    // -25651.2, hence -25651. Results are limited to 2^20 pixels either way, which is 268435456
    // steps. Infinities land on the limit of their sign and NaN on the lower one.
    for (const Case& c :
         {Case{0.0f, 0}, Case{-0.0f, 0}, Case{1.0f, 256}, Case{-1.0f, -256}, Case{0.5f / 256, 1},
          Case{-0.5f / 256, 0}, Case{1.5f / 256, 2}, Case{-1.5f / 256, -1}, Case{0.49f / 256, 0},
          Case{-0.51f / 256, -1}, Case{100.25f, 25664}, Case{-100.2f, -25651}, Case{1048576.0f, 268435456},
          Case{2e9f, 268435456}, Case{-2e9f, -268435456}, Case{inf, 268435456}, Case{-inf, -268435456},
          Case{nan, -268435456}}) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(snapCoordinate(c.v), c.snapped);
    }
}

} // namespace
