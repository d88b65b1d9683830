/*
 * Pins down the edge cases of the small numeric helpers: rectangle borders, clamping, angles,
 * stepping towards a target, vectors, float to int conversion and the depth order of drawables.
 * Most tests run a table of inputs and expected results through one helper. The stepping helpers
 * change their first argument in place and return whether the target was reached, so both outcomes
 * are checked.
 */
#include "game/foundation/geometry/GameMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "game/world/CDrawableDummy.h"
#include "game/world/drawables/DrawOrder.h"

namespace {

TEST(GameMath, RectanglesHoldTheirLeftAndTopEdgesOnly) {
    const IntRect rect(10, 10, 5, 5);
    EXPECT_TRUE(RectContainsPoint(rect, 10, 10));
    EXPECT_TRUE(RectContainsPoint(rect, 14, 14));
    EXPECT_FALSE(RectContainsPoint(rect, 15, 10));
    EXPECT_FALSE(RectContainsPoint(rect, 10, 15));
    EXPECT_FALSE(RectContainsPoint(rect, 9, 12));
    // Left plus width exceeds INT_MAX here, so a right edge computed in plain int would overflow
    // and the point would be missed.
    EXPECT_TRUE(RectContainsPoint(IntRect(INT_MAX - 1, 0, INT_MAX, 1), INT_MAX, 0));
}

TEST(GameMath, ClampingTestsTheUpperBoundFirst) {
    EXPECT_EQ(ClampToRange(5, 0, 1), 1);
    EXPECT_EQ(ClampToRange(-1, 0, 1), 0);
    EXPECT_EQ(ClampToRange(0.5f, 0, 1), 0.5f);
    // With the bounds swapped the order of the tests shows: 0.5 is above the upper bound 0 and
    // gives 0, while -1 passes that test and is then raised to the lower bound 1.
    EXPECT_EQ(ClampToRange(0.5f, 1, 0), 0);
    EXPECT_EQ(ClampToRange(-1, 1, 0), 1);
    EXPECT_EQ(MinFloat(1, 2), 1);
    EXPECT_EQ(MaxFloat(1, 2), 2);
    EXPECT_TRUE(std::signbit(MinFloat(-0.0f, 0.0f))); // ties give the first argument
    EXPECT_FALSE(std::signbit(MaxFloat(0.0f, -0.0f)));
}

TEST(GameMath, AngleArithmetic) {
    struct Normal {
        float in, out;
    };
    for (Normal c :
         {Normal{-30, 330}, Normal{720, 360}, Normal{360, 360}, Normal{0, 0}, Normal{-720, 0},
          // Far off: a whole number of turns still ends on 360 going down and on 0 going up.
          Normal{23400, 360}, Normal{23400.5f, 0.5f}, Normal{-23400, 0}, Normal{-23400.5f, 359.5f},
          Normal{1e30f, std::fmod(1e30f, 360.0f)}, Normal{std::numeric_limits<float>::infinity(), 0},
          Normal{-std::numeric_limits<float>::infinity(), 0}}) {
        const float got = NormalizeAngle(c.in);
        EXPECT_FLOAT_EQ(got, c.out) << c.in;
        // Both ends are legal results, so callers must expect 360 as well as 0.
        EXPECT_TRUE(got >= 0 && got <= 360) << c.in;
        // EXPECT_FLOAT_EQ takes -0 and 0 as equal, so a negative zero has to be caught by its sign
        // bit.
        EXPECT_FALSE(std::signbit(got)) << c.in;
    }
    EXPECT_TRUE(std::isnan(NormalizeAngle(std::numeric_limits<float>::quiet_NaN())));
    // The two ways round, and the shorter one signed: a half turn is +180, a full turn 0.
    struct Delta {
        float from, to, positive, negative, shortest;
    };
    // The negative way is a magnitude, 360 minus the positive one. From 10 to 350 that is 340 and
    // 20, and the shorter comes back signed as -20. From 90 to 450 the positive way stays 360,
    // leaving 0 for the other two.
    for (Delta c : {Delta{10, 350, 340, 20, -20}, Delta{350, 10, 20, 340, 20}, Delta{0, 180, 180, 180, 180},
                    Delta{0, 181, 181, 179, -179}, Delta{30, 30, 0, 360, 0}, Delta{90, 450, 360, 0, 0},
                    Delta{-30, 30, 60, 300, 60}, Delta{0, 23400, 360, 0, 0}}) {
        EXPECT_FLOAT_EQ(GetPositiveAngleDelta(c.from, c.to), c.positive) << c.from << " to " << c.to;
        EXPECT_FLOAT_EQ(GetNegativeAngleDelta(c.from, c.to), c.negative) << c.from << " to " << c.to;
        EXPECT_FLOAT_EQ(GetShortestAngleDelta(c.from, c.to), c.shortest) << c.from << " to " << c.to;
    }
    // A turn goes the short way; the angle itself is not brought into [0, 360], and on arrival
    // it is the target as given.
    struct Turn {
        float angle, target, step, after;
        bool arrived;
    };
    // A step that covers the remaining way arrives, even when it fits exactly, as from 100 to 90
    // by 10. The half turn from 0 to 180 goes upwards.
    for (Turn c : {Turn{350, 10, 5, 355, false}, Turn{350, 10, 30, 10, true}, Turn{5, 355, 2, 3, false},
                   Turn{-10, 20, 5, -5, false}, Turn{10, 370, 1, 370, true}, Turn{0, 180, 10, 10, false},
                   Turn{100, 90, 10, 90, true}}) {
        float angle = c.angle;
        EXPECT_EQ(TurnTowardsAngle(angle, c.target, c.step), c.arrived) << c.angle << " to " << c.target;
        EXPECT_FLOAT_EQ(angle, c.after) << c.angle << " to " << c.target;
    }
}

TEST(GameMath, SteppingTowardsATarget) {
    struct Step {
        float value, target, step, after;
        bool arrived;
    };
    for (Step c : {Step{0, 10, 3, 3, false}, Step{9, 10, 3, 10, true}, Step{7, 10, 3, 10, true},
                   Step{10, 0, 4, 6, false}, Step{2, 2, 0, 2, true}}) {
        // Passed by reference and changed, so the helper gets a copy of the table's value.
        float value = c.value;
        EXPECT_EQ(MoveTowards(value, c.target, c.step), c.arrived) << c.value;
        EXPECT_EQ(value, c.after) << c.value;
    }
    CVector2 point(0, 0);
    // The step limits the distance along the line, not each axis: the target is 5 away, so a step
    // of 2 covers 2/5 of (3,4), which is (1.2,1.6).
    EXPECT_FALSE(MoveTowardsPoint(point, 3, 4, 2));
    EXPECT_FLOAT_EQ(point.x, 1.2f);
    EXPECT_FLOAT_EQ(point.y, 1.6f);
    point = CVector2(0, 0);
    EXPECT_TRUE(MoveTowardsPoint(point, 3, 4, 5));
    EXPECT_EQ(point, CVector2(3, 4));
}

TEST(GameMath, VectorHelpers) {
    EXPECT_FLOAT_EQ(CVector2(3, 4).Length(), 5);
    // A zero vector has no direction and stays zero instead of turning into NaN through a division
    // by its length.
    EXPECT_EQ(CVector2(0, 0).Normalized(), CVector2(0, 0));
    EXPECT_FLOAT_EQ(CVector2(0, -2).Normalized().y, -1);
    EXPECT_FALSE(CVector2(1, 2).IsDifferent(CVector2(1, 2)));
    EXPECT_TRUE(CVector2(1, 2).IsDifferent(CVector2(1, 3)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares unequal even to itself, so such a vector always counts as changed.
    EXPECT_TRUE(CVector2(nan, 0).IsDifferent(CVector2(nan, 0)));
}

TEST(GameMath, FloatsTruncateIntoInts) {
    EXPECT_EQ(TruncateToInt(2.9f), 2);
    EXPECT_EQ(TruncateToInt(-2.9f), -2);
    // A plain cast of a float outside the int range is undefined behaviour, so the helper
    // saturates, and turns NaN into 0.
    EXPECT_EQ(TruncateToInt(1e20f), INT_MAX);
    EXPECT_EQ(TruncateToInt(-1e20f), INT_MIN);
    EXPECT_EQ(TruncateToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

// A drawable with a fixed depth key; the id tells apart objects whose keys are equal.
class Sorted : public CDrawableDummy {
public:
    Sorted(float y, int objectId) : y_(y), id(objectId) {}
    void Draw(Ruba::Graphics&) override {}
    float GetSortY() override { return y_; }
    float y_;
    int id;
};

TEST(GameMath, DrawListsSortByDepthKeyAndKeepTheOrderOfEqualKeys) {
    Sorted a(5, 0), b(1, 1), c(5, 2), d(3, 3), e(1, 4);
    std::vector<CDrawableDummy*> list{&a, &b, &c, &d, &e};
    std::stable_sort(list.begin(), list.end(), CompareSortY);
    std::vector<int> ids;
    for (CDrawableDummy* item : list)
        ids.push_back(static_cast<Sorted*>(item)->id);
    // The keys 5, 1, 5, 3, 1 sort to 1, 1, 3, 5, 5. Equal keys keep their list order only if
    // CompareSortY returns false for them both ways round.
    EXPECT_EQ(ids, (std::vector<int>{1, 4, 3, 0, 2}));
}

} // namespace
