/*
 * Composites shapes and other pictures into a buffer of premultiplied float pixels, rescales it
 * and encodes it to compressed bytes. Colours come in straight and are multiplied by alpha as they
 * are painted; they are divided by it again only where straight values are needed, in Encode and
 * in the blends that Draw hands to Put. The gradients at the end are paints that Fill calls per
 * pixel, and both reduce a point to one position along their colour stops.
 */
#include "sampledata/raster/Canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/image/ZImage.h"

namespace sampledata {

namespace {

// 4 x 4 ordered dither, in steps of 1/16 of one 8-bit level, centred on 0.
constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The dither, under half a level either way, is added before rounding. A value of 0.5 is level
// 127.5, so half of the 4 x 4 cells give 127 and half 128, while a value exactly on a level is not
// changed.
uint32_t ToByte(float v, float dither) {
    const float scaled = v * 255.0f + dither;
    return static_cast<uint32_t>(std::clamp(static_cast<int>(std::floor(scaled + 0.5f)), 0, 255));
}

} // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

void Canvas::Shadow(const Mask& mask, float dx, float dy, float blur, const Color& color) {
    // Works on a copy, so the caller's mask stays where it is. The offset is rounded to whole
    // pixels, as masks sit on the pixel grid.
    Mask soft = blur > 0 ? mask.Blurred(blur) : mask;
    soft.Offset(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
    Fill(soft, color);
}

void Canvas::Draw(const Canvas& source, int x, int y, float opacity, Blend blend) {
    // Clips to the part both pictures share, so x and y may be negative: at x = -3 the first
    // column drawn is the source's column 3.
    const int xa = std::max(x, 0), ya = std::max(y, 0);
    const int xb = std::min(x + source.width_, width_), yb = std::min(y + source.height_, height_);
    for (int py = ya; py < yb; ++py)
        for (int px = xa; px < xb; ++px) {
            const Premul& s = source.At(px - x, py - y);
            if (s.a <= 0.0f && blend != Blend::Add)
                continue;
            if (blend == Blend::Normal) {
                // The source is already multiplied by its alpha, so only the opacity is applied to
                // its colour; multiplying by s.a again would darken soft edges.
                Premul& d = At(px, py);
                const float k = opacity;
                d.r = s.r * k + d.r * (1 - s.a * k);
                d.g = s.g * k + d.g * (1 - s.a * k);
                d.b = s.b * k + d.b * (1 - s.a * k);
                d.a = s.a * k + d.a * (1 - s.a * k);
            } else {
                // Put expects straight colour and multiplies by alpha itself, so the
                // premultiplication is undone first: 0.25 at alpha 0.5 goes in as 0.5.
                const float inv = s.a > 0 ? 1.0f / s.a : 0.0f;
                Put(px, py, Color{s.r * inv, s.g * inv, s.b * inv, s.a}, opacity, blend);
            }
        }
}

Canvas Canvas::Resized(int width, int height) const {
    Canvas out(width, height);
    const float sx = static_cast<float>(width_) / static_cast<float>(width);
    const float sy = static_cast<float>(height_) / static_cast<float>(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Premul sum;
            // The box filter needs both sides to shrink or stay equal; if either one grows, the
            // bilinear branch handles both.
            if (sx >= 1.0f && sy >= 1.0f) {
                const int xa = static_cast<int>(static_cast<float>(x) * sx);
                // Averages whole source pixels, at least one per target pixel. From width 10 to 4
                // the step is 2.5, so target 0 takes columns 0 and 1, and target 1 takes 2 to 4.
                // Premultiplied values keep the colour of transparent pixels out of the average.
                const int xb = std::max(xa + 1, static_cast<int>(static_cast<float>(x + 1) * sx));
                const int ya = static_cast<int>(static_cast<float>(y) * sy);
                const int yb = std::max(ya + 1, static_cast<int>(static_cast<float>(y + 1) * sy));
                int n = 0;
                for (int v = ya; v < std::min(yb, height_); ++v)
                    for (int u = xa; u < std::min(xb, width_); ++u) {
                        const Premul& p = At(u, v);
                        sum.r += p.r;
                        sum.g += p.g;
                        sum.b += p.b;
                        sum.a += p.a;
                        ++n;
                    }
                if (n > 0) {
                    const float k = 1.0f / static_cast<float>(n);
                    sum = Premul{sum.r * k, sum.g * k, sum.b * k, sum.a * k};
                }
            } else {
                // Maps pixel centre to pixel centre. From width 4 to 8, target 3 lands at 3.5 x
                // 0.5 - 0.5 = 1.25, a quarter of the way from column 1 to 2. The clamp repeats the
                // border pixels at the edges.
                const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f,
                                            static_cast<float>(width_ - 1));
                const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f,
                                            static_cast<float>(height_ - 1));
                const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
                const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
                const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
                auto lerp = [](const Premul& a, const Premul& b, float t) {
                    return Premul{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                                  a.a + (b.a - a.a) * t};
                };
                sum = lerp(lerp(At(x0, y0), At(x1, y0), tx), lerp(At(x0, y1), At(x1, y1), tx), ty);
            }
            out.At(x, y) = sum;
        }
    return out;
}

Mask Canvas::AlphaMask() const {
    Mask mask(0, 0, width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            mask.Ref(x, y) = At(x, y).a;
    return mask;
}

std::vector<uint8_t> Canvas::Encode(int type, bool withAlpha, int quality) const {
    auto pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Premul& p = At(x, y);
            const float dither = kBayer[y & 3][x & 3] / 16.0f - 0.46875f;
            float r = p.r, g = p.g, b = p.b, a = Clamp01(p.a);
            // With alpha, the file gets straight colour. Without it, the premultiplied values are
            // written as they are, which equals composing over black.
            if (withAlpha && a > 0.0f) {
                r /= a;
                g /= a;
                b /= a;
            }
            // Alpha is rounded without dither, so even areas of opacity stay even. Pixels whose
            // alpha rounds to 0 are stored as all zero.
            const uint32_t alpha = withAlpha ? ToByte(a, 0.0f) : 255u;
            pixels[static_cast<size_t>(y) * width_ + x] =
                alpha == 0 ? 0u
                           : ZImage::pack(ToByte(r, dither), ToByte(g, dither), ToByte(b, dither), alpha);
        }
    ZImage image;
    image.setPixels(width_, height_, withAlpha, std::move(pixels));
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    // A failed encoding gives an empty vector, which the caller has to check for.
    if (!image.encode(type, bytes, size, quality) || size <= 0)
        return {};
    return std::vector<uint8_t>(bytes.get(), bytes.get() + size);
}

std::vector<uint8_t> Canvas::EncodePng(bool withAlpha) const {
    return Encode(ZImage::kPng, withAlpha, 100);
}

std::vector<uint8_t> Canvas::EncodeJpeg(int quality) const {
    return Encode(ZImage::kJpg, false, quality);
}

// The stops must be in ascending order. With stops at 0, 0.4 and 1, t = 0.7 lies halfway between
// the last two. Positions outside the range take the nearest end colour, two stops at one position
// make a hard edge, and an empty list gives opaque black.
Color SampleStops(const Stops& stops, float t) {
    if (stops.empty())
        return Color{};
    if (t <= stops.front().first)
        return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].first) {
            const float span = stops[i].first - stops[i - 1].first;
            return Mix(stops[i - 1].second, stops[i].second,
                       span > 0 ? (t - stops[i - 1].first) / span : 1.0f);
        }
    return stops.back().second;
}

Color LinearGradient::operator()(float x, float y) const {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    // Projects the point onto the axis: from (0, 0) to (0, 100), the point (30, 25) gives 2500 /
    // 10000 = 0.25. An axis of no length uses position 0.
    const float t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0f;
    return SampleStops(stops, t);
}

Color RadialGradient::operator()(float x, float y) const {
    const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return SampleStops(stops, radius > 0 ? d / radius : 1.0f);
}

} // namespace sampledata
