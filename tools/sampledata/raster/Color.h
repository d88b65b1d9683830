#pragma once
// Colours of the sample artwork: straight (not premultiplied) RGBA in 0..1, written as the
// hex triples the palette uses.
#include <algorithm>
#include <cstdint>

namespace sampledata {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an opacity.
constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                 alpha};
}

inline Color Mix(const Color& x, const Color& y, float t) {
    return Color{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

inline Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// Lighter (amount > 0, towards white) or darker (amount < 0, towards black).
inline Color Shade(const Color& c, float amount) {
    return amount >= 0 ? Mix(c, Color{1, 1, 1, c.a}, amount) : Mix(c, Color{0, 0, 0, c.a}, -amount);
}

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

inline float SmoothStep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

} // namespace sampledata
