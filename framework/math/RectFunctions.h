#pragma once
// Rectangle tests shared by the widgets, the drawing context and the game.
#include "framework/math/IntRect.h"

// True when the rectangles overlap; rectangles that only touch along an edge do not.
bool RectsOverlap(const IntRect& a, const IntRect& b);

// The common part of two rectangles. A width or height of exactly 0 is a valid result that
// keeps its position; rectangles apart give (0, 0, 0, 0).
IntRect RectIntersection(const IntRect& a, const IntRect& b);
