#pragma once
// What the level's set-up ties to a building: level objects (effects) that appear when its work
// starts or when it is finished and objects that vanish when the work starts, the building a
// research point reveals once it is finished, and the way point an obstacle blocks until it
// is cleared. None of them is owned.
#include <vector>

class CInteractionObj;
class CWayPoint;

namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CBuildingLevelLinks {
public:
    // The object appears when the work starts (onStart) or when the building is finished; null
    // is ignored.
    void AddObjectToEnable(Ruba::CDrawableObject* object, bool onStart);
    // The object vanishes when the work starts; null is ignored.
    void AddObjectToDisableOnStart(Ruba::CDrawableObject* object);
    // The work starts (construction or repair): its objects appear, the others vanish.
    void ShowStartObjects();
    // The building stands: its objects appear.
    void ShowBuiltObjects();

    void SetLinkedBuilding(CInteractionObj* linked) { linkedBuilding_ = linked; }
    // The research point is finished: the linked building comes out and fades in.
    void RevealLinkedBuilding();

    void SetBlockedWayPoint(CWayPoint* wayPoint) { blockedWayPoint_ = wayPoint; }
    // The way is free again.
    void UnblockWayPoint();

private:
    std::vector<Ruba::CDrawableObject*> enableWhenBuilt_;
    std::vector<Ruba::CDrawableObject*> enableOnStart_;
    std::vector<Ruba::CDrawableObject*> disableOnStart_;
    CInteractionObj* linkedBuilding_ = nullptr;
    CWayPoint* blockedWayPoint_ = nullptr;
};
