// Frogs and rabbits on a small animal graph, against the level's route double: fleeing the
// pointer, walking a route to its end or stopping after their walk cycles, the frog's jumps,
// rests that end only with a stay cycle, moves that cannot start, and tuning that would stall
// a walk or fill it with NaN.
#include <gtest/gtest.h>

#include "AnimalFixture.h"

#include <cmath>
#include <limits>

#include "game/world/animals/CAnimal.h"

namespace animaltest {
namespace {

using Nearest = testsupport::FakeLevelRoutes::Nearest;

// Updates until the animal rests again (at most a limit); the number taken.
int WalkToRest(CAnimal& animal, int limit = 2000) {
    int updates = 0;
    while (animal.IsMoving() && updates < limit) {
        animal.Update();
        ++updates;
    }
    return updates;
}

TEST_F(AnimalTest, RestingRabbitFleesThePointerAlongTheGraphAndIgnoresItWhileMoving) {
    AddKind("rabbit_summer", 10, 10, 2.0f, 15.0f, 5.0f);
    CWayPoint* a = AddNode(100.0f, 100.0f);
    CWayPoint* b = AddNode(200.0f, 100.0f, {a});
    CWayPoint* c = AddNode(300.0f, 100.0f, {b});
    level.routes.animalDestination = c;
    app.randomFloats = {0.0f, 4.0f}; // no extra speed, a 4-second rest
    app.randoms = {1};               // two walk cycles at most
    CAnimal animal(level.context, "rabbit_summer", 100.0f, 100.0f);
    ASSERT_FALSE(animal.IsMoving());
    EXPECT_FLOAT_EQ(animal.GetPause(), 4.0f);

    EXPECT_FALSE(animal.FleeFromPoint(130.0f, 100.0f)); // 30 pixels: not yet
    EXPECT_TRUE(level.routes.nearest.empty());
    EXPECT_TRUE(animal.FleeFromPoint(120.0f, 110.0f)); // the rest is cut short
    EXPECT_TRUE(animal.IsMoving());
    EXPECT_EQ(animal.GetCycleLimit(), 2);
    ASSERT_EQ(level.routes.nearest.size(), 2u);
    EXPECT_EQ(level.routes.nearest[0].name, "PickRandomAnimalDestination");
    EXPECT_FLOAT_EQ(level.routes.nearest[0].radius, 80.0f * 80.0f);
    EXPECT_EQ(level.routes.nearest[1].name, "FindNearestAnimalWayPoint");
    EXPECT_FLOAT_EQ(level.routes.nearest[1].radius, 150.0f);
    ASSERT_EQ(level.routes.paths.size(), 1u);
    EXPECT_EQ(level.routes.paths[0].start, a);
    EXPECT_EQ(level.routes.paths[0].goal, c);
    EXPECT_FALSE(level.routes.paths[0].allowBlocked);

    animal.Update();
    EXPECT_FALSE(animal.FleeFromPoint(animal.GetX(), animal.GetY())); // busy walking
    EXPECT_EQ(animal.GetDirection(), kDirRight);
    EXPECT_EQ(animal.GetMirror(), 1.0f);
    EXPECT_EQ(animal.GetCurrentAnimation(), &animal.GetWalkAnimation(2));
    EXPECT_GT(animal.GetX(), 100.0f);

    // 200 pixels at 2 a update: the end comes before the second walk cycle does, in the update
    // after the progress, a float sum, has reached the path's end.
    const int updates = 1 + WalkToRest(animal);
    EXPECT_EQ(updates, 101);
    EXPECT_EQ(animal.GetX(), 300.0f);
    EXPECT_EQ(animal.GetY(), 100.0f);
    EXPECT_EQ(animal.GetDirection(), kDirNone);
    EXPECT_EQ(animal.GetCurrentAnimation(), &animal.GetStayAnimation());

    // Back to the left: the right-hand frames, mirrored.
    level.routes.animalDestination = a;
    app.randoms = {1};
    ASSERT_TRUE(animal.FleeFromPoint(310.0f, 100.0f));
    animal.Update();
    EXPECT_EQ(animal.GetDirection(), kDirLeft);
    EXPECT_EQ(animal.GetMirror(), -1.0f);
    EXPECT_EQ(animal.GetCurrentAnimation(), &animal.GetWalkAnimation(2));
}

TEST_F(AnimalTest, RabbitStopsAfterItsWalkCyclesEvenOnALongerPath) {
    struct Case {
        int roll;
        int cycles;
        int updates; // a 10-frame cycle at 15 frames a second takes 67 updates
    };
    for (const Case& c : {Case{0, 1, 67}, Case{1, 2, 134}}) {
        SCOPED_TRACE(c.cycles);
        AddKind("rabbit_winter", 10, 10, 2.0f, 15.0f, 0.0f);
        nodes.clear();
        level.routes.animalWayPoints.clear();
        CWayPoint* a = AddNode(100.0f, 100.0f);
        level.routes.animalDestination = AddNode(1000.0f, 100.0f, {a});
        app.randoms = {c.roll};
        CAnimal animal(level.context, "rabbit_winter", 100.0f, 100.0f);
        ASSERT_TRUE(animal.FleeFromPoint(100.0f, 100.0f));
        EXPECT_EQ(animal.GetCycleLimit(), c.cycles);
        EXPECT_EQ(WalkToRest(animal), c.updates);
        // It stops where it is, far short of the end.
        EXPECT_NEAR(animal.GetX(), 100.0f + 2.0f * static_cast<float>(c.updates - 1), 2.0f);
        EXPECT_EQ(animal.GetCurrentAnimation(), &animal.GetStayAnimation());
    }
}

TEST_F(AnimalTest, FrogAdvancesDuringFourteenOfEveryTwentyFrames) {
    AddKind("frog", 10, 20, 1.0f, 15.0f, 0.0f);
    CWayPoint* a = AddNode(100.0f, 100.0f);
    level.routes.animalDestination = AddNode(1000.0f, 100.0f, {a});
    app.randoms = {1};
    CAnimal animal(level.context, "frog", 100.0f, 100.0f);
    ASSERT_TRUE(animal.FleeFromPoint(100.0f, 100.0f));
    // One jump cycle: 20 frames at 0.15 frames an update, about 133 updates. It advances while
    // its frame, a float sum of 0.15, stays below 14: in the first 93.
    int advancing = 0;
    for (int i = 0; i < 133; ++i) {
        const float before = animal.GetProgress();
        animal.Update();
        if (animal.GetProgress() > before)
            ++advancing;
        if (i == 100) {
            EXPECT_GE(animal.GetFrame(), 14.0f);
        }
    }
    EXPECT_EQ(advancing, 93);
    EXPECT_TRUE(animal.IsMoving()); // the second jump follows
}

TEST_F(AnimalTest, RestEndsOnlyWithAStayCycleOnceThePauseIsOver) {
    AddKind("rabbit_summer", 10, 10, 2.0f, 15.0f, 1.0f);
    CWayPoint* a = AddNode(100.0f, 100.0f);
    level.routes.animalDestination = AddNode(300.0f, 100.0f, {a});
    app.randomFloats = {0.0f, 0.2f};
    CAnimal animal(level.context, "rabbit_summer", 100.0f, 100.0f);
    int updates = 0;
    while (!animal.IsMoving() && updates < 1000) {
        animal.Update();
        ++updates;
    }
    EXPECT_EQ(updates, 67); // the pause ran out at 20, the stay cycle at 67
}

TEST_F(AnimalTest, MovesThatCannotStartLeaveTheAnimalResting) {
    struct Case {
        const char* name;
        float x, y;      // where the animal sits
        int destination; // node index, -1 for none
        size_t picks;    // destinations asked for
        bool searched;   // a route was searched
    };
    const Case cases[] = {
        {"no destination", 100.0f, 100.0f, -1, 5, false},
        {"no route", 100.0f, 100.0f, 2, 1, true},
        {"no node near", 700.0f, 700.0f, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddKind("frog", 10, 10, 2.0f, 15.0f, 0.0f);
        testsupport::FakeLevel fresh;
        nodes.clear();
        level.routes.animalWayPoints.clear();
        CWayPoint* a = AddNode(100.0f, 100.0f);
        AddNode(200.0f, 100.0f, {a});
        AddNode(500.0f, 500.0f); // linked to nothing
        fresh.routes.animalWayPoints = level.routes.animalWayPoints;
        fresh.routes.animalDestination =
            c.destination >= 0 ? nodes[static_cast<size_t>(c.destination)].get() : nullptr;
        CAnimal animal(fresh.context, "frog", c.x, c.y);
        EXPECT_TRUE(animal.FleeFromPoint(c.x, c.y));
        EXPECT_FALSE(animal.IsMoving());
        size_t picks = 0;
        float radius = 80.0f;
        for (const Nearest& n : fresh.routes.nearest)
            if (n.name == "PickRandomAnimalDestination") {
                EXPECT_NEAR(n.radius, radius * radius, 0.01f);
                radius /= 1.5f;
                ++picks;
            }
        EXPECT_EQ(picks, c.picks);
        EXPECT_EQ(!fresh.routes.paths.empty(), c.searched);
        for (int i = 0; i < 300; ++i)
            animal.Update();
        EXPECT_EQ(animal.GetX(), c.x);
        EXPECT_EQ(animal.GetY(), c.y);
    }
}

// A move to where the animal sits has no length: it ends at the first update, where the
// animal rests again with a new pause from the recorded numbers, so its next move waits for
// the first stay cycle that ends after that pause.
TEST_F(AnimalTest, AMoveOfNoLengthEndsAtOnceAndDrawsANewPause) {
    // A kind without a cycle limit, resting 10 frames at 15 a second: a stay cycle of about
    // 67 updates.
    AddKind("toad", 10, 10, 2.0f, 15.0f, 2.0f);
    CWayPoint* a = AddNode(100.0f, 100.0f);
    AddNode(200.0f, 100.0f, {a});
    level.routes.animalDestination = a;
    // The walk speed's share, the first pause, then the pause after the move: 1.5 s.
    app.randomFloats = {0.0f, 0.0f, 1.5f};
    CAnimal animal(level.context, "toad", 100.0f, 100.0f);
    EXPECT_TRUE(animal.FleeFromPoint(100.0f, 100.0f));
    EXPECT_TRUE(animal.IsMoving()) << "a move of no length is still a move";
    animal.Update();
    EXPECT_FALSE(animal.IsMoving()) << "it ends at its first update";
    EXPECT_EQ(animal.GetX(), 100.0f);
    EXPECT_EQ(animal.GetY(), 100.0f);
    int updates = 0;
    while (!animal.IsMoving() && updates < 1000) {
        animal.Update();
        ++updates;
    }
    // Without the new pause the first stay cycle (67 updates) would start the next move; with
    // it the third, the first to end after the pause (1.5 s less 0.01 per update, in float,
    // reaches 0 in the 151st).
    EXPECT_EQ(updates, 201);
}

// Tuning that would stall a walk or spread NaN: the animal keeps defined numbers and every
// move it starts ends.
TEST_F(AnimalTest, TuningWithoutAUsableSpeedGivesDefinedResults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float walkSpeed;
        float frameRate;
        bool walks;
    };
    const Case cases[] = {
        {"zero walk speed", 0.0f, 15.0f, false}, {"negative walk speed", -3.0f, 15.0f, false},
        {"NaN walk speed", nan, 15.0f, false},   {"infinite walk speed", inf, 15.0f, false},
        {"zero frame rate", 2.0f, 0.0f, true},   {"NaN frame rate", 2.0f, nan, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A kind without a cycle limit, so only the path's end can stop the walk.
        AddKind("toad", 10, 10, c.walkSpeed, c.frameRate, 0.0f);
        testsupport::FakeLevel fresh;
        nodes.clear();
        level.routes.animalWayPoints.clear();
        CWayPoint* a = AddNode(100.0f, 100.0f);
        fresh.routes.animalDestination = AddNode(300.0f, 100.0f, {a});
        fresh.routes.animalWayPoints = level.routes.animalWayPoints;
        CAnimal animal(fresh.context, "toad", 100.0f, 100.0f);
        EXPECT_TRUE(std::isfinite(animal.GetWalkSpeed()));
        EXPECT_TRUE(animal.FleeFromPoint(100.0f, 100.0f));
        EXPECT_EQ(animal.IsMoving(), c.walks);
        EXPECT_LT(WalkToRest(animal), 2000);
        for (int i = 0; i < 500; ++i)
            animal.Update();
        EXPECT_TRUE(std::isfinite(animal.GetX()) && std::isfinite(animal.GetY()));
        EXPECT_TRUE(std::isfinite(animal.GetFrame()));
        if (!c.walks) {
            EXPECT_TRUE(fresh.routes.paths.empty());
        }
    }
}

TEST_F(AnimalTest, TwoAnimalsOfAKindGetTheirOwnWalkSpeeds) {
    AddKind("rabbit_summer", 1, 1, 2.0f, 15.0f, 1.0f);
    app.randomFloats = {0.1f, 0.0f, 0.3f, 0.0f};
    CAnimal first(level.context, "rabbit_summer", 0.0f, 0.0f);
    CAnimal second(level.context, "rabbit_summer", 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(first.GetWalkSpeed(), 2.1f);
    EXPECT_FLOAT_EQ(second.GetWalkSpeed(), 2.3f);
    ASSERT_GE(app.randomFloatBounds.size(), 3u);
    EXPECT_FLOAT_EQ(app.randomFloatBounds[0], 0.3f); // up to 15 % more
    EXPECT_FLOAT_EQ(app.randomFloatBounds[1], 1.0f); // the rest
}

TEST_F(AnimalTest, KindsThatCouldLeaveTheirFolderLoadNothing) {
    AddKind("frog", 3, 3, 1.0f, 15.0f, 1.0f);
    CAnimal frog(level.context, "frog", 0.0f, 0.0f);
    EXPECT_EQ(frog.GetStayAnimation().Count(), 3);
    EXPECT_EQ(frog.GetWalkAnimation(4).Count(), 3);
    CAnimal stray(level.context, "../frog", 0.0f, 0.0f);
    EXPECT_EQ(stray.GetStayAnimation().Count(), 0);
}

} // namespace
} // namespace animaltest
