#pragma once
// What the level's routing reads of the rest of the level: the level id and the buildings,
// resource producers and persons in the level's own order, whether a person stands at a use
// point and where the first spawned resource item lies. The level board implements it; nothing
// here changes the level.
#include <vector>

class CBuilding;
class CInteractionObj;
class CPerson;
class CResourceProducer;
class CVector2;

class CRoutingWorld {
public:
    virtual ~CRoutingWorld() = default;

    virtual int GetLevelId() = 0;
    // In the level file's order; not owned.
    virtual const std::vector<CBuilding*>& GetBuildings() = 0;
    virtual const std::vector<CResourceProducer*>& GetResourceProducers() = 0;
    // In the level's list order; not owned.
    virtual const std::vector<CPerson*>& GetPersons() = 0;
    // Some person whose target is the object stands at (x, y).
    virtual bool IsUsePointTaken(float x, float y, CInteractionObj* object) = 0;
    // The position of the first spawned resource item's scene object; false when no item lies
    // on the level.
    virtual bool GetFirstSpawnedItemPosition(CVector2& position) = 0;
};
