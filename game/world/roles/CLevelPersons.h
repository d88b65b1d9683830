#pragma once
// The level's persons and workers as world objects ask about them: counts and limits of
// workers, who works at or heads for an object, stopping and recalling them, the hostiles
// near a point, the zones persons keep out of and the happy walks. The level board
// implements it.
#include <string>
#include <vector>

class CBuilding;
class CInteractionObj;
class CPerson;
class CWayPoint;

namespace Ruba {
class CDrawableObject;
}

class CLevelPersons {
public:
    // The two kinds of hostile a hero takes on and a worker runs from.
    enum class Hostile { kWolf, kRobber };

    virtual ~CLevelPersons() = default;

    // Creates a person of the kind on the level at the object's first use way point (when it
    // has one), bound to the object; the board owns it.
    virtual CPerson* AddPerson(CInteractionObj* object, const std::string& kind) = 0;

    // The level's worker count and its maximum.
    virtual int GetWorkerCount() = 0;
    virtual int GetMaxWorkers() = 0;
    // Worker-kind persons, not counting those marked uncounted (lodge workers).
    virtual int CountWorkers() = 0;
    // Worker-kind persons without a task.
    virtual int CountFreeWorkers() = 0;
    // 0.01 to 1 while a worker is being hired, 0 otherwise.

    // Persons other than robbers whose target is the object and who wait there, work there
    // or are acted on there.
    virtual int CountPersonsWorkingAt(const CInteractionObj* object) = 0;
    virtual int CountPersonsTargeting(const CInteractionObj* object, bool skipRobbers) = 0;
    // The first active person working at the object, or null.
    virtual CPerson* FindPersonWorkingAt(const CInteractionObj* object) = 0;
    // Appends the persons working at the object.
    virtual void CollectPersonsWorkingAt(std::vector<CPerson*>& out, const CInteractionObj* object) = 0;

    // Hides the hint arrow and stops every person whose target is the building.
    virtual void RecallPersonsFrom(CBuilding* building) = 0;
    // Every other person walking to or working at the object stops.
    virtual void StopPersonsHeadingTo(CInteractionObj* object, CPerson* person) = 0;
    // The person occupies one of the level's buildings.
    virtual bool IsPersonStationed(const CPerson* person) = 0;
    virtual void SetBuildingOccupant(CBuilding* building, CPerson* person) = 0;

    // The first hostile of the kind in the level's order whose squared distance from (x, y) is
    // below radiusSquared, other than excluded; inactive ones skipped when asked. Null once the
    // level is completed or when none qualifies.
    virtual CPerson* FindNearestHostile(Hostile kind, float x, float y, float radiusSquared,
                                        const CPerson* excluded, bool skipInactive) = 0;
    // The first robber that is on the map (and, with screenTest, on the screen).
    virtual CPerson* FindActiveRobber(bool screenTest) = 0;
    // The hero takes on the hostile of the kind: its order is dropped and any other hero
    // heading for it stops (a sheriff facing a robber idles first).
    virtual void OnHostileEngaged(Hostile kind, CPerson* hero, CPerson* hostile) = 0;

    // The point lies where the level draws no persons.
    virtual bool IsInNoPersonZone(float x, float y) = 0;
    // Takes the next way point of the level's happy walks, or null.
    virtual CWayPoint* TakeNextHappyPath() = 0;
    // Seconds the next happy walker waits.
    virtual float GetHappyWalkDelay() = 0;
};
