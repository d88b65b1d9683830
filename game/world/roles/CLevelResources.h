#pragma once
// The level as its world objects see it when they pay, produce and hand over resources: the
// four stocks, prices, floating amounts, spawned resource items, the highlight of a
// resource's sources and the particle effects that mark a source coming back. The level board
// implements it.
#include <string>

#include "game/foundation/tuning/ResourceAmount.h"

class CSpawnedResource;

class CLevelResources {
public:
    virtual ~CLevelResources() = default;

    virtual ResourceAmount GetStock() = 0;
    // The stocks and the free workers cover the price.
    virtual bool HasResources(const ResourceAmount& price, int workers) = 0;
    // Unless showOnly, takes the amounts (the stocks stay at 0 or above) and refreshes the
    // buttons; either way shows each amount above 0 floating up from (x, y), one after
    // another.
    virtual void PayResources(const ResourceAmount& price, float x, float y, bool showOnly) = 0;
    // Adds the amounts and recounts the goals with (x, y) as where it happened.
    virtual void AddResources(const ResourceAmount& amount, float x, float y) = 0;
    // Counts the amount as produced by the source kind and drops one resource item of the
    // resource at (x, y): index is its place in its batch (from 1), delay the seconds before
    // it appears. The board owns the item.
    virtual CSpawnedResource* SpawnResource(float x, float y, const std::string& resourceName,
                                            const std::string& sourceKind, int amount, int index,
                                            float delay) = 0;
    // The item still lies on the map.
    virtual bool IsResourceItemAvailable(const CSpawnedResource* item) = 0;
    // Five items of one random resource at the point.
    virtual void DropRobberLoot(float x, float y) = 0;
    // Every building and producer related to the resource shows its highlight.
    virtual void HighlightResourceSources(const std::string& resourceName) = 0;
    // Starts the particle effect of that name once at the board point (x, y).
    virtual void SpawnEffect(const std::string& name, float x, float y) = 0;
};
