#pragma once
// A rectangle of doubles (x, y, width, height), the source and destination of the drawing
// context's fractional image draws.

struct DoubleRect {
    DoubleRect() = default;
    DoubleRect(double left, double top, double w, double h) : x(left), y(top), width(w), height(h) {}

    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};
