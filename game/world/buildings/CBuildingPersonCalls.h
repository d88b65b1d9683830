#pragma once
// What a building asks of the persons working at it. Persons are made and owned by the level;
// CPersonBuildingCalls answers it with the real persons, and the building reaches persons only
// through it. The plain one here does nothing and answers as for a person that stands idle at
// the building's position (tests put recording doubles in its place).
#include "game/foundation/geometry/CVector2.h"

class CBuilding;
class CPerson;

class CBuildingPersonCalls {
public:
    virtual ~CBuildingPersonCalls() = default;

    // The point over the person where the building's progress bar is drawn.
    virtual CVector2 GetProgressPanelPoint(CPerson& /*person*/, CVector2 fallback) { return fallback; }
    virtual CVector2 GetPosition(CPerson& /*person*/, CVector2 fallback) { return fallback; }
    virtual bool IsIdle(CPerson& /*person*/) { return true; }
    // The person is of the worker kind.
    virtual bool IsWorker(CPerson& /*person*/) { return false; }
    // A long construction that lacks resources: the person waits and complains.
    virtual void PlayAttention(CPerson& /*person*/) {}
    virtual bool ShowsStayAtWork(CPerson& /*person*/) { return false; }
    virtual void PlayStayAtWork(CPerson& /*person*/) {}
    // The person stands up after its current animation (the main hero at a saw).
    virtual void QueueStayUp(CPerson& /*person*/) {}
    virtual void ResumeActionAnimation(CPerson& /*person*/) {}
    virtual void CelebrateBuilding(CPerson& /*person*/) {}
    // The person leaves its work here (resetting its idle time when asked).
    virtual void StopWork(CPerson& /*person*/, bool /*resetIdle*/) {}
    virtual void StartFright(CPerson& /*person*/, CVector2 /*source*/) {}
    // The person was the building's first worker of the current work.
    virtual bool StartedAsFirstWorker(CPerson& /*person*/) { return false; }
    virtual void PlaceAt(CPerson& /*person*/, CVector2 /*point*/) {}
    // A person made by the building (lodge, camp) starts working inside it at once.
    virtual void StartWorkAt(CPerson& /*person*/, CBuilding& /*building*/) {}
    // The person does not count among the level's workers.
    virtual void SetUncounted(CPerson& /*person*/) {}
};
