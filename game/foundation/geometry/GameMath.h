#pragma once
// The small numeric routines every game subsystem shares: rectangle hit test, clamping,
// angle arithmetic in degrees and stepping a value, a point or an angle towards a target by
// a bounded amount per update. All arithmetic is in single-precision floats.
#include <vector>

#include "framework/math/IntRect.h"
#include "game/foundation/geometry/CVector2.h"

// Truncation toward zero; a value an int cannot hold is held at the int's nearest end and NaN
// gives 0 (the conversion itself would be undefined).
int TruncateToInt(float value);

// x in [rect.x, rect.x + width) and y in [rect.y, rect.y + height).
bool RectContainsPoint(const IntRect& rect, int x, int y);

// A rectangle from edges worked out in 64 bits: the corner held at the int's ends and the size
// cut so that the right and bottom edges fit in an int too, so a caller may add them up.
IntRect SaturatedRect(long long x, long long y, long long width, long long height);

// upper when value > upper, else lower when value < lower, else value (the upper test first,
// so crossed bounds give upper above it and lower otherwise).
float ClampToRange(float value, float lower, float upper);
// Ties give the first argument.
float MinFloat(float a, float b);
float MaxFloat(float a, float b);

// Into [0, 360]; exactly 360 stays 360. An endless value gives 0; a NaN passes through.
float NormalizeAngle(float angle);
// The turn from one angle to the other in the positive sense, in [0, 360].
float GetPositiveAngleDelta(float from, float to);
// The turn the other way round: 360 less the positive one, in [0, 360].
float GetNegativeAngleDelta(float from, float to);
// The signed turn from one angle to the other the short way round, in (-180, 180]; a half
// turn gives +180.
float GetShortestAngleDelta(float from, float to);
// Turns the angle by at most step along the shorter way (the angle itself is not brought into
// [0, 360]); on arrival it becomes target exactly as given and the result is true.
bool TurnTowardsAngle(float& angle, float target, float step);

// Moves by at most step; on arrival (a remaining distance equal to step arrives) the value
// becomes target exactly and the result is true.
bool MoveTowards(float& value, float target, float step);
bool MoveTowardsPoint(CVector2& point, float targetX, float targetY, float distance);
