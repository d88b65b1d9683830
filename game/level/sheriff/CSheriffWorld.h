#pragma once
// What the level's sheriff asks of the level's board: the scene his glider flight is shown in,
// with its take-off sound. The level board implements it.
#include <string>

class CSceneBoard;
namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CSheriffWorld {
public:
    virtual ~CSheriffWorld() = default;

    // The scene the flight's picture belongs to; the picture joins its list (which owns it).
    virtual CSceneBoard* GetFlightScene() = 0;
    virtual void AddFlightObject(Ruba::CDrawableObject* object) = 0;
    virtual void ScheduleFlightSound(const std::string& name, float delay, int maxInstances) = 0;
};
