// The fast rasteriser against the plain reference: random scenes through every path must
// give the same bytes, whatever the thread count.
#include "platform/raster/RasterFormat.h"
#include "platform/raster/RasterImage.h"
#include "platform/raster/Rasterizer.h"
#include "platform/raster/ReferenceRasterizer.h"
#include "platform/raster/RegionFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace Platform::Raster;

struct Scene {
    std::unique_ptr<RasterImage> textures[2];
    TextureLevels levels[2];
    DrawState state;
    std::vector<RasterVertex> vertices;
};

class SceneMaker {
public:
    // Engine-like scenes favour what the fast span paths take: 32-bit targets and textures,
    // the engine's stage set-up, flat colours and axis-aligned quads.
    explicit SceneMaker(uint32_t seed, bool engineLike = false) : rng_(seed), engineLike_(engineLike) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    uint32_t bits() { return rng_(); }

    void fill(RasterImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int i = 0; i < image.pitch(); ++i)
                image.row(y)[i] = static_cast<uint8_t>(rng_());
        if (isDepthFormat(image.format()))
            image.fillDepth(0, 0, image.width(), image.height(), real(0.3f, 1.0f));
        image.touch();
    }

    std::unique_ptr<RasterImage> texture() {
        static const uint32_t formats[] = {kFormatA8R8G8B8, kFormatX8R8G8B8, kFormatR5G6B5,
                                           kFormatA4R4G4B4, kFormatA1R5G5B5, kFormatR8G8B8};
        static const int sizes[] = {1, 2, 7, 16, 32, 64};
        auto image = std::make_unique<RasterImage>(formats[pick(6)], sizes[pick(6)], sizes[pick(6)]);
        fill(*image);
        return image;
    }

    Scene scene(RasterImage& target, RasterImage* depth, bool quads) {
        Scene s;
        DrawState& st = s.state;
        st.target = &target;
        st.depth = depth;
        st.scissor = {pick(8), pick(8), target.width() - pick(8), target.height() - pick(8)};
        st.blendEnable = pick(4) != 0;
        static const int commonPairs[][2] = {{5, 6}, {5, 2}, {2, 6}, {1, 6}, {1, 3}};
        if (pick(2)) {
            const int* pair = commonPairs[pick(5)];
            st.srcBlend = pair[0];
            st.destBlend = pair[1];
        } else {
            st.srcBlend = 1 + pick(11);
            st.destBlend = 1 + pick(11);
        }
        st.zEnable = depth && pick(2) && !engineLike_;
        st.zWrite = pick(2);
        st.zFunc = 1 + pick(8);
        st.textureFactor = bits();
        int stages = engineLike_ ? 0 : pick(4);
        if (stages == 0) { // the engine's default
            st.stages[0] = {kTopModulate, kTaTexture, kTaCurrent, kTopModulate, kTaTexture, kTaCurrent, 0};
        } else if (stages == 1) { // masked blit
            st.stages[0] = {kTopModulate, kTaTexture, kTaDiffuse, kTopModulate, kTaTexture, kTaDiffuse, 0};
            st.stages[1] = {kTopSelectArg1, kTaCurrent, kTaTexture, kTopModulate, kTaTexture, kTaCurrent, 1};
        } else {
            for (auto& stage : st.stages)
                stage = {1 + pick(7), pick(4), pick(4), 1 + pick(7), pick(4), pick(4), pick(2)};
        }
        for (int t = 0; t < 2; ++t) {
            if (pick(5) == 0 || (engineLike_ && t == 1))
                continue; // no texture: reads white
            s.textures[t] = texture();
            s.levels[t].levels[0] = s.textures[t].get();
            s.levels[t].count = 1;
            st.textures[t] = &s.levels[t];
            st.samplers[t].magFilter = 1 + pick(2);
            st.samplers[t].minFilter = 1 + pick(2);
            st.samplers[t].addressU = 1 + pick(3);
            st.samplers[t].addressV = 1 + pick(3);
        }
        int count = 1 + pick(12);
        bool flatColor = engineLike_ || pick(2);
        uint32_t color = bits();
        bool perspective = !engineLike_ && pick(4) == 0;
        auto vertex = [&](float x, float y, float u, float v) {
            RasterVertex r;
            r.x = x;
            r.y = y;
            r.z = real(0, 1);
            r.rhw = perspective ? real(0.2f, 2.0f) : 1.0f;
            uint32_t c = flatColor ? color : bits();
            r.a = static_cast<float>(c >> 24);
            r.r = static_cast<float>((c >> 16) & 255);
            r.g = static_cast<float>((c >> 8) & 255);
            r.b = static_cast<float>(c & 255);
            for (int t = 0; t < 2; ++t) {
                r.u[t] = u + (t ? real(-0.2f, 0.2f) : 0.0f);
                r.v[t] = v;
            }
            return r;
        };
        float w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
        for (int i = 0; i < count; ++i) {
            if (quads && pick(4) == 0) {
                // A rotated parallelogram: the halves share an edge but no axis.
                float x1 = real(-10, w + 10), y1 = real(-10, h + 10);
                float ex = real(-60, 60), ey = real(-40, 40), fx = real(-60, 60), fy = real(-40, 40);
                float u1 = real(-1, 1), v1 = real(-1, 1), du = real(-2, 2), dv = real(-2, 2);
                RasterVertex a = vertex(x1, y1, u1, v1), b = vertex(x1 + ex, y1 + ey, u1 + du, v1),
                             c = vertex(x1 + fx, y1 + fy, u1, v1 + dv),
                             d = vertex(x1 + ex + fx, y1 + ey + fy, u1 + du, v1 + dv);
                if (perspective)
                    b.rhw = c.rhw = d.rhw = a.rhw;
                s.vertices.insert(s.vertices.end(), {a, b, c, b, d, c});
            } else if (quads) {
                // Axis-aligned sprites, split in two along either diagonal, in any order: at
                // engine-like half-pixel positions, or anywhere on the vertex grid.
                float x1, y1, x2, y2;
                if (pick(2)) {
                    x1 = static_cast<float>(pick(static_cast<int>(w) + 20) - 10) - 0.5f;
                    y1 = static_cast<float>(pick(static_cast<int>(h) + 20) - 10) - 0.5f;
                    x2 = x1 + static_cast<float>(1 + pick(80));
                    y2 = y1 + static_cast<float>(1 + pick(60));
                } else {
                    auto grid = [&](float lo, float hi) { return std::floor(real(lo, hi) * 4.0f) / 4.0f; };
                    auto fine = [&](float lo, float hi) {
                        return std::floor(real(lo, hi) * 256.0f) / 256.0f;
                    };
                    x1 = pick(2) ? grid(-10, w + 10) : fine(-10, w + 10);
                    y1 = pick(2) ? grid(-10, h + 10) : fine(-10, h + 10);
                    x2 = x1 + (pick(2) ? grid(0.1f, 80) : fine(0.01f, 80));
                    y2 = y1 + (pick(2) ? grid(0.1f, 60) : fine(0.01f, 60));
                }
                float u1 = real(-1, 1), v1 = real(-1, 1), u2 = u1 + real(0, 2), v2 = v1 + real(0, 2);
                RasterVertex a = vertex(x1, y1, u1, v1), b = vertex(x2, y1, u2, v1),
                             c = vertex(x1, y2, u1, v2), d = vertex(x2, y2, u2, v2);
                if (perspective)
                    b.rhw = c.rhw = d.rhw = a.rhw;
                switch (pick(4)) {
                case 0:
                    s.vertices.insert(s.vertices.end(), {a, b, c, b, d, c});
                    break;
                case 1:
                    s.vertices.insert(s.vertices.end(), {a, b, d, a, d, c});
                    break;
                case 2:
                    s.vertices.insert(s.vertices.end(), {b, d, c, a, b, c});
                    break;
                default:
                    s.vertices.insert(s.vertices.end(), {a, b, c, c, b, d});
                    break;
                }
            } else {
                for (int k = 0; k < 3; ++k)
                    s.vertices.push_back(
                        vertex(real(-30, w + 30), real(-30, h + 30), real(-2, 2), real(-2, 2)));
            }
            // The same triangle twice in a row: its pixels must blend twice, in order.
            if (pick(6) == 0) {
                std::vector<RasterVertex> last(s.vertices.end() - 3, s.vertices.end());
                s.vertices.insert(s.vertices.end(), last.begin(), last.end());
            }
        }
        return s;
    }

private:
    std::mt19937 rng_;
    bool engineLike_;
};

// Compares the visible bytes of two images.
bool sameImage(const RasterImage& a, const RasterImage& b, std::string& where) {
    size_t rowBytes = static_cast<size_t>(a.width()) * a.bytesPerPixel();
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.row(y), b.row(y), rowBytes) != 0) {
            for (size_t i = 0; i < rowBytes; ++i)
                if (a.row(y)[i] != b.row(y)[i]) {
                    where = "row " + std::to_string(y) + " pixel " + std::to_string(i / a.bytesPerPixel());
                    break;
                }
            return false;
        }
    return true;
}

// Every vector width with every thread count (width-major). A width the processor lacks
// falls back to the next narrower one, so the widest the machine has is always among them.
struct FastRasterizer {
    int width, threads;
    std::unique_ptr<Rasterizer> rasterizer;
};

std::vector<FastRasterizer> fastRasterizers() {
    std::vector<FastRasterizer> out;
    for (int width : {4, 8, 16})
        for (int threads : {1, 2, 4}) {
            auto r = std::make_unique<Rasterizer>(threads);
            r->setVectorWidth(width);
            // Every draw on the workers, however busy the machine.
            r->setStallFallback(false);
            out.push_back({width, threads, std::move(r)});
        }
    return out;
}

// One frame: a few draws into one target, some with a clear before them, drawn by the
// plain reference one after the other and by every fast rasteriser queued as a whole. Now
// and then the first draw renders into a picture a later one samples.
struct FrameImages {
    RasterImage target, depth, side;
    FrameImages(uint32_t format, int w, int h, uint32_t sideFormat)
        : target(format, w, h), depth(kFormatD24X8, w, h), side(sideFormat, 48, 40) {}
};

template <typename Draw, typename Clear, typename Finish>
void drawFrame(uint32_t frameSeed, bool engineLike, FrameImages& images, Draw draw, Clear clear,
               Finish finish) {
    SceneMaker maker(frameSeed, engineLike);
    bool withDepth = maker.pick(3) == 0;
    bool quads = engineLike || maker.pick(2) == 0;
    bool rendersSide = maker.pick(4) == 0;
    int draws = 1 + maker.pick(4);
    std::vector<Scene> scenes; // kept until the frame is finished
    scenes.reserve(static_cast<size_t>(draws) + 1);
    // A scene's state points at its own texture list, wherever the scene was moved to.
    auto add = [&](Scene&& scene) -> Scene& {
        scenes.push_back(std::move(scene));
        Scene& s = scenes.back();
        for (int t = 0; t < 2; ++t)
            if (s.state.textures[t])
                s.state.textures[t] = &s.levels[t];
        return s;
    };
    if (rendersSide)
        draw(add(maker.scene(images.side, nullptr, true)));
    for (int d = 0; d < draws; ++d) {
        if (maker.pick(4) == 0) {
            RasterImage& image = withDepth && maker.pick(2) ? images.depth : images.target;
            int x0 = maker.pick(image.width()), y0 = maker.pick(image.height());
            clear(image,
                  Scissor{x0, y0, x0 + 1 + maker.pick(image.width()), y0 + 1 + maker.pick(image.height())},
                  maker.bits(), maker.real(0, 1));
        }
        Scene& s = add(maker.scene(images.target, withDepth ? &images.depth : nullptr, quads));
        if (rendersSide && d == draws - 1) {
            s.levels[0].levels[0] = &images.side;
            s.levels[0].count = 1;
            s.state.textures[0] = &s.levels[0];
        }
        draw(s);
    }
    finish();
}

TEST(RasterMatch, RandomFramesMatchTheReferenceExactly) {
    const uint32_t targetFormats[] = {kFormatX8R8G8B8, kFormatA8R8G8B8, kFormatR5G6B5, kFormatA4R4G4B4};
    std::vector<FastRasterizer> fast = fastRasterizers();
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        bool engineLike = seed % 3 == 0;
        SceneMaker maker(seed, engineLike);
        uint32_t format = targetFormats[maker.pick(engineLike ? 2 : 4)];
        uint32_t sideFormat = targetFormats[maker.pick(4)];
        int w = 40 + maker.pick(200), h = 30 + maker.pick(160);
        uint32_t frameSeed = maker.bits();
        FrameImages start(format, w, h, sideFormat);
        maker.fill(start.target);
        maker.fill(start.depth);
        maker.fill(start.side);
        auto copy = [](const FrameImages& from, FrameImages& to) {
            std::memcpy(to.target.bits(), from.target.bits(), from.target.byteSize());
            std::memcpy(to.depth.bits(), from.depth.bits(), from.depth.byteSize());
            std::memcpy(to.side.bits(), from.side.bits(), from.side.byteSize());
            to.target.touch();
            to.depth.touch();
            to.side.touch();
        };
        FrameImages plain(format, w, h, sideFormat);
        copy(start, plain);
        drawFrame(
            frameSeed, engineLike, plain,
            [](Scene& s) {
                ReferenceRasterizer::drawTriangles(s.state, s.vertices.data(), s.vertices.size() / 3);
            },
            [](RasterImage& image, const Scissor& r, uint32_t argb, float z) {
                image.fill(r.x0, r.y0, r.x1, r.y1, argb);
                image.fillDepth(r.x0, r.y0, r.x1, r.y1, z);
            },
            [] {});
        // Each seed goes through every width, each on one of the thread counts in turn, so
        // every pairing sees 200 frames of every kind.
        for (size_t width = 0; width < 3; ++width) {
            FastRasterizer& f = fast[width * 3 + (seed / 3 + width) % 3];
            FrameImages images(format, w, h, sideFormat);
            copy(start, images);
            Rasterizer& r = *f.rasterizer;
            drawFrame(
                frameSeed, engineLike, images,
                [&](Scene& s) { r.drawTriangles(s.state, s.vertices.data(), s.vertices.size() / 3); },
                [&](RasterImage& image, const Scissor& rect, uint32_t argb, float z) {
                    r.clear(&image, rect, argb, z);
                },
                [&] { r.finish(); });
            std::string where;
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << f.width << "-pixel rows, "
                                            << f.threads << " threads, target format " << format);
            ASSERT_TRUE(sameImage(images.target, plain.target, where)) << "target at " << where;
            ASSERT_TRUE(sameImage(images.depth, plain.depth, where)) << "depth at " << where;
            ASSERT_TRUE(sameImage(images.side, plain.side, where)) << "side picture at " << where;
        }
    }
}

// Screen-aligned quads that read the texture one texel per pixel at the texel centres, as
// the engine draws whole pictures and copies the screen image, and quads that only just miss
// that (a shifted or scaled read, a tinted colour, a read past the texture's edge, blending of
// a texture with alpha): every fast rasteriser gives the reference's bytes.
TEST(RasterMatch, TexelForTexelQuadsMatchTheReferenceExactly) {
    struct Case {
        const char* what;
        uint32_t textureFormat;
        int filter, address;
        bool blend;
        float shiftU, scale; // texels added to u at the left edge; texels per pixel
        int texelX, texelY;  // texel at the quad's first pixel
        uint32_t color;
        bool fullAlpha = false; // every texel's alpha set to 255
    };
    const Case cases[] = {
        {"copy, bilinear, mirror", kFormatX8R8G8B8, kFilterLinear, kAddressMirror, false, 0, 1, 0, 0,
         0xFFFFFFFFu},
        {"copy, point, wrap", kFormatA8R8G8B8, kFilterPoint, kAddressWrap, false, 0, 1, 3, 2, 0xFFFFFFFFu},
        {"copy, bilinear, clamp, inner part", kFormatA8R8G8B8, kFilterLinear, kAddressClamp, false, 0, 1, 5,
         4, 0xFFFFFFFFu},
        {"opaque copy blended", kFormatX8R8G8B8, kFilterLinear, kAddressClamp, true, 0, 1, 1, 1, 0xFFFFFFFFu},
        {"texture with alpha blended", kFormatA8R8G8B8, kFilterLinear, kAddressClamp, true, 0, 1, 0, 0,
         0xFFFFFFFFu},
        {"texture with full alpha blended", kFormatA8R8G8B8, kFilterPoint, kAddressClamp, true, 0, 1, 0, 0,
         0xFFFFFFFFu, true},
        {"shifted by 1/512 texel", kFormatX8R8G8B8, kFilterLinear, kAddressMirror, false, 1.0f / 512, 1, 0, 0,
         0xFFFFFFFFu},
        {"shifted by half a texel", kFormatX8R8G8B8, kFilterPoint, kAddressWrap, false, 0.5f, 1, 0, 0,
         0xFFFFFFFFu},
        {"scaled", kFormatX8R8G8B8, kFilterLinear, kAddressMirror, false, 0, 1.001f, 0, 0, 0xFFFFFFFFu},
        // Pictures drawn smaller than their texels: a group of sixteen pixels reads up to 32
        // texels from its first (five texels to four pixels, as a wide scene is shown on a
        // narrower screen), or just more than that.
        {"squeezed five texels to four pixels", kFormatX8R8G8B8, kFilterLinear, kAddressClamp, false, 0,
         1.25f, 0, 0, 0xFFFFFFFFu},
        {"squeezed to 32 texels a group, bilinear", kFormatX8R8G8B8, kFilterLinear, kAddressClamp, false, 0,
         2.14f, 0, 0, 0xFFFFFFFFu},
        {"squeezed to 32 texels a group, point", kFormatX8R8G8B8, kFilterPoint, kAddressClamp, false, 0,
         2.14f, 0, 0, 0xFFFFFFFFu},
        {"tinted", kFormatX8R8G8B8, kFilterLinear, kAddressClamp, false, 0, 1, 0, 0, 0xFEFFFFFFu},
        {"past the texture's edge", kFormatX8R8G8B8, kFilterLinear, kAddressMirror, false, 0, 1, 20, 0,
         0xFFFFFFFFu},
        // Reads at and just past the texture's edges, where mirroring and wrapping are or are
        // not the same as clamping (the texture is 40 texels wide): the bilinear pair at -1|0
        // mirrors to the edge texel but wraps to the far one; the pair at 40|41 mirrors 41 back
        // to 38.
        {"whole picture stretched, bilinear, mirror", kFormatX8R8G8B8, kFilterLinear, kAddressMirror, false,
         0, 40.0f / 30, 0, 0, 0xFFFFFFFFu},
        {"half a texel before the left edge, bilinear, mirror", kFormatX8R8G8B8, kFilterLinear,
         kAddressMirror, false, -0.5f, 1, 0, 0, 0xFFFFFFFFu},
        {"half a texel before the left edge, bilinear, wrap", kFormatX8R8G8B8, kFilterLinear, kAddressWrap,
         false, -0.5f, 1, 0, 0, 0xFFFFFFFFu},
        {"a texel and a half before the left edge, bilinear, mirror", kFormatX8R8G8B8, kFilterLinear,
         kAddressMirror, false, -1.5f, 1, 0, 0, 0xFFFFFFFFu},
        {"half a texel past the right edge, bilinear, mirror", kFormatX8R8G8B8, kFilterLinear, kAddressMirror,
         false, 0.5f, 1, 10, 0, 0xFFFFFFFFu},
        {"half a texel past the right edge, bilinear, wrap", kFormatX8R8G8B8, kFilterLinear, kAddressWrap,
         false, 0.5f, 1, 10, 0, 0xFFFFFFFFu},
        {"a texel and a half past the right edge, bilinear, mirror", kFormatX8R8G8B8, kFilterLinear,
         kAddressMirror, false, 0.5f, 1, 11, 0, 0xFFFFFFFFu},
    };
    std::vector<FastRasterizer> fast = fastRasterizers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneMaker maker(7);
        RasterImage texture(c.textureFormat, 40, 32);
        maker.fill(texture);
        if (c.fullAlpha) {
            for (int y = 0; y < texture.height(); ++y)
                for (int x = 0; x < texture.width(); ++x)
                    texture.setPixel(x, y, texture.pixel(x, y) | 0xFF000000u);
            texture.touch();
        }
        TextureLevels levels;
        levels.levels[0] = &texture;
        levels.count = 1;
        RasterImage start(kFormatX8R8G8B8, 64, 48);
        maker.fill(start);
        DrawState st;
        st.scissor = {0, 0, 64, 48};
        st.blendEnable = c.blend;
        st.srcBlend = kBlendSrcAlpha;
        st.destBlend = kBlendInvSrcAlpha;
        st.stages[0] = {kTopModulate, kTaTexture, kTaDiffuse, kTopModulate, kTaTexture, kTaDiffuse, 0};
        st.textures[0] = &levels;
        st.samplers[0].magFilter = st.samplers[0].minFilter = c.filter;
        st.samplers[0].addressU = st.samplers[0].addressV = c.address;
        // A 30 x 24 quad at pixel 5, 3, its corners half a pixel off as the engine puts them.
        auto vertex = [&](float x, float y) {
            RasterVertex v;
            v.x = x - 0.5f;
            v.y = y - 0.5f;
            v.rhw = 1.0f;
            v.a = static_cast<float>(c.color >> 24);
            v.r = static_cast<float>((c.color >> 16) & 255);
            v.g = static_cast<float>((c.color >> 8) & 255);
            v.b = static_cast<float>(c.color & 255);
            v.u[0] = (static_cast<float>(c.texelX) + c.shiftU + (x - 5) * c.scale) / 40.0f;
            v.v[0] = (static_cast<float>(c.texelY) + (y - 3) * c.scale) / 32.0f;
            return v;
        };
        const RasterVertex a = vertex(5, 3), b = vertex(35, 3), d = vertex(5, 27), e = vertex(35, 27);
        const RasterVertex quad[6] = {a, b, d, b, e, d};
        RasterImage plain(kFormatX8R8G8B8, 64, 48);
        std::memcpy(plain.bits(), start.bits(), start.byteSize());
        plain.touch();
        st.target = &plain;
        ReferenceRasterizer::drawTriangles(st, quad, 2);
        for (FastRasterizer& f : fast) {
            RasterImage image(kFormatX8R8G8B8, 64, 48);
            std::memcpy(image.bits(), start.bits(), start.byteSize());
            image.touch();
            st.target = &image;
            f.rasterizer->drawTriangles(st, quad, 2);
            f.rasterizer->finish();
            std::string where;
            ASSERT_TRUE(sameImage(image, plain, where))
                << f.width << "-pixel rows, " << f.threads << " threads: at " << where;
        }
    }
}

// A picture in the corner of a larger texture stretched onto a target (the screen image shown on
// a larger screen: 1024 x 768 onto 1280 x 960 is five pixels for four texels both ways), drawn
// whole and inside scissor rectangles as a region frame draws what changed: every fast
// rasteriser gives the reference's bytes. Wide rectangles take the rows whose texture rows are
// filtered across once for all the screen rows that read them; rectangles of odd sizes and
// places, a single column, the last rows (whose lower texture row is clamped to the upper one)
// and a target too wide for that way are among them.
TEST(RasterMatch, StretchedPicturesMatchTheReferenceInEveryRectangle) {
    struct Sizes {
        int textureW, textureH, pictureW, pictureH, targetW, targetH;
    };
    constexpr Sizes kFiveToFour{512, 256, 320, 240, 400, 300};
    constexpr Sizes kNarrow{16, 16, 16, 16, 70, 90};
    constexpr Sizes kFourToThree{512, 256, 400, 240, 300, 180};
    constexpr Sizes kWide{2048, 16, 1280, 16, 1600, 20};
    constexpr int kLinear = kFilterLinear, kPoint = kFilterPoint, kClamp = kAddressClamp;
    struct Case {
        const char* what;
        Sizes sizes;
        int filter, address;
        bool blend;
        Scissor scissor; // empty: the whole target
    };
    const Case cases[] = {
        {"five to four, whole", kFiveToFour, kLinear, kClamp, false, {}},
        {"five to four, odd rectangle", kFiveToFour, kLinear, kClamp, false, {3, 5, 133, 77}},
        {"five to four, one column", kFiveToFour, kLinear, kClamp, false, {201, 0, 202, 300}},
        {"five to four, last rows", kFiveToFour, kLinear, kClamp, false, {17, 290, 400, 300}},
        {"five to four, one pixel", kFiveToFour, kLinear, kClamp, false, {100, 100, 101, 101}},
        {"five to four, blended", kFiveToFour, kLinear, kClamp, true, {9, 31, 391, 250}},
        {"five to four, point", kFiveToFour, kPoint, kClamp, false, {3, 5, 333, 77}},
        {"narrow texture, wrapped", kNarrow, kLinear, kAddressWrap, false, {}},
        {"four to three, mirrored", kFourToThree, kLinear, kAddressMirror, false, {0, 11, 300, 170}},
        {"wider than the rows found once", kWide, kLinear, kClamp, false, {}},
    };
    std::vector<FastRasterizer> fast = fastRasterizers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneMaker maker(5);
        RasterImage texture(kFormatA8R8G8B8, c.sizes.textureW, c.sizes.textureH);
        maker.fill(texture);
        TextureLevels levels;
        levels.levels[0] = &texture;
        levels.count = 1;
        RasterImage start(kFormatX8R8G8B8, c.sizes.targetW, c.sizes.targetH);
        maker.fill(start);
        DrawState st;
        st.scissor =
            c.scissor.x1 > c.scissor.x0 ? c.scissor : Scissor{0, 0, c.sizes.targetW, c.sizes.targetH};
        st.blendEnable = c.blend;
        st.srcBlend = kBlendSrcAlpha;
        st.destBlend = kBlendInvSrcAlpha;
        st.stages[0] = {kTopModulate, kTaTexture, kTaDiffuse, kTopModulate, kTaTexture, kTaDiffuse, 0};
        st.textures[0] = &levels;
        st.samplers[0].magFilter = st.samplers[0].minFilter = c.filter;
        st.samplers[0].addressU = st.samplers[0].addressV = c.address;
        auto vertex = [&](float x, float y, float u, float v) {
            RasterVertex r;
            r.x = x - 0.5f;
            r.y = y - 0.5f;
            r.rhw = 1.0f;
            r.a = r.r = r.g = r.b = 255.0f;
            r.u[0] = u * static_cast<float>(c.sizes.pictureW) / static_cast<float>(c.sizes.textureW);
            r.v[0] = v * static_cast<float>(c.sizes.pictureH) / static_cast<float>(c.sizes.textureH);
            return r;
        };
        const float w = static_cast<float>(c.sizes.targetW), h = static_cast<float>(c.sizes.targetH);
        const RasterVertex a = vertex(0, 0, 0, 0), b = vertex(w, 0, 1, 0), d = vertex(0, h, 0, 1),
                           e = vertex(w, h, 1, 1);
        const RasterVertex quad[6] = {a, b, d, b, e, d};
        RasterImage plain(kFormatX8R8G8B8, c.sizes.targetW, c.sizes.targetH);
        std::memcpy(plain.bits(), start.bits(), start.byteSize());
        plain.touch();
        st.target = &plain;
        ReferenceRasterizer::drawTriangles(st, quad, 2);
        for (FastRasterizer& f : fast) {
            RasterImage image(kFormatX8R8G8B8, c.sizes.targetW, c.sizes.targetH);
            std::memcpy(image.bits(), start.bits(), start.byteSize());
            image.touch();
            st.target = &image;
            f.rasterizer->drawTriangles(st, quad, 2);
            f.rasterizer->finish();
            std::string where;
            ASSERT_TRUE(sameImage(image, plain, where))
                << f.width << "-pixel rows, " << f.threads << " threads: at " << where;
        }
    }
}

// Layers of one colour (an untextured quad, or a texture whose texels are all the same, as a
// screen darkening or fade draws them) blended over a busy target: every fast rasteriser gives
// the reference's bytes. After the first draw one texel of the texture changes, and the next
// draw must see it.
TEST(RasterMatch, SolidColourLayersMatchTheReferenceExactly) {
    struct Case {
        const char* what;
        uint32_t textureFormat; // 0: no texture
        int width, height;
        int filter;
        bool blend;
        int srcBlend, destBlend;
        uint32_t color, texel;
        uint32_t targetFormat;
        // The one-colour texels: the top-left patchW x patchH of the texture (the rest is
        // noise); the quad reads readW x readH texels from the top-left. 0: all of it.
        float patchW = 0, patchH = 0, readW = 0, readH = 0;
    };
    const Case cases[] = {
        {"darkening: black 2 x 2, half alpha", kFormatA8R8G8B8, 2, 2, kFilterPoint, true, kBlendSrcAlpha,
         kBlendInvSrcAlpha, 0x80FFFFFFu, 0xFF000000u, kFormatX8R8G8B8},
        {"into a target with alpha", kFormatA8R8G8B8, 2, 2, kFilterPoint, true, kBlendSrcAlpha,
         kBlendInvSrcAlpha, 0x37FFFFFFu, 0xC0203040u, kFormatA8R8G8B8},
        {"bilinear, tinted", kFormatA8R8G8B8, 4, 4, kFilterLinear, true, kBlendSrcAlpha, kBlendInvSrcAlpha,
         0xE0C08040u, 0xFF8090A0u, kFormatX8R8G8B8},
        {"texture without alpha", kFormatX8R8G8B8, 3, 5, kFilterPoint, true, kBlendSrcAlpha,
         kBlendInvSrcAlpha, 0x91FFFFFFu, 0x00102030u, kFormatX8R8G8B8},
        {"sixteen-bit texture", kFormatR5G6B5, 2, 2, kFilterPoint, true, kBlendSrcAlpha, kBlendInvSrcAlpha,
         0xA0FFFFFFu, 0xFFF8FCF8u, kFormatX8R8G8B8},
        {"additive", kFormatA8R8G8B8, 2, 2, kFilterPoint, true, kBlendSrcAlpha, kBlendOne, 0xB0FFFFFFu,
         0xFF604020u, kFormatA8R8G8B8},
        {"opaque, not blended", kFormatA8R8G8B8, 2, 2, kFilterPoint, false, kBlendSrcAlpha, kBlendInvSrcAlpha,
         0xFFFFFFFFu, 0x40112233u, kFormatA8R8G8B8},
        {"other blend functions", kFormatA8R8G8B8, 2, 2, kFilterPoint, true, kBlendDestColor, kBlendZero,
         0xFFFFFFFFu, 0xFF808080u, kFormatX8R8G8B8},
        {"untextured, alpha", 0, 0, 0, kFilterPoint, true, kBlendSrcAlpha, kBlendInvSrcAlpha, 0x6699AACCu, 0,
         kFormatX8R8G8B8},
        {"untextured, additive", 0, 0, 0, kFilterPoint, true, kBlendSrcAlpha, kBlendOne, 0xFF302010u, 0,
         kFormatA8R8G8B8},
        {"a 2 x 2 picture in a 64 x 64 texture", kFormatA8R8G8B8, 64, 64, kFilterPoint, true, kBlendSrcAlpha,
         kBlendInvSrcAlpha, 0x80FFFFFFu, 0xFF000000u, kFormatX8R8G8B8, 2, 2, 2, 2},
        {"reads half a texel past the patch", kFormatA8R8G8B8, 64, 64, kFilterPoint, true, kBlendSrcAlpha,
         kBlendInvSrcAlpha, 0x80FFFFFFu, 0xFF000000u, kFormatX8R8G8B8, 2, 2, 2.5f, 2},
        {"bilinear reads reach the texel past the patch", kFormatA8R8G8B8, 64, 64, kFilterLinear, true,
         kBlendSrcAlpha, kBlendInvSrcAlpha, 0x80FFFFFFu, 0xFF000000u, kFormatX8R8G8B8, 2, 2, 2, 2},
        {"bilinear inside a larger patch", kFormatA8R8G8B8, 64, 64, kFilterLinear, true, kBlendSrcAlpha,
         kBlendInvSrcAlpha, 0x80FFFFFFu, 0xFF000000u, kFormatX8R8G8B8, 8, 8, 6, 6},
    };
    std::vector<FastRasterizer> fast = fastRasterizers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneMaker maker(11);
        RasterImage start(c.targetFormat, 70, 50);
        maker.fill(start);
        const int patchW = c.patchW > 0 ? static_cast<int>(c.patchW) : c.width;
        const int patchH = c.patchH > 0 ? static_cast<int>(c.patchH) : c.height;
        const float readU = c.readW > 0 ? c.readW / static_cast<float>(c.width) : 1.0f;
        const float readV = c.readH > 0 ? c.readH / static_cast<float>(c.height) : 1.0f;
        // Draws on a target: the layer over all of it, then the texture gets one other texel
        // and a smaller layer goes over a part.
        auto drawOn = [&](RasterImage& target, auto draw, auto finish) {
            std::unique_ptr<RasterImage> texture;
            TextureLevels levels;
            DrawState st;
            st.target = &target;
            st.scissor = {0, 0, 70, 50};
            st.blendEnable = c.blend;
            st.srcBlend = c.srcBlend;
            st.destBlend = c.destBlend;
            st.stages[0] = {kTopModulate, kTaTexture, kTaDiffuse, kTopModulate, kTaTexture, kTaDiffuse, 0};
            if (c.textureFormat != 0) {
                texture = std::make_unique<RasterImage>(c.textureFormat, c.width, c.height);
                SceneMaker noise(23); // the same texture for every rasteriser
                noise.fill(*texture);
                texture->fill(0, 0, patchW, patchH, c.texel);
                levels.levels[0] = texture.get();
                levels.count = 1;
                st.textures[0] = &levels;
                st.samplers[0].magFilter = st.samplers[0].minFilter = c.filter;
                st.samplers[0].addressU = st.samplers[0].addressV = kAddressClamp;
            }
            auto quad = [&](float x0, float y0, float x1, float y1, RasterVertex(&out)[6]) {
                auto vertex = [&](float x, float y, float u, float v) {
                    RasterVertex r;
                    r.x = x - 0.5f;
                    r.y = y - 0.5f;
                    r.rhw = 1.0f;
                    r.a = static_cast<float>(c.color >> 24);
                    r.r = static_cast<float>((c.color >> 16) & 255);
                    r.g = static_cast<float>((c.color >> 8) & 255);
                    r.b = static_cast<float>(c.color & 255);
                    r.u[0] = u;
                    r.v[0] = v;
                    return r;
                };
                const RasterVertex a = vertex(x0, y0, 0, 0), b = vertex(x1, y0, readU, 0),
                                   d = vertex(x0, y1, 0, readV), e = vertex(x1, y1, readU, readV);
                const RasterVertex all[6] = {a, b, d, b, e, d};
                std::copy(std::begin(all), std::end(all), out);
            };
            RasterVertex whole[6], part[6];
            quad(0, 0, 70, 50, whole);
            draw(st, whole);
            finish();
            if (texture) {
                texture->setPixel(patchW - 1, patchH - 1, c.texel ^ 0x00FF00FFu);
                texture->touch();
            }
            quad(10.25f, 7, 52, 41.5f, part);
            draw(st, part);
            finish();
        };
        RasterImage plain(c.targetFormat, 70, 50);
        std::memcpy(plain.bits(), start.bits(), start.byteSize());
        plain.touch();
        drawOn(
            plain,
            [](const DrawState& st, const RasterVertex(&q)[6]) {
                ReferenceRasterizer::drawTriangles(st, q, 2);
            },
            [] {});
        for (FastRasterizer& f : fast) {
            RasterImage image(c.targetFormat, 70, 50);
            std::memcpy(image.bits(), start.bits(), start.byteSize());
            image.touch();
            drawOn(
                image,
                [&](const DrawState& st, const RasterVertex(&q)[6]) {
                    f.rasterizer->drawTriangles(st, q, 2);
                },
                [&] { f.rasterizer->finish(); });
            std::string where;
            ASSERT_TRUE(sameImage(image, plain, where))
                << f.width << "-pixel rows, " << f.threads << " threads: at " << where;
        }
    }
}

// Frames drawn again only where they differ from the target's last region frame give the bytes
// of the whole frames drawn by the reference: random scenes over a clear, a partial clear, an
// opaque picture or nothing, changed from frame to frame in the ways a game changes them, and
// the target then copied texel for texel into a second one with a blended bar over its edge,
// as the screen image reaches the back buffer.
TEST(RasterMatch, RegionFramesMatchWholeFrames) {
    enum Change {
        kNothing,
        kMoved,
        kReplaced,
        kAdded,
        kRemoved,
        kTextureChanged,
        kTargetWritten,
        kReadMidFrame,
        kChanges
    };
    enum Start { kClearAll, kClearPart, kPicture, kNoCover, kStarts };
    std::vector<FastRasterizer> fast = fastRasterizers();
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        const bool engineLike = seed % 2 == 0;
        SceneMaker maker(seed, engineLike);
        const uint32_t format =
            seed % 5 == 1 ? kFormatR5G6B5 : (seed % 3 ? kFormatA8R8G8B8 : kFormatX8R8G8B8);
        const int w = 40 + maker.pick(160), h = 30 + maker.pick(120);
        const Start start = static_cast<Start>(maker.pick(kStarts));
        FastRasterizer& f = fast[seed % fast.size()];
        Rasterizer& r = *f.rasterizer;
        RasterImage region(format, w, h), plain(format, w, h);
        maker.fill(region);
        std::memcpy(plain.bits(), region.bits(), region.byteSize());
        plain.touch();
        RasterImage regionCopy(kFormatX8R8G8B8, w, h), plainCopy(kFormatX8R8G8B8, w, h);

        // Scenes keep their place in memory: their states point at their own texture lists.
        std::vector<std::unique_ptr<Scene>> scenes;
        auto newScene = [&]() {
            auto s = std::make_unique<Scene>(maker.scene(region, nullptr, engineLike || maker.pick(2) == 0));
            for (int t = 0; t < 2; ++t)
                if (s->state.textures[t])
                    s->state.textures[t] = &s->levels[t];
            return s;
        };
        for (int i = 1 + maker.pick(5); i > 0; --i)
            scenes.push_back(newScene());

        // The opaque picture, laid on the target texel for texel at the engine's half-pixel corners.
        RasterImage picture(kFormatX8R8G8B8, w, h);
        maker.fill(picture);
        TextureLevels pictureLevels;
        pictureLevels.levels[0] = &picture;
        pictureLevels.count = 1;
        auto copyQuad = [&](RasterImage& target, TextureLevels& levels, std::vector<RasterVertex>& quad) {
            DrawState st;
            st.target = &target;
            st.scissor = {0, 0, w, h};
            st.stages[0] = {kTopModulate, kTaTexture, kTaDiffuse, kTopModulate, kTaTexture, kTaDiffuse, 0};
            st.textures[0] = &levels;
            st.samplers[0].magFilter = st.samplers[0].minFilter = kFilterLinear;
            st.samplers[0].addressU = st.samplers[0].addressV = kAddressClamp;
            auto corner = [&](float x, float y) {
                RasterVertex v;
                v.x = x - 0.5f;
                v.y = y - 0.5f;
                v.u[0] = x / static_cast<float>(w);
                v.v[0] = y / static_cast<float>(h);
                return v;
            };
            const float fw = static_cast<float>(w), fh = static_cast<float>(h);
            quad = {corner(0, 0), corner(fw, 0), corner(0, fh), corner(fw, 0), corner(fw, fh), corner(0, fh)};
            return st;
        };
        // A half-transparent bar over the right edge, half of it outside the target.
        auto edgeBar = [&](RasterImage& target, std::vector<RasterVertex>& quad) {
            DrawState st;
            st.target = &target;
            st.scissor = {0, 0, w, h};
            st.blendEnable = true;
            st.srcBlend = kBlendSrcAlpha;
            st.destBlend = kBlendInvSrcAlpha;
            st.stages[0] = {kTopSelectArg2, kTaTexture, kTaDiffuse, kTopSelectArg2,
                            kTaTexture,     kTaDiffuse, 0};
            auto corner = [&](float x, float y) {
                RasterVertex v;
                v.x = x;
                v.y = y;
                v.r = 200;
                v.g = 40;
                v.a = 100;
                return v;
            };
            const float x0 = static_cast<float>(w) - 1.5f, x1 = static_cast<float>(w) + 0.5f;
            const float y1 = static_cast<float>(h) + 1.0f;
            quad = {corner(x0, -1), corner(x1, -1), corner(x0, y1),
                    corner(x1, -1), corner(x1, y1), corner(x0, y1)};
            return st;
        };
        const Scissor part{maker.pick(w / 2), maker.pick(h / 2), w - maker.pick(w / 2),
                           h - maker.pick(h / 2)};
        const uint32_t clearColor = maker.bits();

        for (int frame = 0; frame < 8; ++frame) {
            const Change change = frame == 0 ? kNothing : static_cast<Change>(maker.pick(kChanges));
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", frame " << frame << ", change " << change
                                            << ", start " << start << ", " << f.width << "-pixel rows, "
                                            << f.threads << " threads, target format " << format);
            const size_t which = static_cast<size_t>(maker.pick(static_cast<int>(scenes.size())));
            switch (change) {
            case kMoved: {
                const float dx = maker.pick(2) ? static_cast<float>(maker.pick(9) - 4) : maker.real(-3, 3);
                const float dy = static_cast<float>(maker.pick(5) - 2);
                for (RasterVertex& v : scenes[which]->vertices) {
                    v.x += dx;
                    v.y += dy;
                }
                break;
            }
            case kReplaced:
                scenes[which] = newScene();
                break;
            case kAdded:
                scenes.insert(scenes.begin() + static_cast<std::ptrdiff_t>(which), newScene());
                break;
            case kRemoved:
                if (scenes.size() > 1)
                    scenes.erase(scenes.begin() + static_cast<std::ptrdiff_t>(which));
                break;
            case kTextureChanged:
                if (RasterImage* texture = scenes[which]->textures[0].get()) {
                    texture->row(texture->height() / 2)[0] ^= 0x5A;
                    texture->touch();
                }
                break;
            case kTargetWritten: {
                // Written by other means between frames, as a lock would.
                const uint32_t argb = maker.bits();
                r.finishUsing(&region);
                region.fill(0, h / 3, w / 2, h / 2, argb);
                plain.fill(0, h / 3, w / 2, h / 2, argb);
                break;
            }
            default:
                break;
            }

            std::vector<RasterVertex> quad;
            // The whole frame, by the reference.
            switch (start) {
            case kClearAll:
                plain.fill(0, 0, w, h, clearColor);
                break;
            case kClearPart:
                plain.fill(part.x0, part.y0, part.x1, part.y1, clearColor);
                break;
            case kPicture: {
                const DrawState st = copyQuad(plain, pictureLevels, quad);
                ReferenceRasterizer::drawTriangles(st, quad.data(), 2);
                break;
            }
            default:
                break;
            }
            for (const auto& s : scenes) {
                DrawState st = s->state;
                st.target = &plain;
                ReferenceRasterizer::drawTriangles(st, s->vertices.data(), s->vertices.size() / 3);
            }
            TextureLevels plainLevels;
            plainLevels.levels[0] = &plain;
            plainLevels.count = 1;
            const DrawState plainCopyState = copyQuad(plainCopy, plainLevels, quad);
            ReferenceRasterizer::drawTriangles(plainCopyState, quad.data(), 2);
            const DrawState plainBarState = edgeBar(plainCopy, quad);
            ReferenceRasterizer::drawTriangles(plainBarState, quad.data(), 2);

            // The same frame as a region frame, and its copy as another.
            r.beginRegionFrame(&region);
            switch (start) {
            case kClearAll:
                r.clear(&region, {0, 0, w, h}, clearColor, 0.0f);
                break;
            case kClearPart:
                r.clear(&region, part, clearColor, 0.0f);
                break;
            case kPicture: {
                const DrawState st = copyQuad(region, pictureLevels, quad);
                r.drawTriangles(st, quad.data(), 2);
                break;
            }
            default:
                break;
            }
            for (size_t i = 0; i < scenes.size(); ++i) {
                // Something reads the target halfway: the rest of the frame is drawn at once.
                if (change == kReadMidFrame && i == scenes.size() / 2)
                    r.finishUsing(&region);
                r.drawTriangles(scenes[i]->state, scenes[i]->vertices.data(), scenes[i]->vertices.size() / 3);
            }
            TextureLevels regionLevels;
            regionLevels.levels[0] = &region;
            regionLevels.count = 1;
            r.beginRegionFrame(&regionCopy);
            const DrawState copyState = copyQuad(regionCopy, regionLevels, quad);
            r.drawTriangles(copyState, quad.data(), 2);
            const DrawState barState = edgeBar(regionCopy, quad);
            r.drawTriangles(barState, quad.data(), 2);
            r.finish();

            std::string where;
            ASSERT_TRUE(sameImage(region, plain, where)) << "target at " << where;
            ASSERT_TRUE(sameImage(regionCopy, plainCopy, where)) << "copy at " << where;
        }
    }
}

// Whether an area covers every pixel of the added rectangles once and no pixel twice; `exact`:
// and no pixel that was not added. Looks at pixels 0..size-1 in both directions.
testing::AssertionResult coversOnce(const RegionFrame::Area& area, const std::vector<Scissor>& added,
                                    int size, bool exact) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int inArea = 0;
            for (const Scissor& r : area)
                inArea += x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1 ? 1 : 0;
            bool wasAdded = false;
            for (const Scissor& r : added)
                wasAdded = wasAdded || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
            if (inArea > 1 || (wasAdded && inArea == 0) || (exact && !wasAdded && inArea != 0))
                return testing::AssertionFailure() << "pixel " << x << ", " << y << " is in " << inArea
                                                   << " rectangles" << (wasAdded ? "" : " but was not added");
        }
    return testing::AssertionSuccess();
}

// An area takes only the parts of a rectangle it does not have yet: its rectangles never
// overlap, and together they cover what was added, no more.
TEST(RegionFrameArea, RectanglesCoverWhatWasAddedOnce) {
    const std::vector<std::vector<Scissor>> cases = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 10, 10}, {2, 2, 4, 4}},
        {{2, 2, 4, 4}, {0, 0, 10, 10}},   {{0, 4, 20, 6}, {8, 0, 10, 20}, {0, 0, 20, 1}, {19, 0, 20, 20}},
        {{3, 3, 3, 9}, {1, 1, 2, 2}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(testing::Message() << "case " << c);
        RegionFrame::Area area;
        for (const Scissor& rect : cases[c])
            RegionFrame::add(area, rect);
        ASSERT_TRUE(coversOnce(area, cases[c], 20, true));
    }
}

// Too many rectangles are covered by fewer, larger ones that still never overlap: cells of a
// grid where the rectangles lie, so things moving far apart (people walking on both sides of
// a level) do not make the whole stretch between them drawn again; the one rectangle around
// them all only when they are close together.
TEST(RegionFrameArea, TooManyRectanglesAreCoveredByFewerLargerOnes) {
    // Close together: the one around them.
    std::vector<Scissor> row;
    for (int i = 0; i < 25; ++i)
        row.push_back({i * 3, 0, i * 3 + 1, 1});
    RegionFrame::Area many;
    for (const Scissor& rect : row)
        RegionFrame::add(many, rect);
    ASSERT_EQ(many.size(), 1u);
    EXPECT_TRUE(coversOnce(many, row, 80, false));
    EXPECT_EQ(many[0].x0, 0);
    EXPECT_EQ(many[0].x1, 73);

    // Small rectangles on both diagonals of a 400 x 400 target, added in turn.
    std::vector<Scissor> apart;
    for (int i = 0; i < 20; ++i) {
        apart.push_back({i * 20 + 3, i * 20 + 5, i * 20 + 9, i * 20 + 12});
        apart.push_back({390 - i * 20, i * 20 + 1, 396 - i * 20, i * 20 + 4});
    }
    RegionFrame::Area area;
    for (const Scissor& rect : apart)
        RegionFrame::add(area, rect);
    EXPECT_TRUE(coversOnce(area, apart, 400, false));
    EXPECT_LE(area.size(), 24u);
    long pixels = 0;
    for (const Scissor& r : area)
        pixels += static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
    EXPECT_LT(pixels, 400L * 400 / 2) << "the diagonals are drawn again, not the square around them";
}

// Narrow channels widen by bit replication, so every 16-bit value survives a round trip.
TEST(RasterFormats, SixteenBitFormatsRoundTripEveryValue) {
    for (uint32_t format : {kFormatR5G6B5, kFormatA1R5G5B5, kFormatA4R4G4B4, kFormatX1R5G5B5}) {
        for (uint32_t v = 0; v < 65536; ++v) {
            uint8_t in[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}, out[2] = {};
            writeArgb(format, out, readArgb(format, in));
            uint32_t back = out[0] | (out[1] << 8);
            uint32_t mask = format == kFormatX1R5G5B5 ? 0x7FFFu : 0xFFFFu;
            ASSERT_EQ(back & mask, v & mask) << "format " << format << " value " << v;
        }
        uint8_t white[2] = {0xFF, 0xFF};
        EXPECT_EQ(readArgb(format, white) & 0xFFFFFFu, 0xFFFFFFu);
    }
}

TEST(RasterFormats, ImagesPadTheirRows) {
    for (uint32_t format : {kFormatA8R8G8B8, kFormatR8G8B8, kFormatR5G6B5, kFormatD16}) {
        RasterImage image(format, 33, 3);
        EXPECT_GT(image.pitch(), 33 * image.bytesPerPixel());
        EXPECT_EQ(image.pitch() % 4, 0);
    }
}

} // namespace
