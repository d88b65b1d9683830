#pragma once
// An integer rectangle in logical-screen pixels.

struct IntRect {
    IntRect() = default;
    IntRect(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}
    bool operator==(const IntRect& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    bool operator!=(const IntRect& other) const { return !(*this == other); }

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
