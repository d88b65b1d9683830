#pragma once
// What the level's scripts read of the level and ask of it: the lists of buildings, producers,
// persons and scene objects in file order, the look-ups the scripts name objects by, and the
// camera shakes, sounds, effects and input lock they set off (the dialogs and hints are asked
// of CScriptDialogs, the glider of CGliderFlights). The level board implements it.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/geometry/CVector2.h"

class CBuilding;
class CInteractionObj;
class CPerson;
class CResourceProducer;
class CWayPoint;
class CLevelGoals;

namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CScriptWorld {
public:
    virtual ~CScriptWorld() = default;

    virtual int GetLevelId() = 0;

    // The level's lists, in file order.
    virtual const std::vector<std::unique_ptr<CBuilding>>& GetScriptBuildings() = 0;
    virtual const std::vector<std::unique_ptr<CResourceProducer>>& GetScriptProducers() = 0;
    virtual const std::vector<std::unique_ptr<CPerson>>& GetScriptPersons() = 0;
    virtual const std::vector<Ruba::CDrawableObject*>& GetSceneObjects() = 0;
    // The first scene object of that exact name, or null; every one of that name.
    virtual Ruba::CDrawableObject* FindSceneObject(const std::string& name) = 0;
    virtual std::vector<Ruba::CDrawableObject*> FindSceneObjects(const std::string& name) = 0;
    // Where the player could order the first object of the kind (any kind for ""), and the
    // object in found (null when there is none).
    virtual CVector2 FindObjectToOrder(const std::string& kind, CInteractionObj** found) = 0;
    // A building with that marker that is not yet built.
    virtual bool HasUnbuiltMarkedBuilding(const std::string& marker) = 0;
    // The centre of the building's scene object (the last found), else fallback.
    virtual CVector2 GetBuildingObjectCentre(const CBuilding* building, CVector2 fallback) = 0;
    virtual CWayPoint* FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) = 0;
    virtual CWayPoint* FindWayPointById(int id) = 0;

    // The goals, and their recount at (x, y).
    virtual CLevelGoals& GetScriptGoals() = 0;
    virtual void UpdateTaskProgress(float x, float y, bool finishAll, int onlyIndex) = 0;

    virtual void ShakeCamera(const std::string& file, float delay) = 0;
    virtual void ScheduleScriptSound(const std::string& name, float delay, int maxInstances) = 0;
    virtual void SpawnScriptEmitter(float x, float y, const std::string& name) = 0;
    // No click is taken for that many seconds.
    virtual void LockInput(float seconds) = 0;
    // The scene object is drawn over the scene by the board.
    virtual void DrawOverScene(Ruba::CDrawableObject* object) = 0;
};
