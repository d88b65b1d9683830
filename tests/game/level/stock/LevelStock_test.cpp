// The level's stock on its own: prices checked against the stocks and the free workers,
// payments that float their amounts and never leave a stock below 0, additions held at the
// ends of int, items spawned in batches with their produced totals, an item's amount reaching
// its stock once when it takes off or is picked up, and the upkeep of the item list.
#include <gtest/gtest.h>

#include "support/FakeLevel.h"

#include <climits>
#include <string>
#include <vector>

#include "game/level/stock/CLevelStock.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/roles/CLevelContext.h"
#include "support/FakeGameServices.h"
#include "support/FakeStockLevel.h"

namespace stocktest {
namespace {

using Calls = std::vector<std::string>;

class LevelStockTest : public ::testing::Test {
protected:
    // Steps the items until none is left, or false after many updates.
    bool UpdateUntilEmpty() {
        for (int i = 0; i < 100000 && stock.GetItemCount() > 0; ++i)
            stock.UpdateItems();
        return stock.GetItemCount() == 0;
    }

    testsupport::FakeGameServices services;
    testsupport::FakeLevel level;
    testsupport::FakeStockLevel world;
    // The items reach the stock itself when they are collected, as in a level.
    CLevelContext context{{world.status, stock, level.persons, level.routes, level.routes, level.orders,
                           level.orders, level.scripts, level.dialogs, world.progress, level.win,
                           level.sheriff, level.highlights, level.scene}};
    CLevelStock stock{{world, world, world, context, world, level.persons, world.progress, world.status}};
};

TEST_F(LevelStockTest, APriceIsCoveredByEveryStockAndEnoughFreeWorkers) {
    stock.SetStock(ResourceAmount({10, 5, 0, 2}));
    level.persons.freeWorkers = 1;
    struct Case {
        std::array<int, 4> price; // gold, food, wood, coal
        int workers;
        bool covered;
    };
    const Case cases[] = {
        {{10, 5, 0, 2}, 1, true},  {{10, 5, 0, 2}, 2, false}, {{0, 0, 1, 0}, 0, false},
        {{11, 0, 0, 0}, 0, false}, {{0, 0, 0, 0}, -3, true},  {{-5, 0, -1, 0}, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stock.HasResources(ResourceAmount(c.price), c.workers), c.covered)
            << c.price[0] << " " << c.price[1] << " " << c.price[2] << " " << c.price[3] << " " << c.workers;
    EXPECT_TRUE(world.calls.empty());
}

TEST_F(LevelStockTest, APaymentFloatsEachAmountInTurnAndLeavesNoStockBelowZero) {
    stock.SetStock(ResourceAmount({10, 5, 3, 0}));
    stock.PayResources(ResourceAmount({4, 0, 7, 2}), 100.0f, 200.0f, false);
    EXPECT_EQ(stock.GetStock().Values(), (std::array<int, 4>{6, 5, 0, 0}));
    EXPECT_EQ(world.calls, (Calls{"text -4 gold at 100,200 after 0", "text -7 wood at 100,200 after 45",
                                  "text -2 coal at 100,200 after 90", "buttons later"}));

    // Shown only: the same texts, and the stocks and buttons stay as they are.
    world.calls.clear();
    stock.PayResources(ResourceAmount({0, 3, -1, 0}), 5.0f, 6.0f, true);
    EXPECT_EQ(stock.GetStock().Values(), (std::array<int, 4>{6, 5, 0, 0}));
    EXPECT_EQ(world.calls, Calls{"text -3 food at 5,6 after 0"});
}

TEST_F(LevelStockTest, AnAdditionRecountsTheGoalsWhereItHappenedAndStopsAtTheEndOfInt) {
    stock.SetStock(ResourceAmount({INT_MAX - 1, 0, 0, INT_MIN + 1}));
    stock.AddResources(ResourceAmount({5, 2, 0, -5}), 30.0f, 40.0f);
    EXPECT_EQ(stock.GetStock().Values(), (std::array<int, 4>{INT_MAX, 2, 0, INT_MIN}));
    EXPECT_EQ(world.calls, (Calls{"recount 30,40", "buttons later"}));
    EXPECT_EQ(stock.GetResourceCount("gold"), INT_MAX);
    EXPECT_EQ(stock.GetResourceCount("food"), 2);
    EXPECT_EQ(stock.GetResourceCount("gems"), 0);
}

TEST_F(LevelStockTest, ABatchOfItemsComesOutOneAfterAnotherAndCountsForItsSource) {
    CSpawnedResource* first = stock.SpawnResource(50.0f, 60.0f, "wood", "pine_tree", 5, 1, 0.0f);
    CSpawnedResource* third = stock.SpawnResource(50.0f, 60.0f, "wood", "pine_tree", 5, 3, 0.1f);
    stock.SpawnResource(10.0f, 10.0f, "gold", "camp", 2, 1, 0.0f);
    ASSERT_EQ(stock.GetItemCount(), 3u);
    EXPECT_EQ(&stock.GetItem(0), first);
    EXPECT_EQ(&stock.GetItem(1), third);
    EXPECT_FLOAT_EQ(first->GetStartDelay(), 0.0f);
    EXPECT_FLOAT_EQ(third->GetStartDelay(), 0.6f);
    EXPECT_EQ(third->GetAmount(), 5);
    EXPECT_EQ(stock.GetProducedTotal("pine_tree"), 10);
    EXPECT_EQ(stock.GetProducedTotal("camp"), 2);
    EXPECT_EQ(stock.GetProducedTotal("robber"), 0);
    EXPECT_EQ(world.calls,
              (Calls{"recount 50,60", "spawned after 0", "picture in", "recount 50,60", "spawned after 60",
                     "picture in", "recount 10,10", "spawned after 0", "picture in"}));
    ASSERT_EQ(world.owned.size(), 3u);
    EXPECT_EQ(world.sceneObjects[1], third->GetItemObject());
    CVector2 position;
    ASSERT_TRUE(stock.GetFirstItemPosition(position));
    EXPECT_EQ(position, CVector2(50.0f, 60.0f));
    // Each item draws one recorded random number as it is made.
    EXPECT_EQ(services.randomFloatBounds.size(), 3u);
}

TEST_F(LevelStockTest, ALyingItemCollectsItselfOnceThenLeavesTheSceneAndTheList) {
    stock.SetStock(ResourceAmount({0, 0, 1, 0}));
    CSpawnedResource* item = stock.SpawnResource(50.0f, 60.0f, "wood", "pine_tree", 5, 1, 0.0f);
    EXPECT_TRUE(stock.IsResourceItemAvailable(item));
    EXPECT_FALSE(stock.IsResourceItemAvailable(nullptr));
    world.calls.clear();
    Ruba::CDrawableObject* picture = item->GetItemObject();
    ASSERT_TRUE(UpdateUntilEmpty());
    EXPECT_EQ(stock.GetStock().Wood(), 6);
    EXPECT_EQ(world.removed, std::vector<Ruba::CDrawableObject*>{picture});
    ASSERT_GE(world.calls.size(), 4u);
    EXPECT_EQ(world.calls[0].rfind("recount ", 0), 0u);
    EXPECT_EQ(world.calls[1], "buttons later");
    EXPECT_EQ(world.calls[2], "collected");
    EXPECT_EQ(world.calls.back(), "picture out");
    CVector2 position;
    EXPECT_FALSE(stock.GetFirstItemPosition(position));
}

TEST_F(LevelStockTest, AnItemPickedUpIsCountedWhereItIsPickedUpAndOnlyOnce) {
    // A picture of 40 x 40 to point at.
    CImageEntry picture;
    picture.frameRect = IntRect(0, 0, 40, 40);
    services.images["images/resources/food"] = picture;
    CSpawnedResource* item = stock.SpawnResource(50.0f, 60.0f, "food", "pigsty", 4, 1, 0.0f);
    const CVector2 at = item->GetItemObject()->GetCentre();
    world.calls.clear();
    ASSERT_TRUE(stock.PickUpItemsAt(static_cast<int>(at.x), static_cast<int>(at.y)));
    EXPECT_EQ(stock.GetStock().Food(), 4);
    EXPECT_TRUE(item->IsCounted());
    ASSERT_GE(world.calls.size(), 4u);
    EXPECT_EQ(world.calls[0].rfind("recount ", 0), 0u);
    EXPECT_EQ(world.calls[1], "buttons later");
    EXPECT_EQ(world.calls[2], "collected");
    EXPECT_EQ(world.calls[3].rfind("text 4 food at ", 0), 0u);
    // Flying, it is picked up no more, and its own take-off does not count it again.
    EXPECT_FALSE(stock.PickUpItemAt(static_cast<int>(at.x), static_cast<int>(at.y)));
    ASSERT_TRUE(UpdateUntilEmpty());
    EXPECT_EQ(stock.GetStock().Food(), 4);
}

TEST_F(LevelStockTest, VanishedItemsFadeOutUncountedAndAreNoLongerAvailable) {
    CSpawnedResource* item = stock.SpawnResource(50.0f, 60.0f, "coal", "coal_mine", 3, 1, 0.0f);
    stock.VanishItems();
    EXPECT_FALSE(stock.IsResourceItemAvailable(item));
    ASSERT_TRUE(UpdateUntilEmpty());
    EXPECT_TRUE(stock.GetStock().IsZero());
    EXPECT_EQ(world.calls.back(), "picture out");
}

} // namespace
} // namespace stocktest
