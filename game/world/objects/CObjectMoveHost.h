#pragma once
// What a scene object's move asks of the object it moves.
#include "game/foundation/geometry/CVector2.h"

class CObjectMoveHost {
public:
    virtual ~CObjectMoveHost() = default;
    // Where a new move starts: the object's position with its keyframe animation's offset.
    virtual CVector2 GetMoveStart() const = 0;
    // The centre each step goes from, and puts the object at.
    virtual CVector2 GetMovedCentre() const = 0;
    virtual void PlaceMovedCentre(const CVector2& centre) = 0;
    // Where the object is drawn now: a trail's particles are carried there.
    virtual CVector2 GetTrailPoint() const = 0;
};
