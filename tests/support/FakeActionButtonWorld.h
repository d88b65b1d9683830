#pragma once
// A stand-in for the level as its action buttons see it: the selection, the workers and the
// stock the test sets, and a record, in order, of what was asked for or told.
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"
#include "game/level/actions/CActionButtonWorld.h"

namespace testsupport {

class FakeActionButtonWorld : public CActionButtonWorld {
public:
    CInteractionObj* GetSelectedObject() override {
        calls.push_back("selection");
        return selected;
    }
    void TakeAsSelection(CBuilding* /*building*/) override { calls.push_back("take selection"); }
    CBuilding* BuildingOf(const CInteractionObj* /*object*/) override { return nullptr; }
    bool IsLevelCompleted() override { return completed; }
    CWayPoint* ChooseWayPointFor(CInteractionObj* /*object*/, CVector2* /*usePoint*/, int /*sent*/) override {
        calls.push_back("way point");
        return nullptr;
    }
    int CountPersonsTargeting(const CInteractionObj* /*object*/, bool /*skipRobbers*/) override { return 0; }
    int CountPersonsWorkingAt(const CInteractionObj* /*object*/) override { return 0; }
    CPerson* FindFreeWorkerNear(float /*x*/, float /*y*/) override {
        calls.push_back("free worker");
        return nullptr;
    }
    bool SendWorkerToAdd(CPerson* /*worker*/, CBuilding* /*building*/, CWayPoint* /*goal*/,
                         const CVector2& /*usePoint*/) override {
        calls.push_back("send worker");
        return true;
    }
    bool IsOrderQueued(const CInteractionObj* /*object*/) override { return false; }
    void QueueOrder(CInteractionObj* /*object*/, int action) override {
        calls.push_back("queue " + std::to_string(action));
    }
    void QueueOrderFirst(CInteractionObj* /*object*/, int action) override {
        calls.push_back("queue first " + std::to_string(action));
    }
    void WithdrawOrdersTo(CBuilding* /*building*/) override { calls.push_back("withdraw"); }
    void ClearBuildingOccupant(CBuilding* /*building*/) override { calls.push_back("clear occupant"); }
    void ShowBlockedRouteBetween(CWayPoint* /*from*/, CWayPoint* /*to*/) override {
        calls.push_back("blocked");
    }
    void HideHintArrow() override { calls.push_back("hide hint arrow"); }
    bool HasMaleHero() override { return false; }
    int GetWorkerCount() override { return workers; }
    int GetMaxWorkers() override { return maxWorkers; }
    CBuilding* GetLevelMainBuilding() override { return nullptr; }
    void AddHiredWorker() override { calls.push_back("hired"); }
    void OnWorkerHired() override { calls.push_back("dialog hired"); }
    void EndAddWorkerTutorial(CBuilding* /*building*/) override { calls.push_back("end tutorial"); }
    bool IsCheatFastWork() override { return false; }
    void UpdateTaskProgress(float /*x*/, float /*y*/, bool /*finishAll*/, int /*onlyIndex*/) override {
        calls.push_back("task progress");
    }
    ResourceAmount GetStock() override { return stock; }
    bool CanAfford(const ResourceAmount& price) override { return stock.Covers(price); }
    void HighlightResourceSources(const std::string& resourceName) override {
        calls.push_back("highlight " + resourceName);
    }
    Ruba::ImageFont* GetInfoFont() override { return nullptr; }
    const CImageEntry& GetCostIcon(Resource /*resource*/) override { return icon; }
    const CImageEntry& GetWorkerIcon() override { return icon; }
    const CImageEntry& GetMainHeroIcon() override { return icon; }

    CInteractionObj* selected = nullptr;
    bool completed = false;
    int workers = 1;
    int maxWorkers = 3;
    ResourceAmount stock;
    CImageEntry icon;
    std::vector<std::string> calls;
};

} // namespace testsupport
