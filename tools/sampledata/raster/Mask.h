#pragma once
// A coverage map (0 transparent .. 1 covered) over a rectangle of the picture: what a shape,
// a glyph run or an effect covers, before it is painted.
#include <cstddef>
#include <vector>

#include "sampledata/raster/Path.h"

namespace sampledata {

enum class FillRule { NonZero, EvenOdd };

class Mask {
public:
    Mask() = default;
    Mask(int x0, int y0, int width, int height);

    // The shape's coverage, anti-aliased, clipped to (0, 0, clipWidth, clipHeight).
    static Mask FromPath(const Path& path, int clipWidth, int clipHeight, FillRule rule = FillRule::NonZero);

    int X0() const { return x0_; }
    int Y0() const { return y0_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    // Coverage at a picture pixel (0 outside the rectangle).
    float At(int x, int y) const {
        x -= x0_;
        y -= y0_;
        return x < 0 || y < 0 || x >= width_ || y >= height_
                   ? 0.0f
                   : data_[static_cast<std::size_t>(y) * width_ + x];
    }
    float& Ref(int localX, int localY) { return data_[static_cast<std::size_t>(localY) * width_ + localX]; }
    float Local(int localX, int localY) const {
        return data_[static_cast<std::size_t>(localY) * width_ + localX];
    }

    // The larger coverage of both (union).
    Mask& Union(const Mask& other);
    // This coverage times the other's (intersection).
    Mask& Intersect(const Mask& other);
    // This coverage where the other does not cover.
    Mask& Subtract(const Mask& other);
    Mask& Scale(float factor);
    Mask& Offset(int dx, int dy);
    // A soft copy (three box passes, close to a Gaussian of that radius); grows the rectangle.
    Mask Blurred(float radius) const;
    // Grown by the radius (a round pen), for outlines.
    Mask Dilated(int radius) const;

private:
    int x0_ = 0, y0_ = 0, width_ = 0, height_ = 0;
    std::vector<float> data_;
};

} // namespace sampledata
