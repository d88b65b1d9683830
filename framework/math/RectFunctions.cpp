/*
 * Overlap tests use strict comparisons: spans 0..10 and 10..20 merely touch, giving false.
 */
#include "framework/math/RectFunctions.h"

bool RectsOverlap(const IntRect& a, const IntRect& b) {
    return a.x < b.x + b.width && a.y < b.y + b.height && b.x < a.x + a.width && b.y < a.y + a.height;
}

IntRect RectIntersection(const IntRect& a, const IntRect& b) {
    return IntRect::intersection(a, b);
}
