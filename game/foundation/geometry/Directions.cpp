/*
 * Sorts vectors into direction sectors and turns a direction into an offset point or a debug
 * colour. GetDirectionFromVector does the sorting; GetDirectionOffset uses its eight-way result to
 * pick a rotation.
 */
#include "game/foundation/geometry/Directions.h"

#include <cmath>

#include "framework/math/Transform.h"

CDirection GetDirectionFromVector(const CVector2& vector, bool eightDirections) {
    const CVector2 n = vector.Normalized();
    // Written as a negated test so that a NaN length also ends here, as the zero vector does.
    if (!(n.Length() > 0.0f))
        return kDirLeft;
    // Rounding can put a component a hair outside [-1, 1]; arccos is not defined there.
    const double x = n.x > 1.0f ? 1.0 : (n.x < -1.0f ? -1.0 : static_cast<double>(n.x));
    const float angle = static_cast<float>(std::acos(x) * 180.0 / static_cast<double>(3.14159265358979f));
    // The arccos of x gives only 0 to 180 degrees, so the sign of y has to tell down from up. The
    // vector (3, 4) gives about 53 degrees with y positive: right_down among eight directions,
    // down among four.
    const bool down = n.y > 0.0f;
    if (eightDirections) {
        if (angle < 22.5f)
            return kDirRight;
        if (angle <= 67.5f)
            return down ? kDirRightDown : kDirRightUp;
        if (angle <= 112.5f)
            return down ? kDirDown : kDirUp;
        if (angle <= 157.5f)
            return down ? kDirLeftDown : kDirLeftUp;
        return kDirLeft;
    }
    if (angle < 45.0f)
        return kDirRight;
    if (angle <= 135.0f)
        return down ? kDirDown : kDirUp;
    return kDirLeft;
}

CVector2 GetDirectionOffset(float fromX, float fromY, float toX, float toY) {
    const CVector2 from(fromX, fromY);
    const CDirection direction = GetDirectionFromVector((CVector2(toX, toY) - from).Normalized(), true);
    float degrees = 0.0f;
    switch (direction) {
    case kDirUp:
        degrees = 90.0f;
        break;
    case kDirDown:
        degrees = -90.0f;
        break;
    case kDirLeft:
        degrees = 180.0f;
        break;
    case kDirRightUp:
        degrees = 45.0f;
        break;
    case kDirRightDown:
        degrees = -45.0f;
        break;
    case kDirLeftUp:
        degrees = 135.0f;
        break;
    case kDirLeftDown:
        degrees = -135.0f;
        break;
    // Right needs no turn and keeps 0 degrees.
    default:
        break;
    }
    Ruba::Transform rotation;
    rotation.RotateDegrees(degrees);
    Ruba::Point2 offset;
    // The arm is always 55 long, even when the second point is nearer; for coinciding points the
    // direction is left, so the arm points left.
    offset.x = 55.0f;
    offset = rotation.GetMatrix().TransformPoint(offset);
    return CVector2(from.x + offset.x, from.y + offset.y);
}

Color GetDirectionDebugColor(int direction) {
    switch (direction) {
    case kDirUp:
    case kDirDown:
        return Color(0, 255, 0);
    case kDirLeft:
    case kDirRight:
        return Color(255, 0, 0);
    case kDirRightUp:
    case kDirLeftDown:
        return Color(0, 0, 255);
    default:
        return Color(255, 255, 255);
    }
}
