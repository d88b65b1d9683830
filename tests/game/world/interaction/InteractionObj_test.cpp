/*
 * Checks what the base interaction object does by itself, using a subclass that supplies little
 * more than fixed answers. The tests read the state left by construction, the answers of
 * operations the subclass leaves alone, the filtering of kind and marker names, and the binding of
 * work points. Each test builds its own object, so nothing carries over from one to the next.
 */
#include "game/world/interaction/CInteractionObj.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/world/route/CWayPoint.h"

namespace {

// The least an interaction object must define; the rest keeps the interface's defaults.
class PlainTarget : public CInteractionObj {
public:
    using CInteractionObj::CInteractionObj;

    bool CanAcceptOrder(bool, bool, bool) override { return true; }
    bool DoWork(CPerson&) override { return true; }
    std::string GetInteractionName() override { return "plain"; }
    // Accepts any action and only remembers it in pendingAction, with no price looked up;
    // RefundAction puts kActionNone back whatever action it is given.
    bool PayForAction(int action) override {
        pendingAction = action;
        return true;
    }
    void RefundAction(int) override { pendingAction = kActionNone; }
    void DrawQueueIcon(Ruba::Graphics&) override {}
    CInteractionObjKind GetObjectKind() override { return kObjectPersonTarget; }
    void BindWayPoints() override { BindToOwnPosition(); }
    int GetCursorType() override { return kCursorPointer; }
};

TEST(InteractionObj, StartsAtItsPlaceWithNothingPending) {
    PlainTarget target(12.5f, -3, "pine_tree");
    EXPECT_EQ(target.GetKindName(), "pine_tree");
    EXPECT_EQ(target.baseKindName, "pine_tree");
    EXPECT_EQ(target.position, CVector2(12.5f, -3));
    EXPECT_EQ(target.initialPosition, CVector2(12.5f, -3));
    EXPECT_EQ(target.pendingAction, kActionNone);
    // Pins the number behind the name: 13 comes right after the 12 of kActionBuyWorker checked in
    // the next test, so renumbering the actions fails here.
    EXPECT_EQ(target.pendingAction, 13);
    EXPECT_EQ(target.linkedPerson, nullptr);
    EXPECT_FALSE(target.workedFacingUp);
    EXPECT_FALSE(target.hovered);
    EXPECT_FALSE(target.servedByMainHero);
    EXPECT_TRUE(target.useWayPoints.empty());
    EXPECT_TRUE(target.workPoints.empty());
    EXPECT_TRUE(target.displayText.empty());
    EXPECT_EQ(target.halfWidth, 0);
    EXPECT_TRUE(target.forcedDirection.empty());
    EXPECT_EQ(target.spawnShift, CVector2());
    EXPECT_EQ(target.frightSource, CVector2());
    EXPECT_TRUE(target.GetMarkerName().empty());
}

TEST(InteractionObj, OperationsAClassDoesNotDefineKeepTheirDefaults) {
    PlainTarget target(0, 0, "bear");
    // PlainTarget overrides none of the operations called through this reference, so every answer
    // below is an inherited one.
    CInteractionObj& object = target;
    EXPECT_FALSE(object.IsCampStanding());
    EXPECT_TRUE(object.IsActionAllowed(kActionUpgrade));
    EXPECT_EQ(object.GetLayout(), nullptr);
    EXPECT_EQ(object.GetLevel(), 1);
    EXPECT_TRUE(object.IsUnbuilt());
    EXPECT_EQ(object.GetWorkersForState(), 1);
    EXPECT_TRUE(object.WorkerStaysOutside());
    EXPECT_TRUE(object.ShowsWorkerAtWork());
    EXPECT_TRUE(object.HasFreeWorkPlace());
    EXPECT_FALSE(object.IsBlocked());
    EXPECT_EQ(object.GetWorkPoint(), CVector2(-1, -1));
    EXPECT_TRUE(object.ForcesInteractionDirection());
    EXPECT_EQ(object.GetProgress(), 0.0f);
    EXPECT_FALSE(object.IsLongConstruction());
    EXPECT_EQ(object.GetWorkersNeeded(), 1);
    EXPECT_EQ(object.GetWorkerCapacity(), 1);
    EXPECT_FALSE(object.CanBeRobberTarget(false));
    EXPECT_FALSE(object.CanBeRobberTarget(true));

    // No action costs anything; the plain setter stores any action.
    EXPECT_TRUE(object.PriceOf(kActionBuyFood1).resources.IsZero());
    EXPECT_EQ(object.PriceOf(kActionNone).workers, 0);
    object.SetPendingAction(kActionBuyWorker);
    EXPECT_EQ(target.pendingAction, 12);

    // The empty operations change nothing a caller can see.
    object.AddVisitorOfKind("worker");
    object.RemoveVisitorOfKind("worker");
    object.RequestRelease(true);
    object.SetAnimationFile("data/animations/obstacle.anm");
    // The 12 stored above must survive this call: the default takes an order without recording it,
    // unlike SetPendingAction.
    object.OrderAction(kActionAddWorker);
    object.SpawnLayoutEmitters(nullptr, 1, 2);
    object.PlaySelectionSound();
    object.RefreshPriceWarning();
    object.SetActive(false);
    object.FadeInLayout(0.5f);
    EXPECT_EQ(target.pendingAction, 12);
    EXPECT_EQ(target.position, CVector2(0, 0));
}

TEST(InteractionObj, NamesThatCouldLeaveADataFolderAreNotKept) {
    // A refused kind name is dropped whole, not shortened to its last part: both names end up
    // empty instead of "camp".
    PlainTarget target(0, 0, "../buildings/camp");
    EXPECT_TRUE(target.GetKindName().empty());
    EXPECT_TRUE(target.baseKindName.empty());
    target.SetMarkerName("marker_gold");
    EXPECT_EQ(target.GetMarkerName(), "marker_gold");
    // A refused marker name leaves the earlier one in place. The three attempts cover backslashes
    // with parent steps, a plain forward slash without any, and the empty string, so SetMarkerName
    // cannot be used to clear a marker.
    target.SetMarkerName("..\\..\\marker");
    target.SetMarkerName("images/marker");
    target.SetMarkerName("");
    EXPECT_EQ(target.GetMarkerName(), "marker_gold");
}

TEST(InteractionObj, ObjectWorkedWhereItStandsHasItsPositionAsItsOnlyWorkPoint) {
    PlainTarget target(40, 50, "wolf");
    CWayPoint kept(0, 0, 1, nullptr);
    target.useWayPoints.push_back(&kept);
    // Two points that are not the object's position: binding must replace them, since appending
    // would leave three. The way point list, in contrast, must come through untouched.
    target.workPoints = {CVector2(1, 1), CVector2(2, 2)};
    target.BindWayPoints();
    EXPECT_EQ(target.workPoints, std::vector<CVector2>{CVector2(40, 50)});
    EXPECT_EQ(target.useWayPoints, std::vector<CWayPoint*>{&kept});
}

} // namespace
