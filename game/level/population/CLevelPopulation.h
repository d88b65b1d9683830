#pragma once
// The level's population: its persons (workers, heroes, sheriffs, hostiles), the animals and
// butterflies, the worker counts, the buildings' recorded occupants, the happy walks and the
// zones where no person is drawn. It is the persons role the world objects call (handed to them
// in the level's context, which it hands to the persons it makes). The buildings it asks of the
// level's structures, the scene objects it is made from of the stage, and the rest of the
// siblings that answer it (see Siblings).
// Every scan runs over the persons in list order and, where it returns one, returns the first
// that matches.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/math/IntRect.h"
#include "game/level/goals/CGoalPersons.h"
#include "game/level/population/CBuiltBuildingPersons.h"
#include "game/level/population/CFreeWorkerSearch.h"
#include "game/level/population/CLevelWildlife.h"
#include "game/level/population/CPersonList.h"
#include "game/world/roles/CLevelPersons.h"

class CDigestHasher;
class CDrawableDummy;
class CLevelContext;
class CLevelOrders;
class CLevelProgress;
class CLevelStage;
class CLevelStructures;
class CWayGraphQueries;
class CWorldActionButtons;
class CWorldDialogs;
class CWorldSheriff;
class CXmlNode;
namespace Ruba {
class Graphics;
} // namespace Ruba

class CLevelPopulation : public CLevelPersons,
                         public CBuiltBuildingPersons,
                         public CPersonList,
                         public CGoalPersons {
public:
    // The siblings that answer what the population asks beyond its structures.
    struct Siblings {
        CFreeWorkerSearch& freeWorkers;     // the route measures: the free worker nearest a building
        CWayGraphQueries& wayGraphs;        // way points by place and id, and the paths between them
        CLevelOrders& orders;               // the order desk: a hostile's target leaves the queue
        CWorldActionButtons& actionButtons; // refreshed when an occupant is sent in
        CLevelProgress& progress;           // the goals: recounted as workers rejoin; all done
        CWorldDialogs& dialogs;             // the hint arrow goes
        CWorldSheriff& sheriff;             // present once a sheriff house brings its sheriff
    };

    // stage, context, structures and the siblings outlive the population; the persons are handed
    // the context and the stage's scene.
    CLevelPopulation(CLevelStage& stage, const CLevelContext& context, CLevelStructures& structures,
                     const Siblings& siblings);
    ~CLevelPopulation() override;
    CLevelPopulation(const CLevelPopulation&) = delete;
    CLevelPopulation& operator=(const CLevelPopulation&) = delete;

    // --- Set-up.
    // The level file's happy walks, worker counts, butterfly bounds and no-person zones, each
    // bounded so that a damaged file cannot run away with memory.
    void ReadLevelFile(const CXmlNode& level);
    // The building joins the occupant records (in the order buildings join the level).
    void AddOccupantSlot(CBuilding* building);
    // The standing camp's workers and its main hero.
    void CreateCampPersons();
    // Every scene object with a person's picture (and no building or producer) becomes a person
    // and leaves the scene; then the sheriffs of built sheriff houses; several wolves share the
    // chance of their second stay.
    void CreatePersons();
    CLevelWildlife& GetWildlife() { return wildlife_; }
    // Persons, then butterflies and animals: their destructors run in that order.
    void Clear();

    // --- Lists and counters.
    const std::vector<std::unique_ptr<CPerson>>& GetPersonList() const { return persons_; }
    // The persons in list order (a view refilled on every call; valid until the list changes).
    const std::vector<CPerson*>& GetPersons() override;
    int CountPersonsOfKind(const std::string& kind) const;
    // --- CGoalPersons (with GetWorkerCount): what the goals count and set off.
    int GetFreedWorkerCount() const override { return freedWorkers_; }
    int CountReachableBears() const override;
    void PulseCutOffWorkers(int swings) override;
    // One more worker belongs to the level; the new count.
    int AddHiredWorker() { return ++workerCount_; }
    const std::vector<IntRect>& GetNoPersonZones() const { return noPersonZones_; }
    const std::vector<int>& GetHappyPathIds() const { return happyPathIds_; }
    int GetInitialHappyPathCount() const { return initialHappyPathCount_; }
    // The number of persons, then each one's kind, place and state.
    void AddToDigest(CDigestHasher& hasher) const;

    // --- Update steps.
    // One update of every person (a person's update may add persons).
    void UpdatePersons(CInteractionObj* hovered);
    // Sends each recorded occupant (or, when he is busy, the free worker nearest the building)
    // back into his building and forgets the entry.
    void SendOccupantsIn();
    // A building was finished: cut-off workers rejoin (each counted as freed), the hint arrow
    // goes, the persons working there stop, and a sheriff house brings its sheriff.
    void OnBuildingBuilt(CBuilding* building) override;

    // --- Drawing.
    // The persons outside the no-person zones and not drawn inside a building's layout last
    // frame join the depth order with their trail images; the record of those drawn inside is
    // emptied.
    void AppendPersonsToSort(std::vector<CDrawableDummy*>& depth);
    // Draws the persons working at the building between its layers and records them.
    void DrawPersonsWorkingAt(Ruba::Graphics& graphics, CBuilding* building);

    // --- Queries of the board's orders and HUD.
    CPerson* FindHostileUnderCursor(int x, int y);
    CPerson* FindFreeMainHero();
    CPerson* FindAssignableMainHero();
    CPerson* FindAssignableWorker();
    CPerson* FindFreeSheriff();
    bool IsAnyWorkerOrHeroFree();
    bool IsAnyWorkerAvailable();
    // Every person but hostiles, sheriffs, cut-off and removed ones is free.
    bool AreAllPersonsIdle();
    int CountIdleWorkers();
    bool IsTargetedByPerson(const CInteractionObj* object);
    bool IsPersonWalkingTo(const CInteractionObj* object);
    // The first main hero walks to the person's target.
    bool IsHeroWalkingTo(const CPerson* person);
    // Some person whose target is the object stands at (x, y).
    bool IsUsePointTaken(float x, float y, CInteractionObj* object) override;
    // Wolves and robbers leave.
    void DismissHostiles();

    // --- CLevelPersons.
    CPerson* AddPerson(CInteractionObj* object, const std::string& kind) override;
    int GetWorkerCount() override { return workerCount_; }
    int GetMaxWorkers() override { return workerLimit_; }
    int CountWorkers() override;
    int CountFreeWorkers() override;
    int CountPersonsWorkingAt(const CInteractionObj* object) override;
    int CountPersonsTargeting(const CInteractionObj* object, bool skipRobbers) override;
    CPerson* FindPersonWorkingAt(const CInteractionObj* object) override;
    void CollectPersonsWorkingAt(std::vector<CPerson*>& out, const CInteractionObj* object) override;
    void RecallPersonsFrom(CBuilding* building) override;
    void StopPersonsHeadingTo(CInteractionObj* object, CPerson* person) override;
    bool IsPersonStationed(const CPerson* person) override;
    void SetBuildingOccupant(CBuilding* building, CPerson* person) override;
    CPerson* FindNearestHostile(Hostile kind, float x, float y, float radiusSquared, const CPerson* excluded,
                                bool skipInactive) override;
    CPerson* FindActiveRobber(bool screenTest) override;
    // The other main hero or sheriff heading for the hostile's target stands still (a sheriff
    // facing a robber idles first); the target's queued order goes.
    void OnHostileEngaged(Hostile kind, CPerson* hero, CPerson* hostile) override;
    bool IsInNoPersonZone(float x, float y) override;
    CWayPoint* TakeNextHappyPath() override;
    float GetHappyWalkDelay() override;

private:
    void ReadNoPersonZones(const CXmlNode& zones);
    // A new sheriff at the building's first work point (or its position).
    void AddSheriffAt(const CBuilding& building);

    CLevelStage& stage_;
    const CLevelContext& context_;
    CLevelStructures& structures_;
    Siblings siblings_;
    std::vector<std::unique_ptr<CPerson>> persons_;
    std::vector<CPerson*> personsView_;
    // Persons drawn inside a building's layout this frame; left out of the next depth order.
    std::vector<const CPerson*> personsDrawnInBuildings_;
    std::vector<std::pair<CBuilding*, CPerson*>> occupants_; // in the order buildings joined
    int workerCount_ = 1;
    int freedWorkers_ = 0;
    int workerLimit_ = 1;
    std::vector<int> happyPathIds_;
    int initialHappyPathCount_ = 0;
    std::vector<IntRect> noPersonZones_;
    CLevelWildlife wildlife_;
};
