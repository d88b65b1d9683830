/*
 * Paints the small square pictures that the particle effects use and writes them as PNG files.
 * Each helper starts from a new canvas, builds a shape or a per-pixel formula in white or grey,
 * and returns the canvas by value; the function at the end pairs each picture with its file name.
 * The helpers share no state, so their order does not matter.
 */
#include "sampledata/art/ParticleTextures.h"

#include <cmath>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/raster/Noise.h"

namespace sampledata {

namespace {

using namespace palette;

// Particle pictures are white (or grey) shapes: the effects colour them through their
// colour curves.
Canvas Flame() {
    // The tongue is two curved halves, left and right, that meet along the line x = 32, where each
    // polygon closes itself.
    Canvas c(64, 64);
    Path tongue;
    tongue.AddPolygon(Path::Cubic({32, 60}, {6, 52}, {18, 22}, {32, 4}, 20));
    tongue.AddPolygon(Path::Cubic({32, 4}, {46, 22}, {58, 52}, {32, 60}, 20));
    c.Fill(Mask::FromPath(tongue, 64, 64).Blurred(5),
           RadialGradient{32, 44, 30, {{0, kWhite}, {1, Hex(0xd0d0d0)}}});
    return c;
}

Canvas Smoke() {
    Canvas c(64, 64);
    c.FillAll([](float x, float y) {
        const float d = std::sqrt((x - 32) * (x - 32) + (y - 32) * (y - 32)) / 30;
        const float n = Fbm(x / 14, y / 14, 301, 4);
        // The noise thins the puff unevenly: at the centre a noise of 0.5 gives an alpha of 0.55.
        // The other factor falls to 0 at 30 pixels from the centre, so the square's edge never
        // shows.
        const float a = (1 - SmoothStep(0.3f, 1.0f, d)) * (0.55f + 0.6f * (n - 0.5f));
        return WithAlpha(Hex(0xf0f0f0), Clamp01(a));
    });
    return c;
}

// The hardness is the fraction of the radius at which the alpha has dropped to 0.8, so it belongs
// between 0 and 1. The 16-pixel spark with 0.35 gets there 2.8 pixels out.
Canvas Dot(int size, float hardness) {
    Canvas c(size, size);
    const float r = static_cast<float>(size) / 2;
    c.FillAll(RadialGradient{
        r, r, r, {{0, kWhite}, {hardness, WithAlpha(kWhite, 0.8f)}, {1, WithAlpha(kWhite, 0)}}});
    return c;
}

// A falling raindrop as the eye sees it: a thin streak, faint at its top and bright at its
// foot, upright in the middle of its square (the particles are drawn square, unrotated).
Canvas RainStreak() {
    Canvas c(32, 32);
    Path streak;
    streak.AddStroke({{16, 2}, {16, 30}}, 1.6f);
    c.FillPath(streak, LinearGradient{16, 2, 16, 30, {{0, WithAlpha(kWhite, 0)}, {1, kWhite}}});
    return c;
}

Canvas Leaf() {
    Canvas c(32, 32);
    Path leaf;
    // Both halves run between (4, 28) and (28, 4) and share that diagonal, which the vein then
    // follows.
    leaf.AddPolygon(Path::Quadratic({4, 28}, {4, 6}, {28, 4}, 12));
    leaf.AddPolygon(Path::Quadratic({28, 4}, {28, 26}, {4, 28}, 12));
    c.FillPath(leaf, LinearGradient{4, 28, 28, 4, {{0, Hex(0xe8e8e8)}, {1, kWhite}}});
    Path vein;
    vein.AddStroke({{5, 27}, {26, 6}}, 1.2f);
    c.FillPath(vein, Hex(0xa0a0a0), 0.8f);
    return c;
}

Canvas Star() {
    Canvas c(32, 32);
    Path star;
    star.AddPolygon({{16, 1},
                     {18.5f, 13.5f},
                     {31, 16},
                     {18.5f, 18.5f},
                     {16, 31},
                     {13.5f, 18.5f},
                     {1, 16},
                     {13.5f, 13.5f}});
    const Mask mask = Mask::FromPath(star, 32, 32);
    // The blurred copy goes down first, so the sharp star stays crisp on top of its halo.
    c.Fill(mask.Blurred(3), kWhite, 0.6f);
    c.Fill(mask, kWhite);
    return c;
}

} // namespace

void DrawParticleTextures(OutputFolder& out) {
    WritePng(out, "images/particles/flame.png", Flame());
    WritePng(out, "images/particles/smoke.png", Smoke());
    WritePng(out, "images/particles/spark.png", Dot(16, 0.35f));
    WritePng(out, "images/particles/glow.png", Dot(32, 0.15f));
    WritePng(out, "images/particles/leaf.png", Leaf());
    WritePng(out, "images/particles/raindrop.png", RainStreak());
    WritePng(out, "images/particles/star.png", Star());
}

} // namespace sampledata
