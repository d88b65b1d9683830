#include <gtest/gtest.h>

#include <string>

#include "BuildingFixture.h"

namespace buildingtest {
namespace {

TEST_F(BuildingTest, MayAnOrderStart) {
    auto place = Make("storehouse", "not_build");
    // Without the price check a building place takes the order even on an empty level.
    EXPECT_TRUE(place->CanAcceptOrder(false, false, false));
    EXPECT_FALSE(place->CanAcceptOrder(true, false, false));
    level.resources.gold = 10;
    level.resources.wood = 2;
    level.resources.freeWorkers = 1;
    EXPECT_TRUE(place->CanAcceptOrder(true, false, false));

    auto store = Make("storehouse", "stay", "spawn_resource_count_before_empty 1");
    EXPECT_TRUE(store->CanAcceptOrder(true, false, false));
    EXPECT_GT(WorkUntilEnd(*store), 0);
    EXPECT_TRUE(store->IsExhausted());
    // Exhausted (interactipable cleared): refused even with free workers, unless idle is fine.
    level.resources.freeWorkers = 5;
    EXPECT_FALSE(store->CanAcceptOrder(true, false, false));
    EXPECT_TRUE(store->CanAcceptOrder(true, true, false));
    // Other states refuse.
    auto building = Make("storehouse", "not_build");
    Update(*building, worker());
    EXPECT_FALSE(building->CanAcceptOrder(false, true, false));
}

TEST_F(BuildingTest, AShortageShowsItsSourcesAndPlaysTheWarning) {
    level.resources.gold = 3;
    level.resources.wood = 5;
    level.resources.freeWorkers = 1;
    auto place = Make("storehouse", "not_build");
    EXPECT_FALSE(place->CanAcceptOrder(true, false, true));
    EXPECT_EQ(level.resources.highlighted, std::vector<std::string>{"gold"});
    EXPECT_EQ(effects.sounds, std::vector<std::string>{"sounds/not_enough_res"});
    EXPECT_TRUE(level.resources.payments.empty());
}

TEST_F(BuildingTest, AnOrderIsPaidOnceAndARefundGivesBackWhatWasPaid) {
    level.resources.gold = 30;
    level.resources.wood = 10;
    auto place = Make("storehouse", "not_build");
    place->PayForAction(kActionAddWorker);
    // A second worker sent for the same order does not pay again.
    place->PayForAction(kActionAddWorker);
    EXPECT_EQ(level.resources.gold, 20);
    EXPECT_EQ(level.resources.wood, 8);
    // The price changes after payment; the refund gives back what was taken.
    place->ReadLevelProperties("build_cost 50 0 50 0");
    place->RefundAction(kActionAddWorker);
    EXPECT_EQ(level.resources.gold, 30);
    EXPECT_EQ(level.resources.wood, 10);
    EXPECT_EQ(place->pendingAction, kActionNone);
    // Nothing paid, nothing refunded.
    place->RefundAction(kActionAddWorker);
    EXPECT_EQ(level.resources.gold, 30);

    // Once the work has started the price is spent: a refund gives nothing.
    place->ReadLevelProperties("build_cost 10 0 2 0");
    place->PayForAction(kActionAddWorker);
    Update(*place, worker());
    place->RefundAction(kActionAddWorker);
    EXPECT_EQ(level.resources.gold, 20);
}

TEST_F(BuildingTest, ALongConstructionIsNotPaidWhenOrdered) {
    level.resources.gold = 30;
    auto bridge = Make("bridge", "not_build");
    bridge->PayForAction(kActionAddWorker);
    bridge->PayForAction(kActionAddWorker);
    EXPECT_EQ(level.resources.gold, 30);
    EXPECT_TRUE(level.resources.payments.empty());
    // And it may start without the whole price in stock.
    level.resources.gold = 0;
    level.resources.freeWorkers = 2;
    EXPECT_TRUE(bridge->CanAcceptOrder(true, false, false));
}

TEST_F(BuildingTest, UpgradeAndTradePrices) {
    level.resources.gold = 30;
    auto store = Make("storehouse", "stay");
    store->PayForAction(kActionUpgrade);
    EXPECT_EQ(level.resources.gold, 23);
    store->OrderAction(kActionUpgrade);
    store->RefundAction(kActionUpgrade);
    EXPECT_EQ(level.resources.gold, 30);

    auto hut = Make("indian_hut", "stay");
    hut->PayForAction(kActionBuyFood2);
    EXPECT_EQ(level.resources.gold, 25);
    hut->OrderAction(kActionBuyFood2);
    EXPECT_EQ(hut->GetSettings().resourceName, "food");
    EXPECT_EQ(hut->GetSettings().resourceCount, 30);
}

TEST_F(BuildingTest, BuyActionsNeedTheStock) {
    // Two cycles of the first action's 10 food: 20 left, too little for buy_food_2 (30).
    auto hut = Make("indian_hut", "stay");
    EXPECT_TRUE(hut->IsActionAllowed(kActionBuyFood1));
    EXPECT_FALSE(hut->IsActionAllowed(kActionBuyFood2));
    auto richer = Make("indian_hut", "stay", "spawn_resource_count_before_empty 3");
    EXPECT_TRUE(richer->IsActionAllowed(kActionBuyFood2));
    auto unlimited = Make("indian_hut", "stay", "spawn_resource_count_before_empty -1");
    EXPECT_TRUE(unlimited->IsActionAllowed(kActionBuyFood2));
    // An action without a record is allowed.
    EXPECT_TRUE(hut->IsActionAllowed(kActionBuyCoal1));
}

TEST_F(BuildingTest, WorkerAnswersByState) {
    struct Case {
        const char* type;
        const char* initial;
        int workersForState;
        bool staysOutside;
        int capacity;
    };
    const Case cases[] = {
        {"bridge", "not_build", 2, true, 2},
        {"bridge", "stay", 1, true, 2},
        {"storehouse", "broken", 1, true, 1},
        {"sawmill_work", "stay", 1, false, 1},
    };
    for (const Case& c : cases) {
        auto building = Make(c.type, c.initial);
        const std::string what = std::string(c.type) + " " + c.initial;
        EXPECT_EQ(building->GetWorkersForState(), c.workersForState) << what;
        EXPECT_EQ(building->WorkerStaysOutside(), c.staysOutside) << what;
        EXPECT_EQ(building->GetWorkerCapacity(), c.capacity) << what;
    }
}

} // namespace
} // namespace buildingtest
