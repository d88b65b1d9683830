#pragma once
// Choosing one of the drawing directions from a movement vector.
#include "framework/math/Color.h"
#include "game/foundation/geometry/CDirection.h"
#include "game/foundation/geometry/CVector2.h"

// The direction of the normalised vector by 45-degree sectors (eight directions) or by
// 90-degree sectors (four); the boundary angles go to the sector nearer the vertical, a y of
// 0 counts as up, and the zero vector gives left.
CDirection GetDirectionFromVector(const CVector2& vector, bool eightDirections);
// The point 55 pixels from the first point in the eight-way direction towards the second.
CVector2 GetDirectionOffset(float fromX, float fromY, float toX, float toY);
// Debug colours of walking paths: up and down green, left and right red, right_up and
// left_down blue, the rest white.
Color GetDirectionDebugColor(int direction);
