// An amount of the four resources: by name, its sums held at the ends of int, and the price check.
#include "game/foundation/tuning/ResourceAmount.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A name is tried in both directions: Named puts 7 into the slot of that resource, and Get reads
// it back by the same name. Gold with a capital and the empty name give zero in both.
TEST(ResourceAmount, NamesFindTheirResourceAndAnyOtherNameIsNothing) {
    struct Case {
        const char* name;
        std::array<int, 4> amount; // gold, food, wood, coal
    };
    const Case cases[] = {{"gold", {7, 0, 0, 0}}, {"food", {0, 7, 0, 0}}, {"wood", {0, 0, 7, 0}},
                          {"coal", {0, 0, 0, 7}}, {"Gold", {0, 0, 0, 0}}, {"", {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(ResourceAmount::Named(c.name, 7).Values(), c.amount) << c.name;
        // An expected row of zeros marks a name that belongs to no resource.
        const bool known = c.amount != std::array<int, 4>{};
        EXPECT_EQ(ResourceAmount(c.amount).Get(c.name), known ? 7 : 0) << c.name;
    }
    for (Resource r : kResources) {
        Resource found = Resource::kGold;
        // FindResource reports success by its return value and hands the resource back through its
        // second argument.
        ASSERT_TRUE(FindResource(ResourceName(r), found));
        EXPECT_EQ(found, r);
    }
}

TEST(ResourceAmount, SumsAndDifferencesStopAtTheEndsOfIntForEachResource) {
    const ResourceAmount big({INT_MAX, INT_MIN, 5, 0});
    EXPECT_EQ((big + ResourceAmount({1, -1, 2, 3})).Values(), (std::array<int, 4>{INT_MAX, INT_MIN, 7, 3}));
    // In the last slot 0 - INT_MIN would be one more than INT_MAX, so it stops there; 5 - 7 stays
    // -2, as a difference has no floor at zero.
    EXPECT_EQ((big - ResourceAmount({-1, 1, 7, INT_MIN})).Values(),
              (std::array<int, 4>{INT_MAX, INT_MIN, -2, INT_MAX}));
    EXPECT_EQ(ResourceAmount({-3, 0, 4, INT_MIN}).AtLeastZero().Values(), (std::array<int, 4>{0, 0, 4, 0}));
}

TEST(ResourceAmount, AStockCoversAPriceOnlyWhenEveryResourceDoes) {
    const ResourceAmount stock({10, 5, 0, 2});
    EXPECT_TRUE(stock.Covers(ResourceAmount({10, 5, 0, 2})));
    EXPECT_TRUE(stock.Covers(ResourceAmount()));
    // A negative price is covered even by a stock of 0.
    EXPECT_TRUE(stock.Covers(ResourceAmount({-1, 0, -5, 0})));
    EXPECT_FALSE(stock.Covers(ResourceAmount::Of(Resource::kWood, 1)));
    EXPECT_FALSE(stock.Covers(ResourceAmount({11, 0, 0, 0})));
    EXPECT_TRUE(ResourceAmount().IsZero());
    EXPECT_FALSE(ResourceAmount::Of(Resource::kCoal, -1).IsZero());
}

} // namespace
