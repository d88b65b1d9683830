#pragma once
// The building's calls on persons answered by the level's real persons. Buildings may see
// persons (a building shelters them and sets them to work) but persons see buildings only
// through their interaction and shelter interfaces, so the link between the two lives here.
// It holds nothing: the level keeps one and hands it to every building it makes.
#include "game/world/buildings/CBuildingPersonCalls.h"

class CPersonBuildingCalls : public CBuildingPersonCalls {
public:
    CVector2 GetProgressPanelPoint(CPerson& person, CVector2 fallback) override;
    CVector2 GetPosition(CPerson& person, CVector2 fallback) override;
    bool IsIdle(CPerson& person) override;
    bool IsWorker(CPerson& person) override;
    void PlayAttention(CPerson& person) override;
    bool ShowsStayAtWork(CPerson& person) override;
    void PlayStayAtWork(CPerson& person) override;
    void QueueStayUp(CPerson& person) override;
    void ResumeActionAnimation(CPerson& person) override;
    void CelebrateBuilding(CPerson& person) override;
    void StopWork(CPerson& person, bool resetIdle) override;
    void StartFright(CPerson& person, CVector2 source) override;
    bool StartedAsFirstWorker(CPerson& person) override;
    void PlaceAt(CPerson& person, CVector2 point) override;
    void StartWorkAt(CPerson& person, CBuilding& building) override;
    void SetUncounted(CPerson& person) override;
};
