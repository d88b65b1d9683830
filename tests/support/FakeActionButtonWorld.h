#pragma once
// A stand-in for the level as its action buttons see it beyond the status, persons, stock and
// buildings they are handed: their world and the order desk's side, with the selection the test
// sets, and a record, in order, of what was asked for or told.
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"
#include "game/level/actions/CActionButtonWorld.h"
#include "game/level/actions/CActionOrders.h"

namespace testsupport {

class FakeActionButtonWorld : public CActionButtonWorld, public CActionOrders {
public:
    CInteractionObj* GetSelectedObject() override {
        calls.push_back("selection");
        return selected;
    }
    void Select(CInteractionObj* /*object*/) override { calls.push_back("take selection"); }
    CWayPoint* ChooseWayPointFor(CInteractionObj* /*object*/, CVector2* /*usePoint*/, int /*sent*/) override {
        calls.push_back("way point");
        return nullptr;
    }
    CPerson* FindFreeWorkerNear(float /*x*/, float /*y*/) override {
        calls.push_back("free worker");
        return nullptr;
    }
    bool SendWorkerToAdd(CPerson* /*worker*/, CBuilding* /*building*/, CWayPoint* /*goal*/,
                         const CVector2& /*usePoint*/) override {
        calls.push_back("send worker");
        return true;
    }
    bool IsQueued(const CInteractionObj* /*object*/) const override { return false; }
    void QueueOrder(CInteractionObj* /*object*/, int action) override {
        calls.push_back("queue " + std::to_string(action));
    }
    void QueueOrderFirst(CInteractionObj* /*object*/, int action) override {
        calls.push_back("queue first " + std::to_string(action));
    }
    void WithdrawOrdersTo(CBuilding* /*building*/) override { calls.push_back("withdraw"); }
    void ShowBlockedRoute(CWayPoint* /*from*/, CWayPoint* /*to*/) override { calls.push_back("blocked"); }
    void HideHintArrow() override { calls.push_back("hide hint arrow"); }
    bool HasMaleHero() override { return false; }
    void AddHiredWorker() override { calls.push_back("hired"); }
    void OnWorkerHired() override { calls.push_back("dialog hired"); }
    void EndAddWorkerTutorial(CBuilding* /*building*/) override { calls.push_back("end tutorial"); }
    Ruba::ImageFont* GetInfoFont() override { return nullptr; }
    const CImageEntry& GetCostIcon(Resource /*resource*/) override { return icon; }
    const CImageEntry& GetWorkerIcon() override { return icon; }
    const CImageEntry& GetMainHeroIcon() override { return icon; }

    CInteractionObj* selected = nullptr;
    CImageEntry icon;
    std::vector<std::string> calls;
};

} // namespace testsupport
