/*
 * Builds closed contours from shapes, as plain lists of points. The builders compute their points
 * and pass them to AddNormalized, which gives contours one winding direction before storing them.
 * Curves become straight segments, and SegmentsFor picks how many from the radius. Strokes are
 * pieced together from overlapping circles and quadrilaterals, so they need a non-zero fill to
 * merge into one shape.
 */
#include "sampledata/raster/Path.h"

#include <algorithm>
#include <cmath>

namespace sampledata {

namespace {

constexpr float kPi = 3.14159265358979f;

// Shoelace formula over the closed ring; the modulo joins the last point to the first. With y
// growing downwards a positive result means clockwise on the screen: (0,0), (1,0), (1,1), (0,1)
// gives +1.
float SignedArea(const Path::Contour& c) {
    double area = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const Vec2& p = c[i];
        const Vec2& q = c[(i + 1) % c.size()];
        area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(area * 0.5);
}

// Radius 10 gives 24 segments and radius 100 gives 132; the clamp stops very large shapes at 256.
int SegmentsFor(float radius) {
    return std::clamp(static_cast<int>(radius * 1.2f) + 12, 12, 256);
}

} // namespace

Affine Affine::Rotate(float degrees, float cx, float cy) {
    const float r = degrees * kPi / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    Affine rot{cs, sn, -sn, cs, 0, 0};
    // The factors apply from right to left: move the centre to the origin, turn, then move back.
    return Translate(cx, cy) * rot * Translate(-cx, -cy);
}

Affine Affine::operator*(const Affine& o) const {
    return Affine{a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                  b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

// Fewer than three points enclose no area and are dropped without an error, so a builder call may
// leave the path unchanged. Contours with negative area are reversed.
void Path::AddNormalized(Contour contour) {
    if (contour.size() < 3)
        return;
    if (SignedArea(contour) < 0)
        std::reverse(contour.begin(), contour.end());
    contours_.push_back(std::move(contour));
}

Path& Path::AddPolygon(const std::vector<Vec2>& points) {
    AddNormalized(points);
    return *this;
}

Path& Path::AddRect(float x, float y, float width, float height) {
    AddNormalized({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
    return *this;
}

Path& Path::AddRoundRect(float x, float y, float width, float height, float radius) {
    // Holding the radius to half the shorter side keeps neighbouring arcs from overlapping: a 40
    // by 10 rectangle asked for radius 8 gets 5, and its ends become half circles.
    radius = std::min({radius, width / 2, height / 2});
    if (radius <= 0.5f)
        return AddRect(x, y, width, height);
    Contour c;
    const int steps = std::max(4, SegmentsFor(radius) / 4);
    // The centres run top right, bottom right, bottom left, top left, to match arcs starting at
    // -90, 0, 90 and 180 degrees; changing one order without the other would make the outline
    // cross itself. The straight sides appear where one arc's last point joins the next arc's
    // first.
    const Vec2 centres[4] = {{x + width - radius, y + radius},
                             {x + width - radius, y + height - radius},
                             {x + radius, y + height - radius},
                             {x + radius, y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -90.0f + 90.0f * static_cast<float>(corner);
        for (int i = 0; i <= steps; ++i) {
            const float ang =
                (start + 90.0f * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
            c.push_back(
                {centres[corner].x + radius * std::cos(ang), centres[corner].y + radius * std::sin(ang)});
        }
    }
    AddNormalized(std::move(c));
    return *this;
}

Path& Path::AddEllipse(float cx, float cy, float rx, float ry) {
    if (rx <= 0 || ry <= 0)
        return *this;
    const int n = SegmentsFor(std::max(rx, ry));
    Contour c;
    // Stops before n because the contour closes itself; a point at 360 degrees would repeat the
    // first.
    for (int i = 0; i < n; ++i) {
        const float ang = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        c.push_back({cx + rx * std::cos(ang), cy + ry * std::sin(ang)});
    }
    AddNormalized(std::move(c));
    return *this;
}

Path& Path::AddPie(float cx, float cy, float r, float fromDegrees, float toDegrees) {
    if (toDegrees <= fromDegrees || r <= 0)
        return *this;
    // Takes the slice's share of a full circle's segments, but at least two: radius 10 over 90
    // degrees gets 24 * 90 / 360 = 6.
    const int n = std::max(
        2, static_cast<int>(static_cast<float>(SegmentsFor(r)) * (toDegrees - fromDegrees) / 360.0f));
    Contour c{{cx, cy}};
    for (int i = 0; i <= n; ++i) {
        const float ang =
            (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(n)) * kPi /
            180.0f;
        c.push_back({cx + r * std::cos(ang), cy + r * std::sin(ang)});
    }
    AddNormalized(std::move(c));
    return *this;
}

Path& Path::AddStroke(const std::vector<Vec2>& points, float width) {
    return AddTaperedStroke(points, width, width);
}

Path& Path::AddTaperedStroke(const std::vector<Vec2>& points, float w0, float w1) {
    if (points.empty())
        return *this;
    const size_t n = points.size();
    // Width follows the point's index, not the distance along the line: three points tapering from
    // 10 to 4 get 10, 7 and 4 however they are spaced. A single point gets w0 and becomes one
    // circle.
    auto widthAt = [&](size_t i) {
        return n < 2 ? w0 : w0 + (w1 - w0) * static_cast<float>(i) / static_cast<float>(n - 1);
    };
    for (size_t i = 0; i < n; ++i)
        AddCircle(points[i].x, points[i].y, widthAt(i) / 2);
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec2 p = points[i], q = points[i + 1];
        const float dx = q.x - p.x, dy = q.y - p.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // Nearly coincident points have no usable direction to divide by, and their circles
        // already cover the spot.
        if (len < 1e-4f)
            continue;
        const float nx = -dy / len, ny = dx / len;
        const float hp = widthAt(i) / 2, hq = widthAt(i + 1) / 2;
        AddNormalized({{p.x + nx * hp, p.y + ny * hp},
                       {q.x + nx * hq, q.y + ny * hq},
                       {q.x - nx * hq, q.y - ny * hq},
                       {p.x - nx * hp, p.y - ny * hp}});
    }
    return *this;
}

// Gives steps + 1 points, both ends included; steps must be positive, since t divides by it.
std::vector<Vec2> Path::Quadratic(Vec2 p0, Vec2 control, Vec2 p2, int steps) {
    std::vector<Vec2> out;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps), u = 1 - t;
        out.push_back({u * u * p0.x + 2 * u * t * control.x + t * t * p2.x,
                       u * u * p0.y + 2 * u * t * control.y + t * t * p2.y});
    }
    return out;
}

std::vector<Vec2> Path::Cubic(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, int steps) {
    std::vector<Vec2> out;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps), u = 1 - t;
        // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back({a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y});
    }
    return out;
}

Path& Path::Append(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

Path Path::Transformed(const Affine& t) const {
    Path out;
    for (const Contour& c : contours_) {
        Contour moved;
        moved.reserve(c.size());
        for (const Vec2& p : c)
            moved.push_back(t.Apply(p));
        // A mirroring transform such as Scale(-1, 1) reverses the winding. Without normalizing
        // again, a mirrored shape would cancel an overlapping one under the non-zero rule.
        out.AddNormalized(std::move(moved));
    }
    return out;
}

// The first point seeds the box, so the values passed in do not matter; with no points they stay
// untouched.
bool Path::Bounds(float& minX, float& minY, float& maxX, float& maxY) const {
    bool any = false;
    for (const Contour& c : contours_)
        for (const Vec2& p : c) {
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    return any;
}

} // namespace sampledata
