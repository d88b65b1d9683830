#pragma once
// Turns the scene's plain objects into the level's buildings and resource producers, in the
// order of the scene: a building for each picture of a building kind (at most 256; further ones
// stay pictures), its obstacle blocking the way point under it, and a producer for each object
// with producer settings. A research point hides the mines and rivers under it until it is
// finished. The lists it fills are CLevelStructures' (file order, with their look-ups by
// scene object); the way point an obstacle blocks is the way graphs', the level file's name for
// its warnings the stage's.
#include <map>
#include <memory>
#include <vector>

class CBuilding;
class CBuildingEffects;
class CLevelContext;
class CLevelStage;
class CWayGraphQueries;
class CResourceProducer;
namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CLevelStructureMaker {
public:
    // The lists the maker fills.
    struct Lists {
        std::vector<std::unique_ptr<CBuilding>>& buildings;
        std::map<const Ruba::CDrawableObject*, CBuilding*>& buildingsByObject;
        std::vector<std::unique_ptr<CResourceProducer>>& producers;
        std::map<const Ruba::CDrawableObject*, CResourceProducer*>& producersByObject;
    };
    // What every building is handed (not owned).
    struct BuildingCalls {
        CBuildingEffects& effects;
    };

    // Everything handed outlives the maker; the buildings and producers are handed the context.
    CLevelStructureMaker(CLevelStage& stage, const CLevelContext& context, CWayGraphQueries& wayGraphs,
                         BuildingCalls calls, Lists lists);
    CLevelStructureMaker(const CLevelStructureMaker&) = delete;
    CLevelStructureMaker& operator=(const CLevelStructureMaker&) = delete;

    // The buildings of the scene (a copy: the list may change meanwhile); the last camp made,
    // or null when there is none.
    CBuilding* MakeBuildings(std::vector<Ruba::CDrawableObject*> scene);
    // The producers of the scene, after the buildings (the research points hide some).
    void MakeProducers(std::vector<Ruba::CDrawableObject*> scene);

private:
    CLevelStage& stage_;
    const CLevelContext& context_;
    CWayGraphQueries& wayGraphs_;
    BuildingCalls calls_;
    Lists lists_;
};
