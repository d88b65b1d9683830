#pragma once
// Outlines for the rasterizer: closed contours of straight segments. Every shape added through
// the builders is turned to the same orientation, so that a non-zero fill of several shapes
// is their union and an even-odd fill cuts holes.
#include <vector>

namespace sampledata {

struct Vec2 {
    float x = 0, y = 0;
};

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine Translate(float x, float y) { return Affine{1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return Affine{sx, 0, 0, sy, 0, 0}; }
    // Degrees, clockwise on the screen (y grows downwards), about the point (cx, cy).
    static Affine Rotate(float degrees, float cx = 0, float cy = 0);
    // This transform applied after `first`.
    Affine operator*(const Affine& first) const;
    Vec2 Apply(Vec2 p) const { return Vec2{a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
};

class Path {
public:
    using Contour = std::vector<Vec2>;

    // A closed polygon (at least three points).
    Path& AddPolygon(const std::vector<Vec2>& points);
    Path& AddRect(float x, float y, float width, float height);
    Path& AddRoundRect(float x, float y, float width, float height, float radius);
    Path& AddEllipse(float cx, float cy, float rx, float ry);
    Path& AddCircle(float cx, float cy, float r) { return AddEllipse(cx, cy, r, r); }
    // A ring sector: the part of the ellipse between the angles (degrees, clockwise from
    // the right) as a pie slice from the centre.
    Path& AddPie(float cx, float cy, float r, float fromDegrees, float toDegrees);
    // A thick line through the points with round joins and ends.
    Path& AddStroke(const std::vector<Vec2>& points, float width);
    // A thick line whose width goes from w0 at the first point to w1 at the last (a tapering
    // branch, a blade of grass); round ends.
    Path& AddTaperedStroke(const std::vector<Vec2>& points, float w0, float w1);
    // A quadratic curve from p0 through the control point to p2 as points (for strokes).
    static std::vector<Vec2> Quadratic(Vec2 p0, Vec2 control, Vec2 p2, int steps = 16);
    static std::vector<Vec2> Cubic(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, int steps = 24);

    Path& Append(const Path& other);
    Path Transformed(const Affine& t) const;

    const std::vector<Contour>& Contours() const { return contours_; }
    bool Empty() const { return contours_.empty(); }
    // Bounding box; false when there is no point.
    bool Bounds(float& minX, float& minY, float& maxX, float& maxY) const;

private:
    void AddNormalized(Contour contour);
    std::vector<Contour> contours_;
};

} // namespace sampledata
