#pragma once
// What the level's scripts read of the level's board and ask of it: the scene objects in file
// order and every one of a name, where the player could order an object, and the sounds, input
// lock and over-drawing they set off (the level's state, lists, way points and goals are read
// from the parts that own them, the scene objects by name, the camera and the emitters from the
// scene (CSceneBoard), the dialogs and hints are asked of CScriptDialogs, the glider of
// CGliderFlights). The level board implements it.
#include <string>
#include <vector>

#include "game/foundation/geometry/CVector2.h"

class CInteractionObj;

namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CScriptWorld {
public:
    virtual ~CScriptWorld() = default;

    // The scene's objects, in file order.
    virtual const std::vector<Ruba::CDrawableObject*>& GetSceneObjects() = 0;
    // Every scene object of that exact name.
    virtual std::vector<Ruba::CDrawableObject*> FindSceneObjects(const std::string& name) = 0;
    // Where the player could order the first object of the kind (any kind for ""), and the
    // object in found (null when there is none).
    virtual CVector2 FindObjectToOrder(const std::string& kind, CInteractionObj** found) = 0;

    virtual void ScheduleScriptSound(const std::string& name, float delay, int maxInstances) = 0;
    // No click is taken for that many seconds.
    virtual void LockInput(float seconds) = 0;
    // The scene object is drawn over the scene by the board.
    virtual void DrawOverScene(Ruba::CDrawableObject* object) = 0;
};
