#pragma once
// A stand-in for the level as its action buttons see it beyond the status, persons, stock,
// buildings and routes they are handed: the order desk's side, with the selection the test sets,
// the tutorial, the HUD's pictures and the level events, and a record, in order, of what was
// asked for or told.
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"
#include "game/level/actions/CActionOrders.h"
#include "game/level/actions/CActionTutorial.h"
#include "game/level/hud/CHudPictures.h"
#include "support/FakeStageEvents.h"

namespace testsupport {

class FakeActionButtonLevel : public FakeStageEvents,
                              public CActionOrders,
                              public CActionTutorial,
                              public CHudPictures {
public:
    // --- CActionOrders.
    CInteractionObj* GetSelectedObject() override {
        calls.push_back("selection");
        return selected;
    }
    void Select(CInteractionObj* /*object*/) override { calls.push_back("take selection"); }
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

    // --- CActionTutorial.
    void HideHintArrow() override { calls.push_back("hide hint arrow"); }
    void EndAddWorkerTutorialPage(CBuilding* /*building*/) override { calls.push_back("end tutorial"); }

    // --- CHudPictures.
    const CImageEntry& CostIcon(Resource /*resource*/) const override { return icon; }
    const CImageEntry& GetWorkerIcon() const override { return icon; }
    const CImageEntry& GetMainHeroIcon() const override { return icon; }
    Ruba::ImageFont* GetInfoFont() const override { return nullptr; }

    CInteractionObj* selected = nullptr;
    CImageEntry icon;
};

} // namespace testsupport
