// The arithmetic of stocks and prices at the ends of int: held there, never wrapped round.
#include "game/foundation/tuning/ResourceAmounts.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/TraceCapture.h"

namespace {

// A result is held only when it does not fit: INT_MAX + INT_MIN is -1 and passes, while INT_MIN *
// -1 is one past INT_MAX and stops there.
TEST(ResourceAmounts, SumsDifferencesAndProductsStopAtTheEndsOfInt) {
    struct Case {
        char op;
        int a, b, result;
    };
    const Case cases[] = {
        {'+', 40, 2, 42},
        {'+', INT_MAX, 1, INT_MAX},
        {'+', INT_MAX, INT_MAX, INT_MAX},
        {'+', INT_MIN, -1, INT_MIN},
        {'+', INT_MAX, INT_MIN, -1},
        {'-', 5, 7, -2},
        {'-', 0, INT_MIN, INT_MAX},
        {'-', INT_MIN, 1, INT_MIN},
        {'-', INT_MAX, -1, INT_MAX},
        {'*', 1000, 1000, 1000000},
        {'*', 1000000, 1000000, INT_MAX},
        {'*', -1000000, 1000000, INT_MIN},
        {'*', INT_MIN, -1, INT_MAX},
        {'*', INT_MIN, 0, 0},
    };
    for (const Case& c : cases) {
        // An op other than plus or minus is taken as a product.
        const int result = c.op == '+'   ? amounts::Add(c.a, c.b)
                           : c.op == '-' ? amounts::Subtract(c.a, c.b)
                                         : amounts::Multiply(c.a, c.b);
        EXPECT_EQ(result, c.result) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

// An amount may run from -1000000 to 1000000, a price from 0 to 1000000. So -5 stays -5 as an
// amount but becomes 0 as a price.
TEST(ResourceAmounts, AValueOutOfRangeIsHeldAtTheBoundAndTracedWithItsFileAndKey) {
    struct Case {
        int value;
        int amount, price;
        // Speaks of the price call: -5 is traced under gold_cost although it is a valid amount.
        bool traced;
    };
    const Case cases[] = {
        {0, 0, 0, false},
        {1000000, 1000000, 1000000, false},
        {-5, -5, 0, true},
        {1000001, 1000000, 1000000, true},
        {INT_MAX, 1000000, 1000000, true},
        {INT_MIN, -1000000, 0, true},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps an earlier row's message out of this check.
        testsupport::TraceCapture trace;
        EXPECT_EQ(amounts::BoundedAmount(c.value, "data/a.xml", "gold"), c.amount) << c.value;
        EXPECT_EQ(amounts::BoundedPrice(c.value, "data/a.xml", "gold_cost"), c.price) << c.value;
        EXPECT_EQ(trace.contains("data/a.xml: gold_cost " + std::to_string(c.value)), c.traced) << c.value;
    }
}

} // namespace
