#include "game/world/interaction/CInteractionObj.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/world/route/CWayPoint.h"
#include "support/FakeLevelRoutes.h"

namespace {

// The least an interaction object must define; the rest keeps the interface's defaults.
class PlainTarget : public CInteractionObj {
public:
    using CInteractionObj::CInteractionObj;

    bool CanAcceptOrder(bool, bool, bool) override { return true; }
    bool DoWork(CPerson&) override { return true; }
    std::string GetInteractionName() override { return "plain"; }
    void PayForAction(int action) override { pendingAction = action; }
    void RefundAction(int) override { pendingAction = kActionNone; }
    void DrawQueueIcon(Ruba::Graphics&) override {}
    CInteractionObjKind GetObjectKind() override { return kObjectPersonTarget; }
    void BindWayPoints() override { BindToOwnPosition(); }

    // The binding rule of objects with use points of their own, for the tests.
    void BindToCentres(const std::vector<CVector2>& centres, CLevelRoutes& routes) {
        BindToNearestWayPoint(centres, routes);
    }
};

TEST(InteractionObj, StartsAtItsPlaceWithNothingPending) {
    PlainTarget target(12.5f, -3, "pine_tree");
    EXPECT_EQ(target.GetKindName(), "pine_tree");
    EXPECT_EQ(target.baseKindName, "pine_tree");
    EXPECT_EQ(target.position, CVector2(12.5f, -3));
    EXPECT_EQ(target.initialPosition, CVector2(12.5f, -3));
    EXPECT_EQ(target.pendingAction, kActionNone);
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
    EXPECT_EQ(object.GetCursorType(), 4);
    EXPECT_FALSE(object.CanBeRobberTarget(false));
    EXPECT_FALSE(object.CanBeRobberTarget(true));

    // No action costs anything; the plain setter stores any action.
    EXPECT_TRUE(object.GetActionCost(kActionBuyFood1).IsZero());
    object.SetPendingAction(kActionBuyWorker);
    EXPECT_EQ(target.pendingAction, 12);

    // The empty operations change nothing a caller can see.
    object.AddVisitorOfKind("worker");
    object.RemoveVisitorOfKind("worker");
    object.RequestRelease(true);
    object.EmptyHook13();
    object.SetAnimationFile("data/animations/obstacle.anm");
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
    PlainTarget target(0, 0, "../buildings/camp");
    EXPECT_TRUE(target.GetKindName().empty());
    EXPECT_TRUE(target.baseKindName.empty());
    target.SetMarkerName("marker_gold");
    EXPECT_EQ(target.GetMarkerName(), "marker_gold");
    target.SetMarkerName("..\\..\\marker");
    target.SetMarkerName("images/marker");
    target.SetMarkerName("");
    EXPECT_EQ(target.GetMarkerName(), "marker_gold");
}

TEST(InteractionObj, ObjectWorkedWhereItStandsHasItsPositionAsItsOnlyWorkPoint) {
    PlainTarget target(40, 50, "wolf");
    CWayPoint kept(0, 0, 1, nullptr);
    target.useWayPoints.push_back(&kept);
    target.workPoints = {CVector2(1, 1), CVector2(2, 2)};
    target.BindWayPoints();
    EXPECT_EQ(target.workPoints, std::vector<CVector2>{CVector2(40, 50)});
    EXPECT_EQ(target.useWayPoints, std::vector<CWayPoint*>{&kept});
}

struct BindCase {
    const char* name;
    std::vector<CVector2> centres;
    CVector2 workPoint;
    int wayPointId; // 0: none
};

class BindToNearestWayPointTable : public ::testing::TestWithParam<BindCase> {};

// Main way points at (100, 100) id 1, (400, 100) id 2 and (1000, 1000) id 3; the object
// stands at (100, 200).
TEST_P(BindToNearestWayPointTable, PicksTheCentreWhoseWayPointIsNearest) {
    const BindCase& c = GetParam();
    CWayPoint first(100, 100, 1, nullptr);
    CWayPoint second(400, 100, 2, nullptr);
    CWayPoint far(1000, 1000, 3, nullptr);
    testsupport::FakeLevelRoutes routes;
    routes.mainWayPoints = {&first, &second, &far};
    PlainTarget producer(100, 200, "pine_tree");
    producer.BindToCentres(c.centres, routes);
    ASSERT_EQ(producer.workPoints.size(), 1u);
    ASSERT_EQ(producer.useWayPoints.size(), 1u);
    EXPECT_EQ(producer.workPoints[0], c.workPoint);
    EXPECT_EQ(producer.useWayPoints[0] ? producer.useWayPoints[0]->id : 0, c.wayPointId);
    // The radii: 150 around the object's own position, 250 around each centre.
    const float radius = c.centres.empty() ? 150.0f : 250.0f;
    ASSERT_EQ(routes.nearest.size(), c.centres.empty() ? 1u : c.centres.size());
    for (const auto& query : routes.nearest)
        EXPECT_EQ(query.radius, radius);
}

INSTANTIATE_TEST_SUITE_P(
    Centres, BindToNearestWayPointTable,
    ::testing::Values(
        BindCase{"NoCentresTakesTheWayPointNearTheObject", {}, CVector2(100, 200), 1},
        BindCase{"OneCentre", {CVector2(380, 150)}, CVector2(380, 150), 2},
        BindCase{"NearestWayPointWins", {CVector2(380, 150), CVector2(110, 120)}, CVector2(110, 120), 1},
        // Equally near: the earlier centre keeps its place.
        BindCase{"EarlierCentreOnATie", {CVector2(100, 130), CVector2(400, 130)}, CVector2(100, 130), 1},
        // Beyond 250 from every way point: it does not compete.
        BindCase{
            "CentreTooFarDoesNotCompete", {CVector2(700, 700), CVector2(390, 100)}, CVector2(390, 100), 2},
        BindCase{"NoCentreFindsAWayPoint", {CVector2(700, 700)}, CVector2(100, 200), 0}),
    [](const ::testing::TestParamInfo<BindCase>& info) { return std::string(info.param.name); });

TEST(InteractionObj, WithoutAWayPointInRangeTheUseWayPointIsNull) {
    CWayPoint far(100, 400, 1, nullptr);
    testsupport::FakeLevelRoutes routes;
    routes.mainWayPoints = {&far};
    PlainTarget producer(100, 200, "pine_tree");
    producer.BindToCentres({}, routes);
    EXPECT_EQ(producer.useWayPoints, std::vector<CWayPoint*>{nullptr});
    EXPECT_EQ(producer.workPoints, std::vector<CVector2>{CVector2(100, 200)});
}

} // namespace
