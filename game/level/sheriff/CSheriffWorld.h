#pragma once
// What the level's sheriff asks of the rest of the level: whether the level is won, the
// building of a type and the way point an order to it takes, and the scene his glider flight
// is shown in, with its take-off sound. The level board implements it.
#include <string>

class CBuilding;
class CInteractionObj;
class CSceneBoard;
class CVector2;
class CWayPoint;
namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CSheriffWorld {
public:
    virtual ~CSheriffWorld() = default;

    virtual bool IsLevelCompleted() = 0;
    // The first building of the type, or null.
    virtual CBuilding* FindBuildingByType(const std::string& type) = 0;
    // The way point an order to the glider walks to, and the point used there.
    virtual CWayPoint* GliderWayPoint(CInteractionObj* glider, CVector2* usePoint) = 0;
    // The scene the flight's picture belongs to; the picture joins its list (which owns it).
    virtual CSceneBoard* GetFlightScene() = 0;
    virtual void AddFlightObject(Ruba::CDrawableObject* object) = 0;
    virtual void ScheduleFlightSound(const std::string& name, float delay, int maxInstances) = 0;
};
