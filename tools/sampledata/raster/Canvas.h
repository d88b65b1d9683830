#pragma once
// A picture being drawn: premultiplied float RGBA, composited shape by shape, written out as
// PNG or JPEG through the engine's encoders with an ordered dither (no banding in skies).
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sampledata/raster/Color.h"
#include "sampledata/raster/Mask.h"

namespace sampledata {

enum class Blend { Normal, Add, Erase };

struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Premul& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Premul& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // Paints the mask's coverage with paint(x, y) -> Color (x, y at pixel centres).
    template <class Paint>
    requires std::invocable<Paint, float, float>
    void Fill(const Mask& mask, Paint&& paint, float opacity = 1.0f, Blend blend = Blend::Normal) {
        const int xa = std::max(mask.X0(), 0), ya = std::max(mask.Y0(), 0);
        const int xb = std::min(mask.X0() + mask.Width(), width_),
                  yb = std::min(mask.Y0() + mask.Height(), height_);
        for (int y = ya; y < yb; ++y)
            for (int x = xa; x < xb; ++x) {
                const float cover = mask.Local(x - mask.X0(), y - mask.Y0()) * opacity;
                if (cover <= 0.0f)
                    continue;
                Put(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), cover, blend);
            }
    }
    void Fill(const Mask& mask, const Color& color, float opacity = 1.0f, Blend blend = Blend::Normal) {
        Fill(
            mask, [&](float, float) { return color; }, opacity, blend);
    }
    // The whole picture.
    template <class Paint>
    requires std::invocable<Paint, float, float>
    void FillAll(Paint&& paint, float opacity = 1.0f, Blend blend = Blend::Normal) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                Put(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), opacity, blend);
    }
    // Shorthands: a path filled with a colour or a paint.
    template <class Paint>
    requires std::invocable<Paint, float, float>
    void FillPath(const Path& path, Paint&& paint, float opacity = 1.0f, Blend blend = Blend::Normal) {
        Fill(Mask::FromPath(path, width_, height_), std::forward<Paint>(paint), opacity, blend);
    }
    void FillPath(const Path& path, const Color& color, float opacity = 1.0f, Blend blend = Blend::Normal) {
        Fill(Mask::FromPath(path, width_, height_), color, opacity, blend);
    }
    // A soft shadow of the mask, moved by (dx, dy).
    void Shadow(const Mask& mask, float dx, float dy, float blur, const Color& color);

    // Another picture drawn over this one with its top-left corner at (x, y).
    void Draw(const Canvas& source, int x, int y, float opacity = 1.0f, Blend blend = Blend::Normal);
    // A copy scaled to the size (box filter when shrinking, bilinear when growing).
    Canvas Resized(int width, int height) const;
    // Coverage of the picture itself (its alpha) as a mask.
    Mask AlphaMask() const;

    // Compressed files. A picture written without alpha is composed over black.
    std::vector<uint8_t> EncodePng(bool withAlpha) const;
    std::vector<uint8_t> EncodeJpeg(int quality) const;

    void Put(int x, int y, const Color& c, float cover, Blend blend) {
        Premul& d = At(x, y);
        const float a = Clamp01(c.a * cover);
        switch (blend) {
        case Blend::Normal:
            d.r = c.r * a + d.r * (1 - a);
            d.g = c.g * a + d.g * (1 - a);
            d.b = c.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
            break;
        case Blend::Add:
            d.r = std::min(d.r + c.r * a, 1.0f);
            d.g = std::min(d.g + c.g * a, 1.0f);
            d.b = std::min(d.b + c.b * a, 1.0f);
            d.a = std::min(d.a + a * std::max({c.r, c.g, c.b}), 1.0f);
            break;
        case Blend::Erase:
            d.r *= 1 - a;
            d.g *= 1 - a;
            d.b *= 1 - a;
            d.a *= 1 - a;
            break;
        }
    }

private:
    std::vector<uint8_t> Encode(int type, bool withAlpha, int quality) const;

    int width_ = 0, height_ = 0;
    std::vector<Premul> pixels_;
};

// Colour stops along 0..1.
using Stops = std::vector<std::pair<float, Color>>;
Color SampleStops(const Stops& stops, float t);

// Paints for Canvas::Fill.
struct LinearGradient {
    float x0, y0, x1, y1;
    Stops stops;
    Color operator()(float x, float y) const;
};
struct RadialGradient {
    float cx, cy, radius;
    Stops stops;
    Color operator()(float x, float y) const;
};

} // namespace sampledata
