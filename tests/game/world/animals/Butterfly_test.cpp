// Butterflies: where they start, their kind, slow and fast flights, the turn towards the
// centre near an edge, and the next change of heading.
#include <gtest/gtest.h>

#include "AnimalFixture.h"

#include <cmath>

#include "game/world/animals/CButterfly.h"

namespace animaltest {
namespace {

TEST_F(AnimalTest, ButterfliesNearAnEdgeHeadForTheCentreAndTheRollSetsTheirSpeed) {
    struct Case {
        const char* name;
        float x;
        int y;
        int roll;
        float speed;
        float headingX, headingY;
    };
    const float toCentreX = 512.0f - 50.0f, toCentreY = 384.0f - 300.0f;
    const float toCentreLength = std::sqrt(toCentreX * toCentreX + toCentreY * toCentreY);
    const float half = std::sqrt(0.5f);
    const Case cases[] = {
        {"slow, near the left edge", 50.0f, 300, 85, 15.0f, toCentreX / toCentreLength,
         toCentreY / toCentreLength},
        {"fast, inside", 500.0f, 300, 86, 75.0f, half, -half},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddSequence("images/animals/butterfly_2/stay/stay_", 4);
        app.randoms = {c.y, 1, c.roll};
        // x, slow speed, [fast speed], wing speed, timer, [heading x, heading y]
        if (c.roll > 85)
            app.randomFloats = {c.x, 5.0f, 25.0f, 0.5f, 1.0f, 0.5f, 1.5f};
        else
            app.randomFloats = {c.x, 5.0f, 0.5f, 1.0f};
        CButterfly butterfly;
        EXPECT_EQ(butterfly.GetName(), "butterfly_2");
        EXPECT_EQ(butterfly.GetWingAnimation().Count(), 4);
        EXPECT_EQ(butterfly.GetX(), c.x);
        EXPECT_EQ(butterfly.GetY(), static_cast<float>(c.y));
        EXPECT_FLOAT_EQ(butterfly.GetSpeed(), c.speed);
        EXPECT_FLOAT_EQ(butterfly.GetWingSpeed(), 1.0f);
        EXPECT_FLOAT_EQ(butterfly.GetTimer(), 1.5f);
        EXPECT_NEAR(butterfly.GetHeading().x, c.headingX, 1e-5f);
        EXPECT_NEAR(butterfly.GetHeading().y, c.headingY, 1e-5f);
        EXPECT_EQ(app.randomBounds, (std::vector<int>{768, 3, 100}));
        app.randomBounds.clear();

        butterfly.Update();
        EXPECT_NEAR(butterfly.GetX(), c.x + 0.01f * c.speed * c.headingX, 1e-3f);
        EXPECT_FLOAT_EQ(butterfly.GetFrame(), 0.25f); // 25 frames a second at wing speed 1
    }
}

TEST_F(AnimalTest, ButterflyTurnsGraduallyAndPicksANewTargetWhenItsTimerRunsOut) {
    // Inside the screen: a random heading, then (after 1.5 s) a new one.
    app.randoms = {300, 0, 0, 0};
    // x, speed, wing speed, timer (1.5 s), heading (-1, -1); then speed, wing speed, timer (2 s),
    // heading (1, -1).
    app.randomFloats = {500.0f, 0.0f, 0.0f, 1.0f, 2.0f, 2.0f, 0.0f, 0.0f, 1.5f, 0.0f, 2.0f};
    CButterfly butterfly;
    EXPECT_NEAR(butterfly.GetHeading().x, -std::sqrt(0.5f), 1e-5f);
    // 1.5 s less 0.01 per update, in float, first reaches 0 or below in the 151st update.
    for (int i = 0; i < 150; ++i)
        butterfly.Update();
    EXPECT_EQ(app.randomBounds.size(), 3u);
    butterfly.Update(); // the 151st update: a new target heading (1, -1), normalised
    EXPECT_EQ(app.randomBounds.size(), 4u);
    EXPECT_NEAR(butterfly.GetTargetHeading().x, std::sqrt(0.5f), 1e-5f);
    const CVector2 before = butterfly.GetHeading();
    butterfly.Update();
    // The heading moves towards the target by at most 0.01 per update.
    EXPECT_NEAR((butterfly.GetHeading() - before).Length(), 0.01f, 1e-4f);
    EXPECT_FLOAT_EQ(butterfly.GetTimer(), 1.99f);
}

} // namespace
} // namespace animaltest
