// The level board's queries and utilities as tables over a small level: nearest way points
// under the radius and tie rules, hostiles in list order, the happy walks, the order queue's
// refunds, the delayed dialog, robber loot, and the steps that stand still while the options
// dialog is open.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <memory>
#include <set>
#include <vector>

#include "framework/widgets/WidgetContainer.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/level/actions/CActionOrders.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/routes/CLevelWayGraphs.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CWayPoint.h"
#include "support/FakeSceneBoard.h"
#include "support/ShownDialogHost.h"

namespace levelqueriestest {
namespace {

using levelboardtest::LevelBoardTest;

// An order target that counts the refunds it is given.
class CountingTarget : public CInteractionObj {
public:
    CountingTarget() : CInteractionObj(0.0f, 0.0f, "target") {}
    bool CanAcceptOrder(bool, bool, bool) override { return true; }
    bool DoWork(CPerson&) override { return true; }
    std::string GetInteractionName() override { return "plain"; }
    bool PayForAction(int action) override {
        pendingAction = action;
        return true;
    }
    void RefundAction(int action) override { refunds.push_back(action); }
    void DrawQueueIcon(Ruba::Graphics&) override {}
    CInteractionObjKind GetObjectKind() override { return kObjectBuilding; }
    void BindWayPoints() override {}
    int GetCursorType() override { return kCursorPointer; }
    std::vector<int> refunds;
};

// A graph of nodes at the given points, linked in a row; ids from 1.
struct Row {
    explicit Row(const std::vector<CVector2>& points) {
        for (size_t i = 0; i < points.size(); ++i) {
            auto object = std::make_unique<Ruba::CDrawableObject>("images/path", &scene);
            object->SetPosition(points[i].x, points[i].y);
            object->id = static_cast<int>(i) + 1;
            if (i > 0)
                object->linkedIds.push_back(static_cast<int>(i));
            objects.push_back(std::move(object));
        }
        std::vector<Ruba::CDrawableObject*> raw;
        for (const auto& object : objects)
            raw.push_back(object.get());
        graphs.Build(CLevelWayGraphs::kMainGraph, raw);
    }
    testsupport::FakeSceneBoard scene;
    std::vector<std::unique_ptr<Ruba::CDrawableObject>> objects;
    CLevelWayGraphs graphs;
};

TEST_F(LevelBoardTest, TheNearestWayPointFollowsTheRadiusAndTieRules) {
    struct Case {
        const char* what;
        std::vector<CVector2> nodes;
        float x, y, radius;
        int expectedId; // 0 for none
        float expectedDistance;
    };
    const Case cases[] = {
        {"exactly at the radius counts", {{10, 0}}, 0, 0, 10, 1, 100},
        {"beyond the radius is none, with the no-answer distance", {{10.5f, 0}}, 0, 0, 10, 0, 1.0e7f},
        {"of two at the same distance the earlier wins", {{0, 5}, {5, 0}}, 0, 0, 10, 1, 25},
        {"a nearer later node wins", {{0, 8}, {0, 3}}, 0, 0, 10, 2, 9},
        {"closer than a pixel ends the scan", {{0.5f, 0}, {0, 0}}, 0, 0, 10, 1, 0.25f},
        {"an empty graph finds nothing", {}, 0, 0, 1000, 0, 1.0e7f},
    };
    for (const Case& c : cases) {
        Row row(c.nodes);
        float distance = -1.0f;
        CWayPoint* found = row.graphs.FindNearestWayPoint(c.x, c.y, c.radius, &distance);
        EXPECT_EQ(found != nullptr ? found->id : 0, c.expectedId) << c.what;
        EXPECT_FLOAT_EQ(distance, c.expectedDistance) << c.what;
    }
}

class LoadedLevelTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        // A goal far from met keeps the level in play (a level without goals is won at once).
        ASSERT_TRUE(Load(
            WriteLevel(3, "background='data/levels/level_3_back.xml' happy_pathes_id='4 2 9'",
                       "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")));
    }
};

TEST_F(LoadedLevelTest, HostilesAreFoundFirstInListOrderWithinAStrictRadius) {
    // The wolves stand at (500, 500) and (520, 500), in that order.
    std::vector<CPerson*> wolves;
    for (CPerson* person : board->GetPopulation().GetPersons())
        if (person->IsWolf())
            wolves.push_back(person);
    ASSERT_EQ(wolves.size(), 2u);
    CPerson* first = wolves[0];
    CPerson* second = wolves[1];
    struct Case {
        float x, y, radiusSquared;
        const CPerson* excluded;
        CPerson* expected;
    };
    const Case cases[] = {
        {519, 500, 10000, nullptr, first}, // the first, though the second is nearer
        {519, 500, 10000, first, second},  // the excluded one is passed over
        {500, 510, 100, nullptr, nullptr}, // exactly at the radius is outside
        {500, 510, 101, nullptr, first},   {0, 0, 100, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board->GetPopulation().FindNearestHostile(CLevelPersons::Hostile::kWolf, c.x, c.y,
                                                            c.radiusSquared, c.excluded, false),
                  c.expected)
            << c.x << ", " << c.y << " r2 " << c.radiusSquared;
        EXPECT_EQ(board->GetPopulation().FindNearestHostile(CLevelPersons::Hostile::kRobber, c.x, c.y,
                                                            c.radiusSquared, c.excluded, false),
                  nullptr);
    }
    EXPECT_EQ(board->GetPopulation().CountPersonsOfKind("wolf"), 2);
    EXPECT_EQ(board->GetPopulation().CountPersonsOfKind("wol"), 0);
    EXPECT_EQ(board->GetPopulation().CountWorkers(), 1);
}

TEST_F(LoadedLevelTest, LookUpsFindTheFirstMatchInFileOrder) {
    const std::vector<CBuilding*> buildings = board->GetLevelStructures().GetBuildings();
    ASSERT_EQ(buildings.size(), 3u);
    CBuilding* camp = buildings[0];
    CBuilding* research = buildings[1];
    CBuilding* mine = buildings[2];
    struct Case {
        const char* type;
        CBuilding* expected;
    };
    for (const Case& c : {Case{"camp", camp}, Case{"gold_mine", mine}, Case{"research_point", research},
                          Case{"gold", nullptr}, Case{"", nullptr}})
        EXPECT_EQ(static_cast<CLevelDialogOwner&>(board->GetLevelDialogs()).FindBuildingOfType(c.type),
                  c.expected)
            << c.type;

    // The hovered object, under the pointer, is a building, a producer or neither.
    CResourceProducer* tree = board->GetLevelStructures().GetProducers()[0];
    const IntRect treeRect = tree->GetLayoutRect();
    board->OnMouseMove(40, 40);
    EXPECT_EQ(board->GetOrderDesk().GetHoveredBuilding(), camp);
    EXPECT_EQ(board->GetOrderDesk().GetHoveredProducer(), nullptr);
    board->OnMouseMove(treeRect.x + treeRect.width / 2, treeRect.y + treeRect.height / 2);
    EXPECT_EQ(board->GetOrderDesk().GetHoveredBuilding(), nullptr);
    EXPECT_EQ(board->GetOrderDesk().GetHoveredProducer(), tree);
    board->OnMouseMove(100, 140);
    EXPECT_EQ(board->GetOrderDesk().GetHoveredBuilding(), nullptr);
    EXPECT_EQ(board->GetOrderDesk().GetHoveredProducer(), nullptr);

    // Occupants: only buildings of the level take one; a person living in one is stationed.
    CPerson* worker = board->GetPopulation().GetPersons()[0];
    EXPECT_FALSE(board->GetPopulation().IsPersonStationed(worker));
    board->GetPopulation().SetBuildingOccupant(mine, worker);
    EXPECT_TRUE(board->GetPopulation().IsPersonStationed(worker));
    board->GetPopulation().SetBuildingOccupant(nullptr, nullptr);
    board->GetPopulation().SetBuildingOccupant(mine, nullptr);
    EXPECT_FALSE(board->GetPopulation().IsPersonStationed(worker));
    EXPECT_FALSE(board->GetPopulation().IsPersonStationed(nullptr));
}

TEST_F(LoadedLevelTest, TheSelectionIsDroppedByItsObjectOrOnceByATimer) {
    CBuilding* camp = board->GetLevelStructures().GetBuildings()[0];
    CBuilding* mine = board->GetLevelStructures().GetBuildings()[2];
    board->GetOrderDesk().SetSelectedObject(camp);
    board->GetOrderDesk().ClearSelection(mine);
    EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), camp);
    board->GetOrderDesk().ClearSelection(camp);
    EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), nullptr);

    board->GetOrderDesk().SetSelectedObject(camp);
    board->GetOrderDesk().DropSelectionOnce();
    EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), nullptr);
    board->GetOrderDesk().SetSelectedObject(mine);
    board->GetOrderDesk().DropSelectionOnce();
    EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), mine);
    board->GetOrderDesk().ClearSelection(nullptr);
    EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), nullptr);
    // Without HUD buttons there is no action button to be over or to measure.
    EXPECT_FALSE(board->GetContext().ActionButtons().IsMouseOverActionButton());
    EXPECT_EQ(board->GetContext().ActionButtons().GetActionButtonWidth(kActionUpgrade), 0);
    EXPECT_EQ(board->GetLevelActionButtons().GetActionButtonCenter(kActionUpgrade), CVector2());
    EXPECT_EQ(board->GetLevelActionButtons().GetActionIdOfButton(nullptr), kActionNone);
}

TEST_F(LoadedLevelTest, RouteMeasuresRunOverTheBoardsGraphsAndLists) {
    // The camp's use way point is node 1, the nearer of the two equally near nodes.
    float length = 0.0f;
    CLevelRouteMeasures& measures = board->GetRouteMeasures();
    EXPECT_TRUE(
        measures.FindRouteToCamp(board->GetWayGraphs().FindWayPointById(4), &length, false, false, false));
    EXPECT_FLOAT_EQ(length, 120.0f);
    // Three links of 40 pixels, squared and summed; both points lie on their nodes.
    EXPECT_FLOAT_EQ(measures.GetRouteCost(20.0f, 100.0f, 140.0f, 100.0f, nullptr), 4800.0f);
    EXPECT_FLOAT_EQ(measures.GetRouteCost(20.0f, 100.0f, 900.0f, 900.0f, nullptr), 999999.0f);
    // The animals' destination: node 21 is too near, the next draw gives node 22.
    app.randoms = {0, 1};
    CWayPoint* destination = measures.PickRandomAnimalDestination(20.0f, 140.0f, 100.0f);
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(destination->id, 22);
}

TEST_F(LoadedLevelTest, HappyWalksTakeTheListedWayPointsInOrder) {
    EXPECT_EQ(board->GetPopulation().GetHappyWalkDelay(), 0.4f * (3 - 3 - 1));
    CWayPoint* first = board->GetPopulation().TakeNextHappyPath();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 4);
    EXPECT_FLOAT_EQ(board->GetPopulation().GetHappyWalkDelay(), 0.4f * (3 - 2 - 1));
    ASSERT_NE(board->GetPopulation().TakeNextHappyPath(), nullptr);
    // Id 9 has no way point: null, and the entry is used up all the same.
    EXPECT_EQ(board->GetPopulation().TakeNextHappyPath(), nullptr);
    EXPECT_TRUE(board->GetPopulation().GetHappyPathIds().empty());
    EXPECT_EQ(board->GetPopulation().TakeNextHappyPath(), nullptr);
    EXPECT_FLOAT_EQ(board->GetPopulation().GetHappyWalkDelay(), 0.8f);
}

TEST_F(LoadedLevelTest, TheOrderQueueRefundsWhatItDropsUnlessKept) {
    CountingTarget a;
    CountingTarget b;
    // Queued as the action buttons queue their orders.
    CActionOrders& orders = board->GetOrderDesk();
    orders.QueueOrder(&a, kActionUpgrade);
    orders.QueueOrder(&b, kActionAddWorker);
    orders.QueueOrder(&a, kActionRemoveWorker);
    EXPECT_TRUE(board->GetOrderDesk().IsQueued(&a));
    EXPECT_EQ(board->GetOrderDesk().GetQueuedAction(&a), kActionUpgrade);
    EXPECT_FALSE(board->GetOrderDesk().IsObjectFreeForOrder(&b));

    // Kept: the first entry goes without a refund.
    EXPECT_TRUE(board->GetOrderDesk().RemoveFromOrderQueue(&a, true, false));
    EXPECT_TRUE(a.refunds.empty());
    EXPECT_EQ(board->GetOrderDesk().GetQueuedAction(&a), kActionRemoveWorker);
    // Not kept: refunded with its action.
    EXPECT_TRUE(board->GetOrderDesk().RemoveFromOrderQueue(&a, false, false));
    EXPECT_EQ(a.refunds, (std::vector<int>{kActionRemoveWorker}));
    EXPECT_FALSE(board->GetOrderDesk().RemoveFromOrderQueue(&a, false, false));
    EXPECT_EQ(board->GetOrderDesk().GetQueuedAction(&a), kActionNone);

    // b's add-worker order still waits; two more go before it.
    ASSERT_EQ(board->GetOrderDesk().GetOrderQueue().size(), 1u);
    orders.QueueOrderFirst(&a, kActionAddWorker);
    orders.QueueOrderFirst(&b, kActionUpgrade);
    board->GetOrderDesk().ClearOrderQueue();
    EXPECT_TRUE(board->GetOrderDesk().GetOrderQueue().empty());
    EXPECT_EQ(b.refunds, (std::vector<int>{kActionUpgrade, kActionAddWorker}));
    EXPECT_EQ(a.refunds, (std::vector<int>{kActionRemoveWorker, kActionAddWorker}));
    EXPECT_TRUE(board->GetOrderDesk().IsObjectFreeForOrder(&b));
}

TEST_F(LoadedLevelTest, RobberLootIsFiveItemsOfOneRandomResource) {
    struct Case {
        int draw;
        const char* resource;
    };
    const Case cases[] = {{0, "gold"},  {24, "gold"}, {25, "wood"}, {49, "wood"},
                          {50, "food"}, {74, "food"}, {75, "coal"}, {99, "coal"}};
    size_t before = board->GetLevelStock().GetItemCount();
    int robberTotal = 0;
    for (const Case& c : cases) {
        app.randoms = {c.draw};
        app.randomBounds.clear();
        board->GetLevelStock().DropRobberLoot(300.0f, 200.0f);
        ASSERT_FALSE(app.randomBounds.empty());
        EXPECT_EQ(app.randomBounds.front(), 100);
        ASSERT_EQ(board->GetLevelStock().GetItemCount(), before + 5);
        for (size_t i = before; i < before + 5; ++i)
            EXPECT_EQ(board->GetLevelStock().GetItem(i).GetResourceName(), c.resource) << c.draw;
        // Items of one batch pop out a quarter second apart.
        EXPECT_FLOAT_EQ(board->GetLevelStock().GetItem(before + 4).GetStartDelay(), 1.0f);
        before += 5;
        robberTotal += 5;
        EXPECT_EQ(board->GetLevelStock().GetProducedTotal("robber"), robberTotal);
    }
}

TEST_F(LoadedLevelTest, WhileTheOptionsDialogIsOpenTheLevelBelowStandsStill) {
    ShownDialogHost dialogs;
    app.dialogHost = &dialogs;
    board->GetLevelStock().SpawnResource(100.0f, 100.0f, "gold", "camp", 3, 1, 0.0f);
    ASSERT_EQ(board->GetLevelStock().GetItemCount(), 1u);

    struct Case {
        std::set<int> shown;
        bool itemStays;
    };
    // The options dialog (id 1) stops the items; any other dialog does not.
    const Case cases[] = {{{1}, true}, {{0}, false}};
    for (const Case& c : cases) {
        dialogs.ids = c.shown;
        const float clock = board->GetLevelGoals().GetBoardClock();
        Step(300);
        // Within half a step: 300 updates counted, not one either way (the float sum near
        // 100 s drifts by under a thousandth).
        EXPECT_NEAR(board->GetLevelGoals().GetBoardClock(), clock + 3.0f, 0.005f);
        EXPECT_EQ(board->GetLevelStock().GetItemCount() == 1u && board->GetLevelStock().GetItem(0).IsLying(),
                  c.itemStays)
            << *c.shown.begin();
    }
    app.dialogHost = nullptr;

    // While the application is not active nothing of the level moves at all.
    app.active = false;
    const float clock = board->GetLevelGoals().GetBoardClock();
    Step(100);
    EXPECT_FLOAT_EQ(board->GetLevelGoals().GetBoardClock(), clock);
    app.active = true;
}

} // namespace
} // namespace levelqueriestest
