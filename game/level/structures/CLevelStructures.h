#pragma once
// The level's buildings and resource producers: the lists in the order of their scene objects
// in the level file (owned, with their look-ups by scene object), the main building, the
// answers about them, their updates and their draw passes. The board calls each step in its own
// order; their maker asks the way graphs for the way points and the stage for the file name, and
// whether the pointer rests on an action button (a highlighted building then shows no panels) is
// asked of the action buttons.
//
// Determinism: every scan runs over a list in file order and, where it returns one element,
// returns the first that matches, never in pointer order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/geometry/CVector2.h"
#include "game/level/goals/CGoalBuilding.h"
#include "game/level/goals/CGoalBuildings.h"
#include "game/level/structures/CLevelStructureMaker.h"
#include "game/level/structures/CStructureLists.h"
#include "game/world/roles/CResourceHighlights.h"

class CBuilding;
class CDigestHasher;
class CDrawableDummy;
class CInteractionObj;
class CLevelContext;
class CLevelStage;
class CResourceProducer;
class CSceneBoard;
class CWayGraphQueries;
namespace Ruba {
class CDrawableObject;
class Graphics;
} // namespace Ruba

class CLevelStructures : public CStructureLists, public CGoalBuildings, public CResourceHighlights {
public:
    using BuildingList = std::vector<std::unique_ptr<CBuilding>>;
    using ProducerList = std::vector<std::unique_ptr<CResourceProducer>>;

    // The siblings the lists ask.
    struct Siblings {
        CWayGraphQueries& wayGraphs; // the way point an obstacle blocks
    };

    // stage, context and the siblings outlive the lists; calls and the context are handed to
    // every building.
    CLevelStructures(CLevelStage& stage, const CLevelContext& context,
                     CLevelStructureMaker::BuildingCalls calls, const Siblings& siblings);
    ~CLevelStructures() override;
    CLevelStructures(const CLevelStructures&) = delete;
    CLevelStructures& operator=(const CLevelStructures&) = delete;

    // --- Making and unmaking.
    // The buildings of the scene (a copy: the scene may change meanwhile); the last camp made
    // becomes the main building.
    void MakeBuildings(std::vector<Ruba::CDrawableObject*> scene);
    // The producers of the scene, after the buildings (the research points hide some).
    // Now that obstacles block their way points, every building binds its use way points again.
    void RefreshPlaceLayouts();
    void MakeProducers(std::vector<Ruba::CDrawableObject*> scene);
    // Producers first, then buildings, each list after its look-up.
    void Clear();

    // --- The lists, in file order.
    const BuildingList& GetBuildingList() const { return buildings_; }
    const ProducerList& GetProducerList() const { return producers_; }
    // Not owning views, refilled on every call (see the definition).
    const std::vector<CBuilding*>& GetBuildings() override;
    const std::vector<CResourceProducer*>& GetProducers() override;
    // The camp the persons start from and hired workers come out of; null without one.
    CBuilding* GetMainBuilding() const { return mainBuilding_; }

    // --- Look-ups.
    // The building or producer made from the scene object, or null.
    CBuilding* FindBuildingOf(const Ruba::CDrawableObject* object) const;
    CResourceProducer* FindProducerOf(const Ruba::CDrawableObject* object) const;
    bool IsBuildingOrProducerObject(const Ruba::CDrawableObject* object) const {
        return FindBuildingOf(object) != nullptr || FindProducerOf(object) != nullptr;
    }
    // The level's building or producer that is this object, or null.
    CBuilding* AsBuilding(const CInteractionObj* object) const;
    CResourceProducer* AsProducer(const CInteractionObj* object) const;
    // The first building of the type, or null.
    CBuilding* FindBuildingByType(const std::string& type) const;
    // Some building carrying the marker is not built yet.
    bool HasUnbuiltMarkedBuilding(const std::string& marker) const;
    // Where the scene object the building was made from stands (its centre moved by its keyframe
    // animation); fallback for none.
    CVector2 GetBuildingObjectPosition(const CBuilding* building, CVector2 fallback) const;
    // The first building whose layout board is the scene board, or null.
    CBuilding* FindBuildingOwningLayout(const CSceneBoard* board) const;

    // --- CGoalBuildings: what the goals read and set off, by the building's place in the list.
    int GetBuildingCount() const override { return static_cast<int>(buildings_.size()); }
    // What the goals count of the building; an empty answer for an index out of the list.
    CGoalBuilding DescribeBuilding(int index) override;
    // Nothing for an index out of the list.
    void PulseBuilding(int index, int swings) override;

    // --- Update steps.
    void UpdateProducers();
    // Each building's frame (its panels with it).
    void UpdateBuildings();
    // After the stock has grown: the warnings of buildings whose price could not be paid.
    void RefreshPriceWarnings();
    // CResourceHighlights: a shortage shows where the missing resource comes from: its
    // buildings, then its producers.
    void HighlightResourceSources(const std::string& resourceName) override;

    // --- Draw passes.
    // The buildings, then the producers, added to this frame's depth list.
    size_t GetSortedCount() const { return buildings_.size() + producers_.size(); }
    void AppendToSort(std::vector<CDrawableDummy*>& depth) const;
    // Cost, production, upgrade, missing-resource and name panels, then the producers' panels.
    void DrawInfoPanels(Ruba::Graphics& graphics);
    // The buildings' worker icons and progress bars, then the producers' bars.
    void DrawProgressBars(Ruba::Graphics& graphics);
    void DrawArrows(Ruba::Graphics& graphics);

    // Each building's state and progress, then each producer's state and yields.
    void AddToDigest(CDigestHasher& hasher) const;

private:
    BuildingList buildings_;                                                       // file order
    std::map<const Ruba::CDrawableObject*, CBuilding*> buildingsByObject_;         // look-up only
    ProducerList producers_;                                                       // file order
    std::map<const Ruba::CDrawableObject*, CResourceProducer*> producersByObject_; // look-up only
    std::vector<CBuilding*> buildingsView_;
    std::vector<CResourceProducer*> producersView_;
    CBuilding* mainBuilding_ = nullptr;
    CLevelStructureMaker maker_;
};
