#include <gtest/gtest.h>

#include "BuildingFixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/world/buildings/SplitAmount.h"
#include "game/world/effects/CFlyingIcon.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/PersonAccess.h"

namespace buildingtest {
namespace {

TEST(SplitAmount, PartsOfAYield) {
    struct Case {
        int amount;
        int parts;
        std::vector<int> items;
    };
    const Case cases[] = {
        {23, 3, {5, 5, 13}}, {25, 1, {25}},  {7, 0, {7}},        {7, -4, {7}},
        {3, 3, {0, 0, 3}},   {0, 2, {0, 0}}, {100, 2, {50, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitAmount(c.amount, c.parts), c.items) << c.amount << " in " << c.parts;
    EXPECT_EQ(SplitAmount(10, 1000000).size(), 100u);
}

TEST_F(BuildingTest, AnOrdinaryProducerRunsOneCyclePerOrder) {
    level.persons.personsWorkingAt = 1;
    auto store = Make("storehouse", "stay");
    Update(*store, worker());
    EXPECT_EQ(store->GetState(), kBuildingWork);
    const int updates = WorkUntilEnd(*store);
    EXPECT_EQ(store->GetState(), kBuildingStay);
    // 1 s of work: the float sum of the 0.01 s steps reaches produce_time at the 101st step
    // (a hundred fall a crumb short), the next step ends the cycle.
    EXPECT_EQ(updates, 102);
    ASSERT_EQ(level.resources.spawns.size(), 3u);
    std::vector<int> amounts;
    for (const auto& spawn : level.resources.spawns) {
        amounts.push_back(spawn.amount);
        EXPECT_EQ(spawn.resourceName, "wood");
        EXPECT_EQ(spawn.sourceKind, "storehouse");
    }
    EXPECT_EQ(amounts, (std::vector<int>{5, 5, 13}));
    EXPECT_EQ(store->GetRemainingStock(), 23) << "one cycle of 23 left";
    // The second order exhausts it.
    WorkUntilEnd(*store);
    EXPECT_TRUE(store->IsExhausted());
    EXPECT_EQ(store->GetRemainingStock(), 0);
    EXPECT_EQ(layouts.shown.back(), "empty");
    EXPECT_TRUE(layouts.crossFaded.empty()) << "the emptied look replaces the standing one at once";
    EXPECT_EQ(effects.sounds, std::vector<std::string>{"sounds/building_empty"});
}

TEST_F(BuildingTest, WorkersInsideRepeatCyclesAndWaitForTheItems) {
    AnswerSpawnsWithAnItem();
    level.persons.personsWorkingAt = 1;
    auto mill = Make("sawmill_work", "stay");
    Update(*mill, worker());
    // The timer reaches its 1 s at the 101st step; the 102nd ends the cycle.
    for (int i = 0; i < 102; ++i)
        EXPECT_FALSE(Update(*mill, worker()));
    EXPECT_EQ(mill->GetState(), kBuildingWork);
    ASSERT_EQ(level.resources.spawns.size(), 1u);
    EXPECT_TRUE(static_cast<CInteractionObj&>(*mill).IsBlocked()) << "the item lies on the map";
    // The timer stands still while the item lies on the map.
    for (int i = 0; i < 300; ++i)
        Update(*mill, worker());
    EXPECT_EQ(static_cast<CInteractionObj&>(*mill).GetProgress(), 0.0f);
    EXPECT_TRUE(static_cast<CInteractionObj&>(*mill).IsBlocked());
    level.resources.itemAvailable = false;
    // The second cycle exhausts the stock of two.
    EXPECT_GT(WorkUntilEnd(*mill), 0);
    EXPECT_TRUE(mill->IsExhausted());
    EXPECT_FALSE(mill->GetSettings().interactipable);
    EXPECT_EQ(effects.sounds, std::vector<std::string>{"sounds/empty_mill"});
    EXPECT_EQ(layouts.shown.back(), "empty");
}

// A break-down in the middle of a cycle leaves the work timer where it was: once repaired, the
// next order goes on with the cycle instead of starting it again.
TEST_F(BuildingTest, ACycleCutShortByABreakDownGoesOnAfterTheRepair) {
    level.persons.personsWorkingAt = 1;
    auto store = Make("storehouse", "stay");
    Update(*store, worker());
    for (int i = 0; i < 50; ++i)
        Update(*store, worker());
    const float done = static_cast<CInteractionObj&>(*store).GetProgress();
    EXPECT_NEAR(done, 0.5f, 1e-5f);
    store->BreakDown(0.0f, false);
    // The repair: its first step shows the repair, the next ends it (its animations are done).
    EXPECT_FALSE(Update(*store, worker()));
    EXPECT_EQ(store->GetState(), kBuildingRepair);
    EXPECT_TRUE(Update(*store, worker()));
    EXPECT_EQ(store->GetState(), kBuildingStay);
    // The next order starts the work where the cycle stood.
    Update(*store, worker());
    EXPECT_EQ(store->GetState(), kBuildingWork);
    EXPECT_EQ(static_cast<CInteractionObj&>(*store).GetProgress(), done);
    // Fifty-one more steps bring the float sum to its 1 s (101 steps in all); the next ends it.
    EXPECT_EQ(WorkUntilEnd(*store), 52);
    EXPECT_EQ(level.resources.spawns.size(), 3u);
}

// The early items of a cycle come once per cycle: not again when a cycle cut short by a
// break-down goes on past its lead time, and again in a new cycle after a release ended one.
TEST_F(BuildingTest, EarlyItemsComeOncePerCycle) {
    AnswerSpawnsWithAnItem();
    level.persons.personsWorkingAt = 1;
    auto mine = Make("gold_mine", "stay");
    Update(*mine, worker());
    // 25 s less the 2.6 s lead: the float sum of the steps reaches 22.4 s at the 2240th.
    Work(*mine, 2240);
    ASSERT_EQ(level.resources.spawns.size(), 1u);
    mine->BreakDown(0.0f, false);
    Update(*mine, worker());
    Update(*mine, worker());
    ASSERT_EQ(mine->GetState(), kBuildingStay);
    Update(*mine, worker());
    ASSERT_EQ(mine->GetState(), kBuildingWork);
    // The sum reaches its 25 s at the 2500th step without a second early spawn; the next step
    // ends the cycle, and its early item then holds the next cycle back.
    Work(*mine, 261);
    EXPECT_EQ(level.resources.spawns.size(), 1u);
    EXPECT_TRUE(static_cast<CInteractionObj&>(*mine).IsBlocked());

    // A release after the early spawn ends the cycle; the next order's cycle spawns early again.
    level.resources.spawns.clear();
    auto other = Make("gold_mine", "stay");
    Update(*other, worker());
    Work(*other, 2240);
    ASSERT_EQ(level.resources.spawns.size(), 1u);
    other->RequestRelease(false);
    EXPECT_TRUE(Update(*other, worker()));
    EXPECT_EQ(other->GetState(), kBuildingStay);
    Update(*other, worker());
    Work(*other, 2240);
    EXPECT_EQ(level.resources.spawns.size(), 2u);
}

TEST_F(BuildingTest, UnlimitedStockNeverRunsOutNorGoesNegative) {
    level.persons.personsWorkingAt = 1;
    auto mill = Make("sawmill_work", "stay", "spawn_resource_count_before_empty -1");
    for (int i = 0; i < 2000; ++i)
        Update(*mill, worker());
    EXPECT_GT(level.resources.spawns.size(), 5u);
    EXPECT_FALSE(mill->IsExhausted());
    EXPECT_EQ(mill->GetRemainingStock(), -1);
}

TEST_F(BuildingTest, ZeroProduceTimeEndsEachCycleAtItsNextStep) {
    // The trade hut has produce_time 0: each order's cycle ends at once, never spinning.
    level.persons.personsWorkingAt = 1;
    auto hut = Make("indian_hut", "stay", "spawn_resource_count_before_empty 6");
    hut->OrderAction(kActionBuyFood2);
    // Its bar reads the work timer over the produce time of 0: nothing before the first step
    // (which the bars take as empty), full once the cycle has taken it.
    CInteractionObj& asObject = *hut;
    ASSERT_FALSE(Update(*hut, worker()));
    EXPECT_TRUE(std::isnan(asObject.GetProgress()));
    ASSERT_FALSE(Update(*hut, worker()));
    EXPECT_EQ(asObject.GetProgress(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(WorkUntilEnd(*hut, 10), 1);
    // 30 food of the 10-food first action: three cycles used.
    EXPECT_EQ(hut->GetRemainingStock(), 30);
    EXPECT_EQ(WorkUntilEnd(*hut, 10), 3);
    EXPECT_TRUE(hut->IsExhausted());

    // A trade's cycle uses its amount over the first action's, in whole cycles: 10 coal of a
    // store whose first action gives 30 use none, so the store is never used up by them.
    auto store = Make("coal_store", "stay", "spawn_resource_count_before_empty 2");
    store->OrderAction(kActionBuyCoal1);
    const int stock = store->GetRemainingStock();
    for (int cycle = 0; cycle < 5; ++cycle)
        ASSERT_GT(WorkUntilEnd(*store, 10), 0);
    EXPECT_FALSE(store->IsExhausted());
    EXPECT_EQ(store->GetRemainingStock(), stock);
}

TEST_F(BuildingTest, AGoldMineSpawnsEarlyTimedToItsAnimation) {
    AnswerSpawnsWithAnItem();
    level.persons.personsWorkingAt = 1;
    auto mine = Make("gold_mine", "stay");
    Update(*mine, worker());
    // 25 s less the 2.6 s lead: 22.4 s of work.
    Work(*mine, 2239);
    EXPECT_TRUE(level.resources.spawns.empty());
    Update(*mine, worker());
    ASSERT_EQ(level.resources.spawns.size(), 1u);
    EXPECT_FLOAT_EQ(level.resources.spawns[0].delay, 2.3f);
    EXPECT_EQ(level.resources.spawns[0].x, 100.0f + 30.0f);
    EXPECT_EQ(level.resources.spawns[0].amount, 5);
    EXPECT_FALSE(static_cast<CInteractionObj&>(*mine).IsBlocked()) << "an early item does not hold the cycle";
    // At the end of the cycle the early items hold the next cycle back.
    for (int i = 0; i < 300; ++i)
        Update(*mine, worker());
    EXPECT_TRUE(static_cast<CInteractionObj&>(*mine).IsBlocked());
    EXPECT_EQ(mine->GetState(), kBuildingWork);
    EXPECT_EQ(mine->GetRemainingStock(), 2 * mine->GetSettings().resourceCount) << "two cycles left";
    EXPECT_EQ(level.resources.spawns.size(), 1u);
}

// A cycle yields one batch per worker present, but never more than the stock holds: the gold
// mine's early items, one per batch.
TEST_F(BuildingTest, TheBatchOfACycleFollowsTheWorkersAndTheStock) {
    struct BatchCase {
        int workers;
        size_t items;
    };
    // gold_mine holds 3 cycles of stock.
    for (const BatchCase& c : {BatchCase{0, 1}, BatchCase{2, 2}, BatchCase{5, 3}}) {
        level.resources.spawns.clear();
        level.persons.personsWorkingAt = c.workers;
        auto mine = Make("gold_mine", "stay");
        // 25 s less the 2.6 s lead.
        for (int i = 0; i < 2240; ++i)
            Update(*mine, worker());
        EXPECT_TRUE(level.resources.spawns.empty()) << c.workers << " workers";
        Update(*mine, worker());
        EXPECT_EQ(level.resources.spawns.size(), c.items) << c.workers << " workers";
    }
}

// Layouts by type: a type without effects of its own shows its work layout when work starts
// and its stay layout at the end of each cycle; the types with their own effects keep theirs.
TEST_F(BuildingTest, WorkAndStayLayoutsByType) {
    struct Case {
        const char* type;
        std::vector<std::string> shown; // after the initial stay layout, over one cycle
    };
    const Case cases[] = {
        {"storehouse", {"work", "stay"}},
        {"sawmill_work", {}},
        {"indian_hut", {}},
    };
    level.persons.personsWorkingAt = 1;
    for (const Case& c : cases) {
        layouts.shown.clear();
        auto building = Make(c.type, "stay", "spawn_resource_count_before_empty 5");
        layouts.shown.erase(layouts.shown.begin());
        Update(*building, worker());
        for (int i = 0; i < 102; ++i)
            Update(*building, worker());
        EXPECT_EQ(layouts.shown, c.shown) << c.type;
    }
}

TEST_F(BuildingTest, TypeSetUp) {
    // A lodge made standing gets its uncounted worker inside at once.
    level.persons.addedPerson = worker(2);
    auto lodge = Make("lodge", "stay");
    EXPECT_TRUE(worker(2)->Orders().IsUncounted());
    EXPECT_EQ(worker(2)->Orders().GetState(), CPersonState::kWork);
    EXPECT_EQ(worker(2)->GetTarget(), lodge.get());
    // A trade hut yields what its first action buys.
    auto hut = Make("indian_hut", "stay");
    EXPECT_EQ(hut->GetSettings().resourceName, "food");
    EXPECT_EQ(hut->GetSettings().resourceCount, 10);
    // A finished building's sound: a looped one stays with the level.
    gBuildingsSettings["tower"].wasBuildedSound = "sounds/mill_loop";
    gBuildingsSettings["tower"].buildCountToBuild = 1;
    gBuildingsSettings["tower"].canBeSelectedWhenBuilded = false;
    auto tower = Make("tower", "not_build");
    WorkUntilEnd(*tower);
    EXPECT_EQ(effects.sounds, std::vector<std::string>{"looped sounds/mill_loop"});
    bool cleared = false;
    for (const auto& call : level.orders.calls)
        cleared = cleared || call.name == "ClearSelection";
    EXPECT_TRUE(cleared);
    ASSERT_FALSE(level.scripts.calls.empty());
    bool applied = false;
    for (const auto& call : level.scripts.calls)
        applied = applied || call.name == "ApplyLevelObjectChanges";
    EXPECT_TRUE(applied);
}

TEST_F(BuildingTest, WaitingForFlyingIcons) {
    const CEffectList::FlightId icon = 3;
    gBuildingsSettings["storehouse"].startWorkSound = "sounds/start";
    auto place = Make("storehouse", "not_build");
    place->StartWaitingForObjects({icon});
    EXPECT_EQ(place->GetState(), kBuildingPlace);
    EXPECT_EQ(effects.sounds, std::vector<std::string>{"sounds/start"});

    auto store = Make("storehouse", "stay");
    level.orders.iconsFlying = true;
    store->StartWaitingForObjects({icon});
    EXPECT_EQ(store->GetState(), kBuildingWaiting);
    EXPECT_FALSE(Update(*store, worker()));
    EXPECT_EQ(store->GetState(), kBuildingWaiting);
    level.orders.iconsFlying = false;
    store->UpdateFrame();
    EXPECT_EQ(store->GetState(), kBuildingWork);
    EXPECT_EQ(layouts.shown.back(), "work");
}

TEST_F(BuildingTest, AReleaseWithTwoWorkersInsideLetsOneGo) {
    level.persons.personsWorkingAt = 2;
    level.persons.workingPersons = {worker(0), worker(1)};
    auto mill = Make("sawmill_work", "stay");
    // Both work inside; worker 0 came first.
    for (CPerson* person : {worker(0), worker(1)})
        person->StartWorkAt(mill.get());
    testsupport::PersonAccess::FirstWorker(*worker(0)) = true;
    testsupport::PersonAccess::FirstWorker(*worker(1)) = false;
    Update(*mill, worker());
    mill->RequestRelease(false);
    EXPECT_FALSE(Update(*mill, worker()));
    EXPECT_EQ(mill->GetState(), kBuildingWork);
    // The one who came later leaves.
    EXPECT_EQ(worker(0)->Orders().GetState(), CPersonState::kWork);
    EXPECT_EQ(worker(1)->Orders().GetState(), CPersonState::kIdle);
    // A fright sends both out and ends the work.
    worker(1)->StartWorkAt(mill.get());
    testsupport::PersonAccess::FirstWorker(*worker(1)) = false;
    mill->RequestRelease(true);
    EXPECT_TRUE(Update(*mill, worker()));
    EXPECT_EQ(worker(0)->Orders().GetState(), CPersonState::kFright);
    EXPECT_EQ(worker(1)->Orders().GetState(), CPersonState::kFright);
    EXPECT_EQ(mill->GetState(), kBuildingStay);
    Update(*mill, worker());
    // With one worker left the release ends the work.
    level.persons.personsWorkingAt = 1;
    mill->RequestRelease(false);
    EXPECT_TRUE(Update(*mill, worker()));
    EXPECT_EQ(mill->GetState(), kBuildingStay);
}

} // namespace
} // namespace buildingtest
