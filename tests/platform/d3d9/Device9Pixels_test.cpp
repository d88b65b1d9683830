// Pixel tests of the software device: what each draw puts into a small back buffer.
#include "DeviceFixture.h"

#include "platform/raster/RasterFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace TestD3D9 {
namespace {

// Checks the colours that single draws and clears leave in a small back buffer, covering edge
// rules, filtering, blending, texture stages, formats, depth and clipping. A test builds a
// DeviceFixture, sets states, draws and then reads pixels as packed ARGB values. Quads go in as
// finished screen coordinates through quadTl, or through an orthographic view with blitL. Where
// the result is exact the pixels are compared for equality, and where filtering or blending rounds
// a small tolerance per channel is allowed. The clear comes before a viewport is set if the whole
// target has to be filled, because clearing is limited to the viewport.
uint32_t channel(uint32_t c, int shift) {
    return (c >> shift) & 255;
}

// Compares the four channels one by one, alpha included. They are turned into signed numbers
// first, since an unsigned 0x7F - 0x80 would wrap to a huge difference instead of 1.
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int s = 0; s < 32; s += 8)
        if (std::abs(static_cast<int>(channel(a, s)) - static_cast<int>(channel(b, s))) > tolerance)
            return false;
    return true;
}

// Gives each texel of a 64 x 64 texture its own colour, so a pixel reveals which texel it took.
// Texel (10, 20) becomes 0xFF285055. Coordinates must stay below 64, or the factor of 4 would
// carry into the next channel.
uint32_t texelColor(uint32_t x, uint32_t y) {
    return 0xFF000000u | (x * 4) << 16 | (y * 4) << 8 | 0x55;
}

// A 64 x 64 blit at (10, 20) with the engine's half-pixel shift covers exactly 10..73 x
// 20..83 and shows texel (x - 10, y - 20) at each pixel, with either filter.
TEST(Device9Pixels, EngineBlitCoversExactRectangleWithTexelCentresOnPixelCentres) {
    for (uint32_t filter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
        SCOPED_TRACE(filter);
        DeviceFixture f({128, 128});
        std::vector<uint32_t> texels(64 * 64);
        for (uint32_t y = 0; y < 64; ++y)
            for (uint32_t x = 0; x < 64; ++x)
                texels[y * 64 + x] = texelColor(x, y);
        Texture9* tex = f.makeTexture(64, 64, texels);
        f.clear(0xFF000000u);
        f.setOrthoView(128, 128);
        f.device->SetTexture(0, tex);
        f.device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        f.device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        // Source and target are both 64 x 64, one texel per pixel. Neighbouring texels differ by 4
        // in red or green, so being half a texel off would shift linear results by 2 and fail the
        // exact comparison.
        ASSERT_EQ(f.blitL(0, 0, 64, 64, 10, 20, 64, 64), D3D_OK);
        int wrong = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                bool inside = x >= 10 && x <= 73 && y >= 20 && y <= 83;
                uint32_t expected = inside ? texelColor(x - 10, y - 20) : 0xFF000000u;
                // Counts all wrong pixels but describes only the first five, which keeps the
                // output readable when the whole rectangle is off.
                if (f.pixel(x, y) != expected && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << f.pixel(x, y);
            }
        EXPECT_EQ(wrong, 0);
        tex->Release();
    }
}

// Pixel centres on a left or top edge belong to the shape, on a right or bottom edge not;
// the shared diagonal of a quad is drawn once.
TEST(Device9Pixels, TopLeftFillRuleCoversEachPixelOnce) {
    // Pixel centres lie on whole coordinates. From 10 to 20 the centre at 10 counts and the one at
    // 20 does not, giving 10 to 19. From 10.25 to 12.75 only the centres 11 and 12 lie inside.
    struct Case {
        float x1, y1, x2, y2;
        int px1, py1, px2, py2; // expected covered pixels, inclusive
    } cases[] = {
        {10, 10, 20, 20, 10, 10, 19, 19},
        {9.5f, 9.5f, 19.5f, 19.5f, 10, 10, 19, 19},
        {10.25f, 10.75f, 12.75f, 12.25f, 11, 11, 12, 12},
        {0, 0, 64, 64, 0, 0, 63, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x1);
        DeviceFixture f;
        f.clear(0xFF000000u);
        // Adding source and target makes double coverage visible: a pixel on the diagonal drawn
        // twice would hold 0x80 per channel instead of 0x40, and a gap would stay black.
        f.device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        f.device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
        f.device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
        ASSERT_EQ(f.quadTl(c.x1, c.y1, c.x2, c.y2, 0xFF404040u), D3D_OK);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                bool inside = x >= c.px1 && x <= c.px2 && y >= c.py1 && y <= c.py2;
                ASSERT_EQ(f.pixel(x, y), inside ? 0xFF404040u : 0xFF000000u) << x << "," << y;
            }
    }
}

// Two texels, black and white, are stretched over four pixels. The pixel centres fall at 0.25,
// 0.75, 1.25 and 1.75 in texel units, with the texel centres at 0.5 and 1.5. Linear filtering
// therefore gives white a share of 0, 1/4, 3/4 and 1, which is 0, 64, 191 and 255.
TEST(Device9Pixels, PointAndLinearFilteringOfAStretchedTexture) {
    struct Case {
        uint32_t filter;
        uint32_t expected[4];
    } cases[] = {
        {D3DTEXF_POINT, {0, 0, 255, 255}},
        {D3DTEXF_LINEAR, {0, 64, 191, 255}},
    };
    for (const Case& c : cases) {
        DeviceFixture f;
        Texture9* tex = f.makeTexture(2, 1, {0xFF000000u, 0xFFFFFFFFu});
        f.device->SetTexture(0, tex);
        f.device->SetSamplerState(0, D3DSAMP_MAGFILTER, c.filter);
        f.device->SetSamplerState(0, D3DSAMP_MINFILTER, c.filter);
        // Clamping matters at the ends. With wrapping, the first pixel would mix in a quarter of
        // the white texel from the other side.
        f.device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        f.device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        // Shifted by half a pixel, so the quad spans four whole pixels and its edges do not run
        // through pixel centres.
        f.quadTl(-0.5f, -0.5f, 3.5f, 0.5f, 0xFFFFFFFFu);
        for (int x = 0; x < 4; ++x)
            EXPECT_NEAR(static_cast<int>(f.pixel(x, 0) & 255), static_cast<int>(c.expected[x]), 1)
                << "filter " << c.filter << " pixel " << x;
        tex->Release();
    }
}

// A texture one texel wide or high stretched over a rectangle (a panel's middle line) fills
// it: along the one-texel side every pixel takes that texel, with either filter, address mode
// and the blending the engine uses.
TEST(Device9Pixels, OneTexelWideOrHighTexturesFillAStretchedRectangle) {
    struct Size {
        uint32_t w, h;
    } sizes[] = {{1, 1}, {1, 4}, {4, 1}};
    const int kScale[2] = {10, 5}; // 40 x 20 pixels from a 4-texel side, more from a 1-texel side
    for (const Size& size : sizes)
        for (uint32_t filter : {D3DTEXF_POINT, D3DTEXF_LINEAR})
            for (uint32_t address : {D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP})
                for (bool blend : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << size.w << "x" << size.h << " filter " << filter
                                                      << " address " << address << " blend " << blend);
                    DeviceFixture f({64, 64});
                    // Point sampling shows which texel each pixel takes; filtering a texture of
                    // one colour shows that no texel outside it is read.
                    std::vector<uint32_t> texels(size.w * size.h);
                    // For point sampling red grows by 0x30 per texel, from 0x20 to at most 0xB0
                    // for the fourth, so the channel cannot overflow.
                    for (uint32_t i = 0; i < texels.size(); ++i)
                        texels[i] = filter == D3DTEXF_POINT ? 0xFF203040u + i * 0x00300000u : 0xFF6080A0u;
                    Texture9* tex = f.makeTexture(size.w, size.h, texels);
                    f.clear(0xFF000000u);
                    f.device->SetTexture(0, tex);
                    f.device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
                    f.device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
                    f.device->SetSamplerState(0, D3DSAMP_ADDRESSU, address);
                    f.device->SetSamplerState(0, D3DSAMP_ADDRESSV, address);
                    // Texels and vertex colour are opaque, so source-alpha blending gives the
                    // source unchanged and the same expectation holds with blending on or off.
                    f.device->SetRenderState(D3DRS_ALPHABLENDENABLE, blend ? 1 : 0);
                    f.device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
                    f.device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
                    // A side of one texel is stretched to the full 40 or 20 pixels, and a side of
                    // four by 10 or 5. All three sizes thus cover the same 40 x 20 rectangle.
                    const int sx = size.w == 1 ? 40 : kScale[0], sy = size.h == 1 ? 20 : kScale[1];
                    const int w = static_cast<int>(size.w) * sx, h = static_cast<int>(size.h) * sy;
                    ASSERT_EQ(f.quadTl(3.5f, 5.5f, 3.5f + static_cast<float>(w), 5.5f + static_cast<float>(h),
                                       0xFFFFFFFFu),
                              D3D_OK);
                    int wrong = 0;
                    for (int y = 0; y < 64; ++y)
                        for (int x = 0; x < 64; ++x) {
                            // The rectangle starts at (3.5, 5.5), so its first covered centres are
                            // 4 and 6, and i and j count from there.
                            const int i = x - 4, j = y - 6;
                            const bool inside = i >= 0 && j >= 0 && i < w && j < h;
                            // Integer division finds the texel: with a scale of 10, pixel 25 of
                            // the row takes texel 2. Along a one-texel side the result is always
                            // 0.
                            const uint32_t expected = inside ? texels[static_cast<size_t>(j / sy) * size.w +
                                                                      static_cast<size_t>(i / sx)]
                                                             : 0xFF000000u;
                            if (f.pixel(x, y) != expected && wrong++ < 3)
                                ADD_FAILURE()
                                    << "pixel " << x << "," << y << " is " << std::hex << f.pixel(x, y);
                        }
                    EXPECT_EQ(wrong, 0);
                    tex->Release();
                }
}

// Twelve pixels show u from -1 to 2 on a texture four texels wide, one texel per pixel. The first
// and last four pixels lie outside the texture, and the middle four must read ABCD in all modes.
TEST(Device9Pixels, AddressModesRepeatMirrorOrClampTheTexture) {
    struct Case {
        uint32_t mode;
        const char* expected; // texel letter per pixel for u from -1 to 2
    } cases[] = {
        {D3DTADDRESS_WRAP, "ABCDABCDABCD"},
        {D3DTADDRESS_MIRROR, "DCBAABCDDCBA"},
        {D3DTADDRESS_CLAMP, "AAAAABCDDDDD"},
    };
    for (const Case& c : cases) {
        DeviceFixture f;
        Texture9* tex = f.makeTexture(4, 1, {0xFF0A0000u, 0xFF140000u, 0xFF1E0000u, 0xFF280000u});
        f.device->SetTexture(0, tex);
        f.device->SetSamplerState(0, D3DSAMP_ADDRESSU, c.mode);
        f.device->SetSamplerState(0, D3DSAMP_ADDRESSV, c.mode);
        f.quadTl(-0.5f, -0.5f, 11.5f, 0.5f, 0xFFFFFFFFu, -1, 0, 2, 1);
        std::string got;
        // The red values are 10, 20, 30 and 40, so dividing by 10 and subtracting 1 gives the
        // letters A to D. A failure then prints as a readable pattern.
        for (int x = 0; x < 12; ++x)
            got += static_cast<char>('A' + (channel(f.pixel(x, 0), 16) / 10 - 1));
        EXPECT_EQ(got, c.expected) << "mode " << c.mode;
        tex->Release();
    }
}

// The expected weight for one channel. The arrays hold red, green, blue and alpha as 0 to 1, in
// that order, so index 3 is the alpha, and the colour factors use it as well when ch is 3.
float factorValue(uint32_t factor, const float* s, const float* d, int ch) {
    switch (factor) {
    case D3DBLEND_ZERO:
        return 0;
    case D3DBLEND_ONE:
        return 1;
    case D3DBLEND_SRCCOLOR:
        return s[ch];
    case D3DBLEND_INVSRCCOLOR:
        return 1 - s[ch];
    case D3DBLEND_SRCALPHA:
        return s[3];
    case D3DBLEND_INVSRCALPHA:
        return 1 - s[3];
    case D3DBLEND_DESTALPHA:
        return d[3];
    case D3DBLEND_INVDESTALPHA:
        return 1 - d[3];
    case D3DBLEND_DESTCOLOR:
        return d[ch];
    case D3DBLEND_INVDESTCOLOR:
        return 1 - d[ch];
    default:
        // Of the factors in the tested range only D3DBLEND_SRCALPHASAT gets here. Its weight for
        // alpha is 1, and for colour the smaller of source alpha and inverse target alpha.
        return ch == 3 ? 1 : std::min(s[3], 1 - d[3]);
    }
}

// Every pair of blend factors against the textbook formula, on a target with alpha.
TEST(Device9Pixels, BlendFactorPairsMatchTheBlendEquation) {
    // All eight channel values differ from 0 and 255, so no factor is hidden by a weight of
    // exactly nothing or one in the inputs.
    const uint32_t src = 0x80C86432u, dst = 0x40204060u;
    float s[4] = {0xC8 / 255.f, 0x64 / 255.f, 0x32 / 255.f, 0x80 / 255.f};
    float d[4] = {0x20 / 255.f, 0x40 / 255.f, 0x60 / 255.f, 0x40 / 255.f};
    // The target must store alpha, since the destination-alpha factors read it back. On a format
    // without alpha it would count as opaque.
    DeviceFixture f({16, 16, D3DFMT_A8R8G8B8});
    f.device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    // The factors are consecutive numbers, so the two loops run through 11 x 11 = 121 pairs.
    for (uint32_t sf = D3DBLEND_ZERO; sf <= D3DBLEND_SRCALPHASAT; ++sf)
        for (uint32_t df = D3DBLEND_ZERO; df <= D3DBLEND_SRCALPHASAT; ++df) {
            // Blending reads the target, so the starting colour has to be put back before each
            // pair.
            f.clear(dst);
            f.device->SetRenderState(D3DRS_SRCBLEND, sf);
            f.device->SetRenderState(D3DRS_DESTBLEND, df);
            f.quadTl(0, 0, 4, 4, src);
            uint32_t expected = 0;
            const int shifts[4] = {16, 8, 0, 24};
            for (int ch = 0; ch < 4; ++ch) {
                // Source and target are weighted separately and added. With both factors
                // D3DBLEND_ONE red becomes 200 + 32 = 232. With source alpha and its inverse it is
                // 200 x 0.502 + 32 x 0.498, about 116.
                float v = s[ch] * factorValue(sf, s, d, ch) + d[ch] * factorValue(df, s, d, ch);
                expected |= static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)) << shifts[ch];
            }
            // A tolerance of 2 lets the device round between its steps, while the formula here
            // rounds only once at the end.
            EXPECT_TRUE(near(f.pixel(1, 1), expected, 2))
                << "factors " << sf << "/" << df << " got " << std::hex << f.pixel(1, 1) << " want "
                << expected;
        }
}

// Blending off writes the source as it is, whatever the factors say.
TEST(Device9Pixels, BlendingOffIgnoresFactors) {
    DeviceFixture f({16, 16, D3DFMT_A8R8G8B8});
    f.clear(0xFF102030u);
    // If these factors were applied, the source would be dropped and the cleared colour would
    // remain. Blending is never enabled here, so the test relies on it being off by default.
    f.device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    f.device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    f.quadTl(0, 0, 4, 4, 0x40A0B0C0u);
    EXPECT_EQ(f.pixel(1, 1), 0x40A0B0C0u);
}

// The stage set-ups the engine uses: texture x vertex colour; a missing texture reads as
// opaque white; the masked blit takes colour from stage 0 and multiplies alpha by stage 1.
TEST(Device9Pixels, TextureStagesCombineAsTheEngineConfiguresThem) {
    // The picture is 0xFFFF8000. Multiplied by a vertex colour of 0x80 per channel, red becomes
    // 128 and green 128 x 128 / 255 = 64, hence 0xFF804000. The mask row reaches the same colour
    // another way: its alpha of 0x80 blends the picture half over black.
    struct Case {
        const char* name;
        bool picture, mask;
        uint32_t stage1ColorOp, stage1AlphaOp;
        uint32_t diffuse;
        uint32_t expected;
    } cases[] = {
        {"null texture is white", false, false, D3DTOP_DISABLE, D3DTOP_DISABLE, 0xFF336699u, 0xFF336699u},
        {"texture times colour", true, false, D3DTOP_DISABLE, D3DTOP_DISABLE, 0xFF808080u, 0xFF804000u},
        {"mask halves alpha", true, true, D3DTOP_SELECTARG1, D3DTOP_MODULATE, 0xFFFFFFFFu, 0xFF804000u},
        {"stage 1 off", true, true, D3DTOP_DISABLE, D3DTOP_DISABLE, 0xFFFFFFFFu, 0xFFFF8000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceFixture f;
        f.clear(0xFF000000u);
        Texture9* picture = f.makeTexture(1, 1, {0xFFFF8000u});
        Texture9* mask = f.makeTexture(1, 1, {0x80FFFFFFu});
        f.device->SetTexture(0, c.picture ? picture : nullptr);
        if (c.mask) {
            f.device->SetTexture(1, mask);
            // Stage 1 gets the result of stage 0 as its first colour argument, so
            // D3DTOP_SELECTARG1 passes the colour on untouched. The alpha arguments are the mask
            // and the current alpha, which D3DTOP_MODULATE multiplies.
            f.device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
            f.device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            f.device->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
        }
        f.device->SetTextureStageState(1, D3DTSS_COLOROP, c.stage1ColorOp);
        f.device->SetTextureStageState(1, D3DTSS_ALPHAOP, c.stage1AlphaOp);
        // The target is opaque and black, so the alpha left by the stages shows up as a darker
        // colour only through blending.
        f.device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        f.device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        f.device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        // Each corner carries two coordinate pairs, one per stage. In this view y points up, so
        // the quad runs from 0.5 down to -7.5 and covers pixels 0 to 7. Pixel (8, 8) is the first
        // one outside on the diagonal.
        L2Vertex v[4] = {{-0.5f, 0.5f, 0, c.diffuse, 0, 0, 0, 0},
                         {7.5f, 0.5f, 0, c.diffuse, 1, 0, 1, 0},
                         {-0.5f, -7.5f, 0, c.diffuse, 0, 1, 0, 1},
                         {7.5f, -7.5f, 0, c.diffuse, 1, 1, 1, 1}};
        f.setOrthoView(64, 64);
        f.device->SetFVF(kFvfL2);
        ASSERT_EQ(f.device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(L2Vertex)), D3D_OK);
        EXPECT_TRUE(near(f.pixel(3, 3), c.expected, 1)) << std::hex << f.pixel(3, 3);
        EXPECT_EQ(f.pixel(8, 8), 0xFF000000u);
        picture->Release();
        mask->Release();
    }
}

TEST(Device9Pixels, DrawingIsCutToTheViewport) {
    DeviceFixture f;
    f.clear(0xFF000000u);
    // Position (8, 4) and size 16 x 20, so pixels 8 to 23 across and 4 to 23 down are inside. The
    // quad reaches far beyond the target on all sides, which leaves the viewport as the only
    // limit.
    D3DVIEWPORT9 vp{8, 4, 16, 20, 0, 1};
    ASSERT_EQ(f.device->SetViewport(&vp), D3D_OK);
    f.quadTl(-100, -100, 200, 200, 0xFFFFFFFFu);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool inside = x >= 8 && x < 24 && y >= 4 && y < 24;
            ASSERT_EQ(f.pixel(x, y), inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }
}

// Transformed vertices map onto the viewport: the engine's 2D view of a 32 x 32 game drawn
// into a viewport at (16, 16) fills exactly that viewport.
TEST(Device9Pixels, TransformedVerticesMapOntoTheViewport) {
    DeviceFixture f;
    f.clear(0xFF000000u);
    D3DVIEWPORT9 vp{16, 16, 32, 32, 0, 1};
    f.device->SetViewport(&vp);
    f.setOrthoView(32, 32);
    // No texture is set, so the blit shows the plain vertex colour. It covers the whole 32 x 32
    // game area, whose origin must land on pixel (16, 16).
    f.blitL(0, 0, 32, 32, 0, 0, 32, 32, 0xFF00FF00u);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
            ASSERT_EQ(f.pixel(x, y), inside ? 0xFF00FF00u : 0xFF000000u) << x << "," << y;
        }
}

TEST(Device9Pixels, ClearFillsTheViewportRectangleOrTheGivenRectanglesInsideIt) {
    DeviceFixture f;
    f.clear(0xFF000000u);
    // Covers pixels 4 to 13 across and 6 to 13 down. The first clear has no rectangles and must
    // fill just this area, not the whole target.
    D3DVIEWPORT9 vp{4, 6, 10, 8, 0, 1};
    f.device->SetViewport(&vp);
    f.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1, 0);
    // D3DRECT holds two corners rather than a size. Cut to the viewport, 10 to 40 leaves only
    // pixels 10 to 13 in both directions.
    D3DRECT rect{10, 10, 40, 40};
    f.device->Clear(1, &rect, D3DCLEAR_TARGET, 0xFF0000FFu, 1, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint32_t expected = 0xFF000000u;
            if (x >= 4 && x < 14 && y >= 6 && y < 14)
                expected = (x >= 10 && y >= 10) ? 0xFF0000FFu : 0xFFFF0000u;
            ASSERT_EQ(f.pixel(x, y), expected) << x << "," << y;
        }
}

// A colour written into each back-buffer format reads back with the format's precision.
TEST(Device9Pixels, BackBufferFormatsStoreColoursAtTheirPrecision) {
    // With 6 bits the green value 128 is stored as 32 and widened to 130, or 0x82. With 5 bits it
    // is stored as 16 and widened to 132, or 0x84. Formats without alpha read back as opaque.
    struct Case {
        uint32_t format;
        uint32_t expected;
    } cases[] = {
        {D3DFMT_X8R8G8B8, 0xFFFF8010u}, {D3DFMT_A8R8G8B8, 0x80FF8010u}, {D3DFMT_R8G8B8, 0xFFFF8010u},
        {D3DFMT_R5G6B5, 0xFFFF8210u},   {D3DFMT_X1R5G5B5, 0xFFFF8410u},
    };
    for (const Case& c : cases) {
        DeviceFixture f({8, 8, c.format});
        f.quadTl(0, 0, 8, 8, 0x80FF8010u);
        EXPECT_EQ(f.pixel(2, 2), c.expected) << "format " << c.format;
        // The same pixel is read a second time through the whole back-buffer image, so both ways
        // of reading must agree on the widened colour.
        EXPECT_EQ(f.backBuffer().at(2, 2), argbToImagePixel(c.expected));
    }
}

// Texels of each texture format reach the target widened by bit replication.
TEST(Device9Pixels, TextureFormatsAreReadWithTheirPrecision) {
    // In A4R4G4B4 a channel keeps its upper four bits, which are then repeated: 0x80 becomes 0x88
    // and 0x10 becomes 0x11. In A1R5G5B5 the alpha 0x80 is stored as the single bit 1 and comes
    // back as 0xFF.
    struct Case {
        uint32_t format;
        uint32_t expected;
    } cases[] = {
        {D3DFMT_A8R8G8B8, 0x80FF8010u}, {D3DFMT_X8R8G8B8, 0xFFFF8010u}, {D3DFMT_R8G8B8, 0xFFFF8010u},
        {D3DFMT_R5G6B5, 0xFFFF8210u},   {D3DFMT_X1R5G5B5, 0xFFFF8410u}, {D3DFMT_A1R5G5B5, 0xFFFF8410u},
        {D3DFMT_A4R4G4B4, 0x88FF8811u},
    };
    for (const Case& c : cases) {
        // The target has 8 bits per channel and stores alpha, so any loss seen in the result comes
        // from the texture format.
        DeviceFixture f({8, 8, D3DFMT_A8R8G8B8});
        Texture9* tex = f.makeTexture(2, 2, std::vector<uint32_t>(4, 0x80FF8010u), c.format);
        f.device->SetTexture(0, tex);
        f.quadTl(0, 0, 8, 8, 0xFFFFFFFFu);
        EXPECT_EQ(f.pixel(3, 3), c.expected) << "format " << c.format;
        tex->Release();
    }
}

// Three overlapping quads are drawn out of depth order, so the outcome depends on the depth test
// and not on which came last.
TEST(Device9Pixels, DepthBufferKeepsTheNearestSurface) {
    DeviceFixture f({16, 16, D3DFMT_X8R8G8B8, true});
    f.device->SetRenderState(D3DRS_ZENABLE, 1);
    // Depth starts at 1, the farthest value, so the first quad passes wherever it is drawn.
    f.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    auto quad = [&](float x1, float x2, float z, uint32_t color) {
        TlVertex v[4] = {{x1, 0, z, 1, color, 0, 0},
                         {x2, 0, z, 1, color, 0, 0},
                         {x1, 16, z, 1, color, 0, 0},
                         {x2, 16, z, 1, color, 0, 0}};
        f.device->SetFVF(kFvfTl);
        f.device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(TlVertex));
    };
    quad(0, 10, 0.8f, 0xFFFF0000u);
    quad(6, 16, 0.2f, 0xFF00FF00u);
    quad(0, 16, 0.5f, 0xFF0000FFu);
    EXPECT_EQ(f.pixel(2, 5), 0xFF0000FFu); // behind nothing nearer than 0.5
    EXPECT_EQ(f.pixel(8, 5), 0xFF00FF00u); // the 0.2 quad wins
    EXPECT_EQ(f.pixel(14, 5), 0xFF00FF00u);
    f.device->SetRenderState(D3DRS_ZENABLE, 0);
    // At 0.9 this quad lies behind everything drawn before, so it can appear only because the test
    // is off.
    quad(0, 16, 0.9f, 0xFFFFFFFFu);
    EXPECT_EQ(f.pixel(8, 5), 0xFFFFFFFFu); // depth test off
}

// A line covers the centres from its start up to, not including, its end, in the order it is
// drawn, so the four sides of an outline close it exactly once at every corner.
TEST(Device9Pixels, LinesAndPointsHitPixelCentres) {
    DeviceFixture f({16, 16});
    f.clear(0xFF000000u);
    // Runs from 2 to 12, so it covers pixels 2 to 11 and leaves out the one at its end.
    TlVertex line[2] = {{2, 5, 0, 1, 0xFFFFFFFFu, 0, 0}, {12, 5, 0, 1, 0xFFFFFFFFu, 0, 0}};
    TlVertex point{7, 9, 0, 1, 0xFF00FF00u, 0, 0};
    f.device->SetFVF(kFvfTl);
    ASSERT_EQ(f.device->DrawPrimitiveUP(D3DPT_LINELIST, 1, line, sizeof(TlVertex)), D3D_OK);
    ASSERT_EQ(f.device->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &point, sizeof(TlVertex)), D3D_OK);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint32_t expected = 0xFF000000u;
            if (y == 5 && x >= 2 && x < 12)
                expected = 0xFFFFFFFFu;
            if (x == 7 && y == 9)
                expected = 0xFF00FF00u;
            ASSERT_EQ(f.pixel(x, y), expected) << x << "," << y;
        }

    // An outline drawn corner to corner, with coordinates a rounding error off the centres.
    f.clear(0xFF000000u);
    const float e = 1.0f / 4096.0f;
    // Four lines, each starting at exactly the coordinates where the one before ended. Since a
    // line leaves out its end, the next one supplies the corner. The offsets of 1/4096 must not
    // push an end pixel in or out.
    TlVertex box[8] = {{3 + e, 3, 0, 1, 0xFF0000FFu, 0, 0}, {9, 3 - e, 0, 1, 0xFF0000FFu, 0, 0},
                       {9, 3 - e, 0, 1, 0xFF0000FFu, 0, 0}, {9 - e, 8, 0, 1, 0xFF0000FFu, 0, 0},
                       {9 - e, 8, 0, 1, 0xFF0000FFu, 0, 0}, {3, 8 + e, 0, 1, 0xFF0000FFu, 0, 0},
                       {3, 8 + e, 0, 1, 0xFF0000FFu, 0, 0}, {3 + e, 3, 0, 1, 0xFF0000FFu, 0, 0}};
    ASSERT_EQ(f.device->DrawPrimitiveUP(D3DPT_LINELIST, 4, box, sizeof(TlVertex)), D3D_OK);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The full outline is 7 pixels wide and 6 high. Rows 3 and 8 are filled from 3 to 9,
            // and the rows between them only at both sides.
            bool edge = (y == 3 || y == 8) ? (x >= 3 && x <= 9) : (y > 3 && y < 8 && (x == 3 || x == 9));
            ASSERT_EQ(f.pixel(x, y), edge ? 0xFF0000FFu : 0xFF000000u) << x << "," << y;
        }
}

// A texture drawn at half size uses its second level when mipmapping is on.
TEST(Device9Pixels, MipLevelFollowsTheMinification) {
    for (uint32_t mip : {D3DTEXF_NONE, D3DTEXF_POINT}) {
        DeviceFixture f;
        // A level count of 0 asks for the full chain, which for 8 x 8 is 8, 4, 2 and 1, four
        // levels.
        Texture9* tex = f.makeTexture(8, 8, std::vector<uint32_t>(64, 0xFFFF0000u), D3DFMT_A8R8G8B8, 0);
        ASSERT_EQ(tex->GetLevelCount(), 4u);
        D3DLOCKED_RECT lr;
        ASSERT_EQ(tex->LockRect(1, &lr, nullptr, 0), D3D_OK);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + x * 4, "\x00\xFF\x00\xFF", 4);
        tex->UnlockRect(1);
        f.device->SetTexture(0, tex);
        f.device->SetSamplerState(0, D3DSAMP_MIPFILTER, mip);
        // Eight texels on four pixels are two texels per pixel, and the base-2 logarithm of 2
        // selects level 1. With D3DTEXF_NONE the base level is used in spite of the reduction.
        f.quadTl(0, 0, 4, 4, 0xFFFFFFFFu);
        EXPECT_EQ(f.pixel(1, 1), mip == D3DTEXF_NONE ? 0xFFFF0000u : 0xFF00FF00u);
        tex->Release();
    }
}

TEST(Device9Pixels, CullModeDropsTrianglesByScreenWinding) {
    // The mode names the winding that is dropped, not the one that is kept, so D3DCULL_CW leaves
    // only the counter-clockwise triangle.
    struct Case {
        uint32_t cull;
        bool clockwiseDrawn, counterDrawn;
    } cases[] = {{D3DCULL_NONE, true, true}, {D3DCULL_CW, false, true}, {D3DCULL_CCW, true, false}};
    for (const Case& c : cases) {
        DeviceFixture f({16, 16});
        f.clear(0xFF000000u);
        f.device->SetRenderState(D3DRS_CULLMODE, c.cull);
        f.device->SetFVF(kFvfTl);
        // Clockwise on screen (y down): top-left, top-right, bottom-left.
        TlVertex cw[3] = {{0, 0, 0, 1, 0xFFFFFFFFu, 0, 0},
                          {8, 0, 0, 1, 0xFFFFFFFFu, 0, 0},
                          {0, 8, 0, 1, 0xFFFFFFFFu, 0, 0}};
        // Goes from the top left down and then to the top right, which is counter-clockwise on
        // screen. It lies in another quarter of the target than the first triangle, so each can be
        // probed alone.
        TlVertex ccw[3] = {{8, 8, 0, 1, 0xFFFFFFFFu, 0, 0},
                           {8, 16, 0, 1, 0xFFFFFFFFu, 0, 0},
                           {16, 8, 0, 1, 0xFFFFFFFFu, 0, 0}};
        f.device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, cw, sizeof(TlVertex));
        f.device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, ccw, sizeof(TlVertex));
        EXPECT_EQ(f.pixel(1, 1) == 0xFFFFFFFFu, c.clockwiseDrawn) << c.cull;
        EXPECT_EQ(f.pixel(9, 9) == 0xFFFFFFFFu, c.counterDrawn) << c.cull;
    }
}

// A perspective triangle crossing the camera plane is clipped, not wrapped around.
TEST(Device9Pixels, PerspectiveTrianglesAreClippedAtTheNearPlane) {
    DeviceFixture f({32, 32});
    f.clear(0xFF000000u);
    D3DMATRIX proj; // w = z, depth = (z - 1) / z for a near plane at 1
    // Vectors are multiplied as rows, so m[11] copies z into w and m[14] subtracts the near
    // distance from depth. The entries not set here, m[15] among them, must start at 0 for w to
    // equal z.
    proj.m[0] = 1;
    proj.m[5] = 1;
    proj.m[10] = 1;
    proj.m[11] = 1;
    proj.m[14] = -1;
    f.device->SetTransform(D3DTS_PROJECTION, &proj);
    // Two corners lie in front at z = 2 and the third behind the camera at z = -3. The base
    // projects to y = -0.5, screen row 24. The sides meet z = 1 a fifth of the way along, at y =
    // -0.6, which is row 25.6.
    LVertex tri[3] = {
        {-1, -1, 2, 0xFFFFFFFFu, 0, 0}, {1, -1, 2, 0xFFFFFFFFu, 0, 0}, {0, 1, -3, 0xFFFFFFFFu, 0, 0}};
    f.device->SetFVF(kFvfL);
    ASSERT_EQ(f.device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, tri, sizeof(LVertex)), D3D_OK);
    // The part in front of the near plane is the band between screen rows 24 and 25.6.
    EXPECT_EQ(f.pixel(16, 25), 0xFFFFFFFFu);
    // Row 27 shows the part between the near plane and the camera, which has to be cut away.
    EXPECT_EQ(f.pixel(16, 27), 0xFF000000u);
    // Dividing by the negative w of the rear corner without clipping would paint the upper part of
    // the screen, so this pixel must stay black.
    EXPECT_EQ(f.pixel(16, 2), 0xFF000000u);
}

} // namespace
} // namespace TestD3D9
