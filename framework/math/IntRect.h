#pragma once
// An integer rectangle in logical-screen pixels.

struct IntRect {
    IntRect() = default;
    IntRect(int left, int top, int w, int h) : x(left), y(top), width(w), height(h) {}
    bool operator==(const IntRect& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    bool operator!=(const IntRect& other) const { return !(*this == other); }

    // The common part of two rectangles. An edge-on overlap keeps its position with a zero
    // size; no overlap at all gives (0, 0, 0, 0).
    static IntRect intersection(const IntRect& a, const IntRect& b) {
        IntRect r;
        r.x = a.x > b.x ? a.x : b.x;
        r.y = a.y > b.y ? a.y : b.y;
        const int right = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
        const int bottom = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
        r.width = right - r.x;
        r.height = bottom - r.y;
        if (r.width < 0 || r.height < 0)
            return IntRect();
        return r;
    }

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
