#pragma once
// What the level's stock asks of the rest of the level: the spawn sound and the hint arrow, the
// scene that shows the items and the follow-ups of a collection. The free workers, the goals'
// recount, the buttons' refresh and the level id it asks of the level's roles (its context).
// The level board implements it.
class CSpawnedResource;
namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CStockWorld {
public:
    virtual ~CStockWorld() = default;

    // An item was spawned: the hint arrow goes and the spawn sound plays after delay seconds.
    virtual void OnItemSpawned(float delay) = 0;
    // An item is picked up: the hint arrow goes.
    virtual void HideHintArrow() = 0;
    // The item's picture joins the scene (which owns it from then on) or leaves it.
    virtual void AddItemObject(Ruba::CDrawableObject* object) = 0;
    virtual void RemoveItemObject(Ruba::CDrawableObject* object) = 0;
    // The item's amount has gone to its stock: what the level does next.
    virtual void AfterResourceCollected(CSpawnedResource& item) = 0;
};
