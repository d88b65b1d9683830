// Untextured primitives: lines, rectangles and the scan-line polygon fill.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

#include "engine/graphic/ZGraphic.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"

namespace Ruba {

namespace {

// Colours are stored as 0 to 255, but the surface takes 0 to 1: 255 gives 1.0 and 51 gives 0.2.
// Nothing is clamped here.
float channel(int value) {
    return static_cast<float>(value) / 255.0f;
}

// FillPolygon keeps one of these for each polygon edge that crosses the current row. An edge runs
// from point start to the next point, wrapping at the end, so start alone identifies it when it
// has to be removed.
struct ActiveEdge {
    double x = 0.0;    // where the edge crosses the current scan line
    double step = 0.0; // x change per scan line
    int start = 0;     // the polygon point the edge starts at
};

// Lies in absolute target pixels, already translated and clipped. A span is only stored when its
// length is at least 1.
struct Span {
    int y;
    int left;
    int length;
};

} // namespace

// Clips the line in floats, first against the left and right of mClipRect, then against top and
// bottom. Each cut moves an end along the slope, so the visible part keeps its direction. With
// zero alpha it returns before PrepareDraw.
void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    if (mDrawingImage == nullptr || mColor.alpha <= 0)
        return;
    PrepareDraw();

    float ax = static_cast<float>(x1) + mTranslateX;
    float ay = static_cast<float>(y1) + mTranslateY;
    float bx = static_cast<float>(x2) + mTranslateX;
    float by = static_cast<float>(y2) + mTranslateY;

    const float left = static_cast<float>(mClipRect.x);
    const float right = static_cast<float>(mClipRect.x + mClipRect.width);
    const float top = static_cast<float>(mClipRect.y);
    const float bottom = static_cast<float>(mClipRect.y + mClipRect.height);

    // With the ends ordered by x, only a can lie past the left side alone and only b past the
    // right side alone.
    if (ax > bx) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    if (ax < left) {
        if (bx < left)
            return;
        // Here ax < left <= bx, so the division is never by zero. From (-10, 0) to (10, 20) with
        // left at 0, ay grows by 20 / 20 * 10 and the line starts at (0, 10).
        ay += (by - ay) / (bx - ax) * (left - ax);
        ax = left;
    }
    if (bx >= right) {
        if (ax >= right)
            return;
        // The right bound is exclusive: for a clip over columns 0 to 99, right is 100 and the end
        // moves to 99.
        const float edge = right - 1.0f;
        // A vertical line lying on the edge itself has nothing to slope along.
        if (bx != ax)
            by += (by - ay) / (bx - ax) * (edge - bx);
        bx = edge;
    }
    // The x clipping is finished, so the ends can be reordered by y for the same two tests
    // vertically. From here on ax may be larger than bx.
    if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    if (ay < top) {
        if (by < top)
            return;
        ax += (bx - ax) / (by - ay) * (top - ay);
        ay = top;
    }
    if (by >= bottom) {
        // Rounding up guarantees that ay is at most bottom - 1, so moving by to that row cannot
        // put it above ay. With bottom at 100, an ay of 99.5 is rejected and 99.0 is kept.
        if (std::ceil(ay) >= bottom)
            return;
        const float edge = bottom - 1.0f;
        if (by != ay)
            bx += (bx - ax) / (by - ay) * (edge - by);
        by = edge;
    }

    ZGraphic* surface = mDrawingImage->GetTexture();
    if (surface == nullptr)
        return;
    surface->setTextureQuality(false);
    surface->drawLine(ax, ay, bx, by, channel(mColor.red), channel(mColor.green), channel(mColor.blue),
                      channel(mColor.alpha));
}

void Graphics::DrawRectR(const IntRect& rect) {
    DrawRect(rect.x, rect.y, rect.width, rect.height);
}

// The far sides sit at x + width and y + height: a width of 10 at x 0 gives vertical sides at 0
// and 10. Each side is translated and clipped separately by DrawLine.
void Graphics::DrawRect(int x, int y, int width, int height) {
    DrawLine(x, y, x + width, y);
    DrawLine(x + width, y, x + width, y + height);
    DrawLine(x + width, y + height, x, y + height);
    DrawLine(x, y + height, x, y);
}

void Graphics::FillRectR(const IntRect& rect) {
    FillRect(rect.x, rect.y, rect.width, rect.height);
}

// The translation is cut to whole pixels towards zero, so 1.9 moves the rectangle by 1, while
// DrawLine keeps the fraction.
void Graphics::FillRect(int x, int y, int width, int height) {
    if (mDrawingImage == nullptr || mColor.alpha <= 0)
        return;
    PrepareDraw();
    const IntRect translated(x + static_cast<int>(mTranslateX), y + static_cast<int>(mTranslateY), width,
                             height);
    IntRect r;
    // Each origin must be set before its size, which is measured from it. For x -5 and width 20 in
    // a clip over 0 to 9, r.x is 0 and the width is min(15, 10) - 0 = 10.
    r.x = std::max(translated.x, mClipRect.x);
    r.width = std::min(translated.x + translated.width, mClipRect.x + mClipRect.width) - r.x;
    r.y = std::max(translated.y, mClipRect.y);
    r.height = std::min(translated.y + translated.height, mClipRect.y + mClipRect.height) - r.y;
    // A negative size means the rectangle misses the clip in that direction.
    if (r.width < 0 || r.height < 0)
        r = IntRect();
    ZGraphic* surface = mDrawingImage->GetTexture();
    if (surface == nullptr)
        return;
    surface->drawRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.width),
                      static_cast<float>(r.y + r.height), channel(mColor.red), channel(mColor.green),
                      channel(mColor.blue), channel(mColor.alpha));
}

void Graphics::ClearRectR(const IntRect& rect) {
    ClearRect(rect.x, rect.y, rect.width, rect.height);
}

// Fills with opaque black through FillRect, so translation and clip apply here too. The alpha must
// be above 0, or FillRect would return without drawing.
void Graphics::ClearRect(int x, int y, int width, int height) {
    const Color saved = mColor;
    mColor = Color(0, 0, 0, 255);
    FillRect(x, y, width, height);
    mColor = saved;
}

// Scan-line fill with the even-odd rule. The array holds count pairs of x and y, and the last
// point joins back to the first. Rows are sampled at their centres, y + 0.5; edges enter and leave
// the active list as the rows pass their end points, and the collected spans are drawn at the end.
void Graphics::FillPolygon(const int* points, int count) {
    if (mDrawingImage == nullptr)
        return;
    PrepareDraw();
    if (points == nullptr || count < 3)
        return;

    const size_t n = static_cast<size_t>(count);
    auto px = [&](size_t i) { return static_cast<double>(points[2 * i]); };
    // The vertical translation is already included here, but px leaves out the horizontal one,
    // which addEdge adds itself.
    auto py = [&](size_t i) { return static_cast<double>(points[2 * i + 1]) + mTranslateY; };
    const double tx = mTranslateX;
    const double ty = mTranslateY;

    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return points[2 * a + 1] < points[2 * b + 1]; });

    // With points from y 2 to y 10 and no translation, the first row is ceil(1.5) = 2 and the last
    // is floor(9.5) = 9, the rows whose centres lie between them.
    const double smallest = static_cast<double>(points[2 * order.front() + 1]);
    const double largest = static_cast<double>(points[2 * order.back() + 1]);
    // Limits are taken in doubles before converting, so far-off points cannot overflow an int.
    const int firstLine = static_cast<int>(std::max<double>(mClipRect.y, std::ceil(smallest - 0.5 + ty)));
    const int lastLine = static_cast<int>(
        std::min<double>(mClipRect.y + mClipRect.height - 1, std::floor(largest - 0.5 + ty)));

    std::vector<ActiveEdge> active;
    active.reserve(n);
    std::vector<Span> spans;

    // Does nothing when the edge is not in the list, as with horizontal edges, which are never
    // added.
    auto removeEdge = [&](size_t start) {
        for (size_t k = 0; k < active.size(); ++k) {
            if (static_cast<size_t>(active[k].start) == start) {
                active.erase(active.begin() + static_cast<std::ptrdiff_t>(k));
                return;
            }
        }
    };
    auto addEdge = [&](size_t start, int y) {
        const size_t end = (start + 1) % n;
        // r is the upper end point, q the lower one.
        size_t r = start, q = end;
        if (py(r) > py(q))
            std::swap(r, q);
        const double dy = py(q) - py(r);
        if (dy == 0.0)
            return;
        ActiveEdge edge;
        edge.step = (px(q) - px(r)) / dy;
        // Gives x at the centre of row y, not at the end point, so an edge may also start partway
        // down when its upper end is above the clip. For (0, 0) to (10, 10) at y 3, x is 3.5.
        edge.x = edge.step * (y + 0.5 - py(r)) + px(r) + tx;
        edge.start = static_cast<int>(start);
        active.push_back(edge);
    };

    size_t next = 0;
    for (int y = firstLine; y <= lastLine; ++y) {
        // Takes every point at or above this row's centre. On the first row that includes all
        // points above the clip. An edge is active from its upper end up to, but not including,
        // its lower end, so a vertex shared by two edges is not counted twice.
        while (next < n && py(order[next]) <= y + 0.5) {
            const size_t g = order[next];
            const size_t h = (g + n - 1) % n;
            const size_t p = (g + 1) % n;
            // Edge from H to G.
            if (py(h) <= y - 0.5)
                removeEdge(h);
            else if (py(h) > y + 0.5)
                addEdge(h, y);
            // Edge from G to P.
            if (py(p) <= y - 0.5)
                removeEdge(g);
            else if (py(p) > y + 0.5)
                addEdge(g, y);
            ++next;
        }
        // Edges of a self-crossing polygon can change places between rows, so the order is rebuilt
        // for each one.
        std::sort(active.begin(), active.end(),
                  [](const ActiveEdge& a, const ActiveEdge& b) { return a.x < b.x; });
        for (size_t k = 0; k + 1 < active.size(); k += 2) {
            // A column is filled when its centre lies between the two crossings. From 2.3 to 6.7
            // that is ceil(1.8) = 2 to floor(6.2) = 6, a span of 5 pixels.
            const double leftEdge = std::max<double>(std::ceil(active[k].x - 0.5), mClipRect.x);
            const double rightEdge =
                std::min<double>(std::floor(active[k + 1].x - 0.5), mClipRect.x + mClipRect.width - 1);
            // NaN edges (none should arise) and empty spans are skipped before any conversion.
            if (!(rightEdge >= leftEdge))
                continue;
            const int left = static_cast<int>(leftEdge);
            const int right = static_cast<int>(rightEdge);
            // Once the list is full, further spans are dropped while the loop runs on.
            if (right >= left && spans.size() < static_cast<size_t>(kMaxPolygonSpans))
                spans.push_back(Span{y, left, right - left + 1});
        }
        // Must follow the span output: it moves each crossing to the centre of the next row, where
        // addEdge will place new edges.
        for (ActiveEdge& edge : active)
            edge.x += edge.step;
    }

    ZGraphic* surface = mDrawingImage->GetTexture();
    if (surface == nullptr)
        return;
    applyImageStates(surface, mDrawingImage);
    // The spans are absolute target pixels: drawn without the translation again, each as a
    // line from its first pixel to the one past its last.
    const float r = channel(mColor.red), g = channel(mColor.green), b = channel(mColor.blue),
                a = channel(mColor.alpha);
    for (const Span& span : spans) {
        const float sy = static_cast<float>(span.y);
        surface->drawLine(static_cast<float>(span.left), sy, static_cast<float>(span.left + span.length), sy,
                          r, g, b, a);
    }
}

} // namespace Ruba
