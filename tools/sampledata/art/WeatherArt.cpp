#include "sampledata/art/WeatherArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/Mask.h"
#include "sampledata/raster/Path.h"

namespace sampledata {

namespace {

using namespace palette;

constexpr float kWeatherPi = 3.14159265358979f;
constexpr int kBrookH = 64;

// The brook's water: a band of blue with ripples and glints that repeat across its width, so
// that the texture scrolled around by the game flows without a seam. The banks are soft, so
// the strip sits in the grass without an edge. The ripples keep the size they have on a
// 512-pixel strip whatever the width.
Canvas Brook(int width) {
    const float repeats = static_cast<float>(width) / 512.0f;
    Canvas c(width, kBrookH);
    const float w = static_cast<float>(width);
    c.FillAll([&](float x, float y) {
        const float across = (y - kBrookH / 2.0f) / (kBrookH / 2.0f);
        const float bank = SmoothStep(1.0f, 0.55f, std::fabs(across));
        // Waves whose periods divide the width, so the left and right edges meet.
        const float wave = std::sin(2 * kWeatherPi * (x / w * 8 * repeats + y / 23.0f)) * 0.5f +
                           std::sin(2 * kWeatherPi * (x / w * 3 * repeats - y / 41.0f)) * 0.35f;
        const Color deep = Hex(0x2f5a78), shallow = Hex(0x6f9fc0);
        Color water = Mix(deep, shallow, SmoothStep(0.9f, 0.2f, std::fabs(across)) * 0.7f + wave * 0.15f);
        water = Mix(water, kWhite, std::max(0.0f, wave - 0.55f) * 0.9f);
        return WithAlpha(water, bank);
    });
    Path bank;
    for (int i = 0; i < 2; ++i) {
        const float y = i == 0 ? 9.0f : kBrookH - 9.0f;
        std::vector<Vec2> edge;
        const int points = static_cast<int>(32 * repeats);
        for (int k = 0; k <= points; ++k) {
            const float x = w * static_cast<float>(k) / static_cast<float>(points);
            edge.push_back(
                Vec2{x, y + 2.0f * std::sin(2 * kWeatherPi * x / w * 4 * repeats + static_cast<float>(i))});
        }
        bank.AddStroke(edge, 3);
    }
    c.FillPath(bank, kEarth, 0.45f);
    return c;
}

// Seven bands of colour on an arc, fading at both feet into the air.
Canvas Rainbow() {
    constexpr int kW = 560, kH = 240;
    Canvas c(kW, kH);
    const Color bands[] = {Hex(0xd8453a), Hex(0xe8873a), Hex(0xeed45a), Hex(0x6fb04e),
                           Hex(0x4a8fd0), Hex(0x4a5bb0), Hex(0x8a5ab0)};
    const float cx = kW / 2.0f, cy = kH + 20.0f;
    for (int i = 0; i < 7; ++i) {
        const float r = 250.0f - static_cast<float>(i) * 9.0f;
        std::vector<Vec2> arc;
        for (int k = 0; k <= 64; ++k) {
            const float a = kWeatherPi + kWeatherPi * static_cast<float>(k) / 64.0f;
            arc.push_back(Vec2{cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        Path band;
        band.AddStroke(arc, 9.5f);
        c.Fill(Mask::FromPath(band, kW, kH).Blurred(2), bands[i], 0.55f);
    }
    // The feet melt into the air.
    for (int y = 0; y < kH; ++y) {
        const float keep = SmoothStep(static_cast<float>(kH) - 10.0f, 60.0f, static_cast<float>(y));
        for (int x = 0; x < kW; ++x) {
            Premul& p = c.At(x, y);
            p.r *= keep;
            p.g *= keep;
            p.b *= keep;
            p.a *= keep;
        }
    }
    return c;
}

} // namespace

void DrawWeatherArt(OutputFolder& out) {
    // The mill brook bends the 512-pixel strip through its mesh; the rainy heath's runs as wide
    // as both screens and more, in from beyond one edge and out beyond the other, so no end of
    // it is ever seen.
    WritePng(out, "images/levels/level_40/brook.png", Brook(512));
    WritePng(out, "images/levels/level_40/brook_wide.png", Brook(2048));
    WritePng(out, "images/levels/level_40/rainbow.png", Rainbow());
}

} // namespace sampledata
