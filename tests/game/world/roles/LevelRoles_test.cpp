// The role doubles stand in for the level board in the tests of every world object: each
// must record what it was asked, in order and with its arguments, and answer what the test
// set. The calls go through the context a board hands down, as a world object makes them.
#include <gtest/gtest.h>

#include "support/FakeLevel.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/world/interaction/CInteractionObj.h"
#include "game/world/roles/CLevelContext.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CLevelScene.h"
#include "game/world/roles/CLevelScripts.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CLevelWin.h"
#include "game/world/roles/CResourceHighlights.h"
#include "game/world/roles/CRouteMeasureQueries.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/roles/CWorldActionButtons.h"
#include "game/world/roles/CWorldDialogs.h"
#include "game/world/roles/CWorldSheriff.h"
#include "game/world/route/CWayPoint.h"

namespace {

// Stand-ins for objects the roles only pass along by address (persons, buildings and other
// classes these tests never look into).
template <class T> T* Handle(int& slot) {
    // The result is only an address with a type on it: an int lies behind it, so reading a member
    // through it or calling a method on it is undefined behaviour. Compare it or pass it on,
    // nothing more, and keep the slot alive as long as the handle is in use.
    return reinterpret_cast<T*>(&slot);
}

// A real object rather than a handle, so that &target converts to CInteractionObj* the ordinary
// way and a call on it would be valid. The overrides exist to make the class concrete; their fixed
// answers are not what these tests check.
class RoleTarget : public CInteractionObj {
public:
    RoleTarget() : CInteractionObj(0, 0, "farm") {}
    bool CanAcceptOrder(bool, bool, bool) override { return true; }
    bool DoWork(CPerson&) override { return true; }
    std::string GetInteractionName() override { return "work"; }
    bool PayForAction(int) override { return true; }
    void RefundAction(int) override {}
    void DrawQueueIcon(Ruba::Graphics&) override {}
    CInteractionObjKind GetObjectKind() override { return kObjectBuilding; }
    void BindWayPoints() override {}
    int GetCursorType() override { return kCursorPointer; }
};

// GoogleTest builds a new fixture for each TEST_F, so the records of one test never reach the next
// and the indexes into them can be counted from the first call in the test body.
class LevelRolesTest : public ::testing::Test {
protected:
    testsupport::FakeLevel level;
    // Two ways to the same doubles: a test sets answers and reads records through level, and asks
    // its questions through context. The reference is bound to a member of level, so level has to
    // be declared first.
    const CLevelContext& context = level.context;
    // One int for each handle below gives five different addresses, so a double that swapped hero
    // and wolf would fail a comparison. Another handle needs another slot; sharing one would make
    // two handles equal.
    int slots[5] = {};
    CPerson* hero = Handle<CPerson>(slots[0]);
    CPerson* wolf = Handle<CPerson>(slots[1]);
    CBuilding* building = Handle<CBuilding>(slots[2]);
    CSpawnedResource* item = Handle<CSpawnedResource>(slots[3]);
    CGameDialog* dialog = Handle<CGameDialog>(slots[4]);
    RoleTarget target;
};

TEST_F(LevelRolesTest, StatusGoalsWinAndSheriffAnswerAndRecord) {
    level.status.levelId = 24;
    level.status.workSpeedFactor = 1.5f;
    level.status.cheatFastWork = true;
    CLevelStatus& status = context.Status();
    EXPECT_EQ(status.GetLevelId(), 24);
    EXPECT_EQ(status.GetWorkSpeedFactor(), 1.5f);
    EXPECT_TRUE(status.IsCheatFastWork());

    CLevelProgress& progress = context.Progress();
    // Nothing was set for this answer, so the check pins the double's default: goals count as
    // unfinished until a test says otherwise.
    EXPECT_FALSE(progress.AreAllGoalsDone());
    progress.RecountGoals(10, 20, false, -1);
    // ASSERT rather than EXPECT, because the next lines index the list: with a wrong size the test
    // must stop here instead of reading past the end. The same guard stands before the other
    // indexed records.
    ASSERT_EQ(level.progress.recounts.size(), 1u);
    EXPECT_EQ(level.progress.recounts[0].x, 10.0f);
    EXPECT_EQ(level.progress.recounts[0].onlyIndex, -1);
    level.win.winShown = true;
    EXPECT_TRUE(context.Win().IsWinShown());

    CWorldSheriff& sheriff = context.Sheriff();
    sheriff.SetPresent(true);
    EXPECT_TRUE(sheriff.IsPresent());
    sheriff.StartGliderFlight(hero, &target);
    // IsPresent was asked between these two calls and is not in the list: the double logs the
    // orders given to the sheriff, not the question about him.
    EXPECT_EQ(level.sheriff.calls, (std::vector<std::string>{"SetPresent", "StartGliderFlight"}));
    ASSERT_EQ(level.sheriff.flights.size(), 1u);
    EXPECT_EQ(level.sheriff.flights[0].sheriff, hero);
    EXPECT_EQ(level.sheriff.flights[0].target, &target);
}

TEST_F(LevelRolesTest, ResourcesKeepStocksAndRecordPaymentsAndItems) {
    level.resources.stock[Resource::kGold] = 30;
    level.resources.stock[Resource::kWood] = 5;
    level.resources.freeWorkers = 1;
    level.resources.spawnAnswer = item;
    CLevelResources& resources = context.Resources();
    // The stock covers this cost with 30 gold against 20 and exactly 5 wood against 5, so an equal
    // amount is enough. The second argument is checked against freeWorkers: 1 passes, while 2 in
    // the next call fails with the same cost.
    EXPECT_TRUE(resources.HasResources(ResourceAmount({20, 0, 5, 0}), 1));
    EXPECT_FALSE(resources.HasResources(ResourceAmount({20, 0, 5, 0}), 2));
    // Gold goes from 30 to 10. Wood has 5 against a price of 10 and stops at 0, so the double
    // accepts a payment the stock cannot cover and does not go negative.
    resources.PayResources(ResourceAmount({20, 0, 10, 0}), 5, 6, false);
    EXPECT_EQ(resources.GetStock().Gold(), 10);
    EXPECT_EQ(resources.GetStock().Wood(), 0); // kept at 0
    // With the last argument true the payment is recorded but not taken: a price of 99 leaves the
    // 10 gold as they were.
    resources.PayResources(ResourceAmount({99, 0, 0, 0}), 5, 6, true);
    EXPECT_EQ(resources.GetStock().Gold(), 10);
    resources.AddResources(ResourceAmount({1, 2, 3, 4}), -1, -1);
    EXPECT_EQ(resources.GetStock().Coal(), 4);
    EXPECT_EQ(resources.SpawnResource(7, 8, "food", "pigsty", 10, 2, 0.5f), item);
    resources.DropRobberLoot(3, 4);
    // A set answer overrides the comparison with the stock: a cost of nothing with no workers
    // would otherwise be met, yet the call returns false.
    level.resources.hasResourcesAnswer = 0;
    EXPECT_FALSE(resources.HasResources(ResourceAmount({0, 0, 0, 0}), 0));

    // HasResources is logged along with the calls that change something, whereas the GetStock
    // reads above leave no entry.
    EXPECT_EQ(level.resources.calls,
              (std::vector<std::string>{"HasResources", "HasResources", "PayResources", "PayResources",
                                        "AddResources", "SpawnResource", "DropRobberLoot", "HasResources"}));
    ASSERT_EQ(level.resources.payments.size(), 2u);
    EXPECT_TRUE(level.resources.payments[1].showOnly);
    ASSERT_EQ(level.resources.spawns.size(), 1u);
    EXPECT_EQ(level.resources.spawns[0].sourceKind, "pigsty");
    // The spawn call passes 10 and 2 side by side, so the different values show that index comes
    // from the second of them.
    EXPECT_EQ(level.resources.spawns[0].index, 2);
}

TEST_F(LevelRolesTest, HighlightsAndSceneRecordWhatTheyShow) {
    context.Highlights().HighlightResourceSources("coal");
    context.Highlights().HighlightResourceSources("food");
    EXPECT_EQ(level.highlights.highlighted, (std::vector<std::string>{"coal", "food"}));

    // The fixture's slots are all taken, so this handle gets a local one that lives to the end of
    // the test.
    int chargeSlot = 0;
    Ruba::CDrawableObject* charge = Handle<Ruba::CDrawableObject>(chargeSlot);
    level.scene.sceneObjects = {charge};
    EXPECT_EQ(context.Scene().FindSceneObjects("charge"), std::vector<Ruba::CDrawableObject*>{charge});
    context.Scene().SpawnEffect("berries", 30, 40);
    ASSERT_EQ(level.scene.effects.size(), 1u);
    EXPECT_EQ(level.scene.effects[0].name, "berries");
    EXPECT_EQ(level.scene.effects[0].x, 30.0f);
    EXPECT_EQ(level.scene.effects[0].y, 40.0f);
}

TEST_F(LevelRolesTest, PersonsRecordWhomTheyWereAskedAbout) {
    level.persons.workingPersons = {hero};
    level.persons.nearestWolf = wolf;
    CWayPoint happy(0, 0, 9, nullptr);
    level.persons.happyPaths = {&happy};
    CLevelPersons& persons = context.Persons();
    // The single list workingPersons feeds both this answer and the collecting call below.
    EXPECT_EQ(persons.FindPersonWorkingAt(&target), hero);
    std::vector<CPerson*> out;
    persons.CollectPersonsWorkingAt(out, &target);
    EXPECT_EQ(out, std::vector<CPerson*>{hero});
    // Only nearestWolf was set, so the wolf search finds it and the robber search that follows
    // returns null. The two also differ in the excluded person and the last flag, which lets the
    // records be told apart.
    EXPECT_EQ(persons.FindNearestHostile(CLevelPersons::Hostile::kWolf, 1, 2, 900, hero, true), wolf);
    EXPECT_EQ(persons.FindNearestHostile(CLevelPersons::Hostile::kRobber, 1, 2, 900, nullptr, false),
              nullptr);
    persons.OnHostileEngaged(CLevelPersons::Hostile::kWolf, hero, wolf);
    persons.StopPersonsHeadingTo(&target, hero);
    persons.RecallPersonsFrom(building);
    persons.AddPerson(&target, "sheriff");
    // Each call uses up one entry of happyPaths; once the list is empty the answer is null.
    EXPECT_EQ(persons.TakeNextHappyPath(), &happy);
    EXPECT_EQ(persons.TakeNextHappyPath(), nullptr);

    std::vector<std::string> names;
    for (const auto& call : level.persons.calls)
        names.push_back(call.name);
    // The two FindNearestHostile calls are absent because they go to the separate searches list.
    // The hostile kind becomes part of the recorded name, as in OnWolfEngaged, and the
    // TakeNextHappyPath call that got null is logged too.
    EXPECT_EQ(names, (std::vector<std::string>{"FindPersonWorkingAt", "CollectPersonsWorkingAt",
                                               "OnWolfEngaged", "StopPersonsHeadingTo", "RecallPersonsFrom",
                                               "AddPerson", "TakeNextHappyPath", "TakeNextHappyPath"}));
    EXPECT_EQ(level.persons.calls[2].first, hero);
    EXPECT_EQ(level.persons.calls[2].second, wolf);
    EXPECT_EQ(level.persons.calls[4].first, building);
    EXPECT_EQ(level.persons.calls[5].text, "sheriff");
    ASSERT_EQ(level.persons.searches.size(), 2u);
    EXPECT_EQ(level.persons.searches[0].excluded, hero);
    EXPECT_TRUE(level.persons.searches[0].skipInactive);
    EXPECT_EQ(level.persons.searches[1].name, "FindNearestRobber");
}

TEST_F(LevelRolesTest, WayGraphsAndRouteMeasuresAnswerOverTheTestsGraphAndRecordEveryQuery) {
    CWayPoint a(0, 0, 1, nullptr);
    CWayPoint b(50, 0, 2, nullptr);
    CWayPoint c(100, 0, 3, nullptr);
    // AddNeighbour links one way, so this graph leads from a to c but not back.
    a.AddNeighbour(&b);
    b.AddNeighbour(&c);
    level.routes.mainWayPoints = {&a, &b, &c};
    level.routes.routeToCampLength = 42;
    level.routes.robberTarget = &target;
    CWayGraphQueries& routes = context.WayGraphs();
    CRouteMeasureQueries& measures = context.RouteMeasures();
    float distance = 0;
    EXPECT_EQ(routes.FindNearestWayPoint(95, 0, 100, &distance), &c);
    // The distance comes back squared: from x 95 to c at x 100 is 5 pixels, reported as 25.
    EXPECT_EQ(distance, 25.0f);
    // The test filled mainWayPoints only, so the animal search has nothing to find, even at the
    // same spot.
    EXPECT_EQ(routes.FindNearestAnimalWayPoint(95, 0, 100), nullptr);
    EXPECT_EQ(routes.FindWayPointById(2), &b);
    std::vector<CWayPoint*> route;
    EXPECT_TRUE(routes.FindPath(&a, &c, route, false));
    EXPECT_EQ(route, (std::vector<CWayPoint*>{&a, &b, &c}));
    float length = 0;
    EXPECT_TRUE(measures.FindRouteToCamp(&a, &length, false, true, false));
    EXPECT_EQ(length, 42.0f);
    level.routes.routeToCamp = false;
    // The length pointer may be null when the caller wants only the yes or no. The three flags are
    // the reverse of those in the first call, so a double that mixed them up would be caught by
    // the records below.
    EXPECT_FALSE(measures.FindRouteToCamp(&c, nullptr, true, false, true));
    CRouteMeasureQueries::RobberTargetQuery query;
    query.person = hero;
    query.robberTest = true;
    query.minimumRouteLength = 350;
    EXPECT_EQ(measures.PickRobberTarget(query), &target);

    ASSERT_EQ(level.routes.nearest.size(), 2u);
    EXPECT_EQ(level.routes.nearest[1].name, "FindNearestAnimalWayPoint");
    EXPECT_EQ(level.routes.idsAsked, std::vector<int>{2});
    ASSERT_EQ(level.routes.paths.size(), 1u);
    EXPECT_EQ(level.routes.paths[0].goal, &c);
    ASSERT_EQ(level.routes.campQueries.size(), 2u);
    EXPECT_TRUE(level.routes.campQueries[0].wantsLength);
    // Of the flags false, true, false in the first call, the middle one is the only one set, so
    // that is the one kept as anyStateCamp.
    EXPECT_TRUE(level.routes.campQueries[0].anyStateCamp);
    EXPECT_TRUE(level.routes.campQueries[1].heroFlag);
    ASSERT_EQ(level.routes.robberTargetQueries.size(), 1u);
    EXPECT_EQ(level.routes.robberTargetQueries[0].person, hero);
    EXPECT_EQ(level.routes.robberTargetQueries[0].minimumRouteLength, 350.0f);
}

TEST_F(LevelRolesTest, OrdersRecordSelectionQueueAndButtons) {
    level.orders.selected = &target;
    level.orders.buttonSizes[kActionAddWorker] = {64, 48};
    level.orders.queued = true;
    CLevelOrders& orders = context.Orders();
    CWorldActionButtons& buttons = context.ActionButtons();
    EXPECT_EQ(orders.GetSelectedObject(), &target);
    EXPECT_EQ(buttons.GetActionButtonWidth(kActionAddWorker), 64);
    // No size was set for this action, and a missing one reads as 0.
    EXPECT_EQ(buttons.GetActionButtonHeight(kActionUpgrade), 0);
    EXPECT_TRUE(orders.RemoveFromOrderQueue(&target, false, true));
    buttons.UpdateWorkerButtons(true);
    EXPECT_FALSE(orders.IsFlyingIconActive(7));
    orders.ClearSelection(&target);
    EXPECT_EQ(orders.GetSelectedObject(), nullptr);

    // Orders and buttons share one log: the removal, the button update, the flying icon question
    // and the clearing. Reading the selection or a button size is not logged.
    ASSERT_EQ(level.orders.calls.size(), 4u);
    EXPECT_EQ(level.orders.calls[0].name, "RemoveFromOrderQueue");
    EXPECT_EQ(level.orders.calls[0].object, &target);
    EXPECT_FALSE(level.orders.calls[0].first);
    EXPECT_TRUE(level.orders.calls[0].second);
    EXPECT_TRUE(level.orders.calls[1].first);
    EXPECT_EQ(level.orders.calls[2].name, "IsFlyingIconActive");
    EXPECT_EQ(level.orders.askedFlights, std::vector<uint64_t>{7});
    EXPECT_EQ(level.orders.calls[3].name, "ClearSelection");
}

TEST_F(LevelRolesTest, DialogsRecordWhatTheyOpenAndProlong) {
    level.dialogs.startedDialog = dialog;
    CWorldDialogs& dialogs = context.Dialogs();
    EXPECT_EQ(dialogs.StartDialog("data/dialogs/d1.xml", 0), dialog);
    // A delayed start returns null even though startedDialog is set, since no dialog exists yet; a
    // caller must cope with that. The call is still recorded with its delay.
    EXPECT_EQ(dialogs.StartDialog("data/dialogs/d2.xml", 2.5f), nullptr); // delayed
    EXPECT_EQ(dialogs.StartDialogPointingAt("data/dialogs/d3.xml", 5, 6), dialog);
    EXPECT_TRUE(dialogs.IsDialogPageDone());
    // Starting dialogs does not make the double report one as open; the two answers are
    // independent.
    EXPECT_EQ(dialogs.GetOpenDialog(), nullptr);
    dialogs.ProlongAddWorkerTutorial(building);

    ASSERT_EQ(level.dialogs.calls.size(), 4u);
    EXPECT_EQ(level.dialogs.calls[1].file, "data/dialogs/d2.xml");
    EXPECT_EQ(level.dialogs.calls[1].delay, 2.5f);
    EXPECT_EQ(level.dialogs.calls[2].name, "StartDialogPointingAt");
    // The point goes into a list of its own, which holds one entry because only the third start
    // had a point.
    EXPECT_EQ(level.dialogs.arrowPoints, (std::vector<std::pair<float, float>>{{5.0f, 6.0f}}));
    EXPECT_EQ(level.dialogs.calls[3].name, "ProlongAddWorkerTutorial");
    EXPECT_EQ(level.dialogs.calls[3].building, building);
}

TEST_F(LevelRolesTest, ScriptsRecordLevelReactions) {
    CLevelScripts& scripts = context.Scripts();
    scripts.OnBuildingBuilt(building);
    EXPECT_FALSE(scripts.TakeArrivedGangster(hero)) << "no gangster script unless the level has one";

    // The refused TakeArrivedGangster is recorded as well, so a test can see that an object asked
    // even when the answer was no.
    ASSERT_EQ(level.scripts.calls.size(), 2u);
    EXPECT_EQ(level.scripts.calls[0].name, "OnBuildingBuilt");
    EXPECT_EQ(level.scripts.calls[0].first, building);
    EXPECT_EQ(level.scripts.calls[1].name, "TakeArrivedGangster");
    EXPECT_EQ(level.scripts.calls[1].first, hero);
}

} // namespace
