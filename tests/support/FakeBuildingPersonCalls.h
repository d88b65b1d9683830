#pragma once
// The persons as a building sees them, doing nothing: every person stands idle at the point
// the building offers, is no worker and was never the first at work. Tests that record what
// the building asks of its persons derive from it.
#include <memory>
#include <utility>

#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingPersonCalls.h"

namespace testsupport {

class FakeBuildingPersonCalls : public CBuildingPersonCalls {
public:
    CVector2 GetProgressPanelPoint(CPerson& /*person*/, CVector2 fallback) override { return fallback; }
    CVector2 GetPosition(CPerson& /*person*/, CVector2 fallback) override { return fallback; }
    bool IsIdle(CPerson& /*person*/) override { return true; }
    bool IsWorker(CPerson& /*person*/) override { return false; }
    void PlayAttention(CPerson& /*person*/) override {}
    bool ShowsStayAtWork(CPerson& /*person*/) override { return false; }
    void PlayStayAtWork(CPerson& /*person*/) override {}
    void QueueStayUp(CPerson& /*person*/) override {}
    void ResumeActionAnimation(CPerson& /*person*/) override {}
    void CelebrateBuilding(CPerson& /*person*/) override {}
    void StopWork(CPerson& /*person*/, bool /*resetIdle*/) override {}
    void StartFright(CPerson& /*person*/, CVector2 /*source*/) override {}
    bool StartedAsFirstWorker(CPerson& /*person*/) override { return false; }
    void PlaceAt(CPerson& /*person*/, CVector2 /*point*/) override {}
    void StartWorkAt(CPerson& /*person*/, CBuilding& /*building*/) override {}
    void SetUncounted(CPerson& /*person*/) override {}
};

// One idle stand-in shared by the buildings of tests that have no persons at work.
inline FakeBuildingPersonCalls& IdlePersons() {
    static FakeBuildingPersonCalls persons;
    return persons;
}

// The links of a building whose persons stand idle: its own layout boards, or the layouts
// given.
inline CBuilding::Links IdlePersonsLinks(std::unique_ptr<CBuildingLayouts> layouts = nullptr) {
    CBuilding::Links links;
    links.layouts = std::move(layouts);
    links.persons = &IdlePersons();
    return links;
}

} // namespace testsupport
