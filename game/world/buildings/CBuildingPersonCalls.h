#pragma once
// What a building asks of the persons working at it. Persons are made and owned by the level;
// CPersonBuildingCalls answers it with the real persons, and the building reaches persons only
// through it (tests put recording doubles in its place).
#include "game/foundation/geometry/CVector2.h"

class CBuilding;
class CPerson;

class CBuildingPersonCalls {
public:
    virtual ~CBuildingPersonCalls() = default;

    // The point over the person where the building's progress bar is drawn.
    virtual CVector2 GetProgressPanelPoint(CPerson& person, CVector2 fallback) = 0;
    virtual CVector2 GetPosition(CPerson& person, CVector2 fallback) = 0;
    virtual bool IsIdle(CPerson& person) = 0;
    // The person is of the worker kind.
    virtual bool IsWorker(CPerson& person) = 0;
    // A long construction that lacks resources: the person waits and complains.
    virtual void PlayAttention(CPerson& person) = 0;
    virtual bool ShowsStayAtWork(CPerson& person) = 0;
    virtual void PlayStayAtWork(CPerson& person) = 0;
    // The person stands up after its current animation (the main hero at a saw).
    virtual void QueueStayUp(CPerson& person) = 0;
    virtual void ResumeActionAnimation(CPerson& person) = 0;
    virtual void CelebrateBuilding(CPerson& person) = 0;
    // The person leaves its work here (resetting its idle time when asked).
    virtual void StopWork(CPerson& person, bool resetIdle) = 0;
    virtual void StartFright(CPerson& person, CVector2 source) = 0;
    // The person was the building's first worker of the current work.
    virtual bool StartedAsFirstWorker(CPerson& person) = 0;
    virtual void PlaceAt(CPerson& person, CVector2 point) = 0;
    // A person made by the building (lodge, camp) starts working inside it at once.
    virtual void StartWorkAt(CPerson& person, CBuilding& building) = 0;
    // The person does not count among the level's workers.
    virtual void SetUncounted(CPerson& person) = 0;
};
