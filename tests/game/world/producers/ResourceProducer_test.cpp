// A resource producer through its whole cycle against the level's role doubles: worked,
// yielding batches, showing its stages, running empty and growing back.
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "support/FakeGameServices.h"
#include "support/FakeLevel.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {
using Look = CResourceProducer::Look;
using Result = CResourceProducer::WorkResult;

CResourceProducerSettings Settings(int usings, float chargeTime) {
    CResourceProducerSettings s;
    s.interactionTime = 0.05f; // five work frames at work speed 1
    s.chargeTime = chargeTime;
    s.resourceName = "wood";
    s.resourceCount = 7;
    s.spawnResourceBatchCount = 3;
    s.chargeAfterNUsings = usings;
    s.spawnResourceShift = CVector2(2.0f, -4.0f);
    s.cursorType = 9;
    return s;
}

// Works until the next yield; the number of frames it took.
int WorkToYield(CResourceProducer& producer) {
    for (int frame = 1; frame <= 1000; ++frame) {
        if (producer.WorkFrame(CVector2(1.0f, 2.0f)) != Result::kGoesOn)
            return frame;
    }
    return -1;
}

TEST(ResourceProducer, RunsFromWorkToYieldToEmptyAndGrowsBack) {
    testsupport::FakeLevel level;
    CResourceProducer producer(level.context, "pine_tree", 100.0f, 200.0f, Settings(3, 0.1f));

    // One row per stage of the cycle: what the producer shows after the step.
    struct Stage {
        const char* step;
        CResourceProducer::State state;
        Look look;
        const char* image;
        int amountLeft;
        size_t spawned;
        int cursor;
        bool acceptsOrder;
    };
    const std::vector<Stage> stages = {
        {"work", CResourceProducer::kWorked, Look::kFull, "pine_tree", 63, 0, 9, false},
        {"yield", CResourceProducer::kReady, Look::kHitStage, "pine_tree_02", 42, 3, 9, true},
        {"yield", CResourceProducer::kReady, Look::kHitStage, "pine_tree_03", 21, 6, 9, true},
        {"yield", CResourceProducer::kEmpty, Look::kEmptied, "pine_tree_03", 63, 9, 4, false},
        {"regrow", CResourceProducer::kReady, Look::kGrownBack, "pine_tree", 63, 9, 9, true},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(std::string(stage.step) + " to " + stage.image);
        const std::string step = stage.step;
        if (step == "work") {
            EXPECT_EQ(producer.WorkFrame(CVector2(1.0f, 2.0f)), Result::kGoesOn);
            EXPECT_NEAR(producer.GetProgressFraction(), 0.2f, 1e-4f);
        } else if (step == "yield") {
            EXPECT_LE(WorkToYield(producer), 5);
        } else {
            // Empty for the charge time, then full again (a falling tree keeps its last stage
            // picture until it grows back).
            for (int i = 0; i < 9; ++i) {
                producer.Update();
                ASSERT_TRUE(producer.IsEmpty()) << i;
            }
            for (int i = 0; i < 2 && producer.IsEmpty(); ++i)
                producer.Update();
        }
        EXPECT_EQ(producer.GetState(), stage.state);
        EXPECT_EQ(producer.GetLook(), stage.look);
        EXPECT_EQ(producer.GetMainImage(), stage.image);
        EXPECT_EQ(producer.GetAmountLeft(), stage.amountLeft);
        EXPECT_EQ(level.resources.spawns.size(), stage.spawned);
        EXPECT_EQ(producer.GetCursorType(), stage.cursor);
        EXPECT_EQ(producer.CanAcceptOrder(true, true, false), stage.acceptsOrder);
    }
    // Each item of a batch carries the amount, the source and its index, at the shifted point.
    ASSERT_EQ(level.resources.spawns.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        const auto& spawn = level.resources.spawns[i];
        EXPECT_EQ(spawn.index, static_cast<int>(i % 3) + 1);
        EXPECT_EQ(spawn.amount, 7);
        EXPECT_EQ(spawn.resourceName, "wood");
        EXPECT_EQ(spawn.sourceKind, "pine_tree");
        EXPECT_FLOAT_EQ(spawn.x, 102.0f);
        EXPECT_FLOAT_EQ(spawn.y, 246.0f);
        EXPECT_FLOAT_EQ(spawn.delay, 0.0f);
    }
}

TEST(ResourceProducer, StaysEmptyWithNegativeChargeTimeAndTakesNoLateWork) {
    testsupport::FakeLevel level;
    CResourceProducer producer(level.context, "gold_hill", 0.0f, 0.0f, Settings(1, -1.0f));
    WorkToYield(producer);
    ASSERT_TRUE(producer.IsEmpty());
    EXPECT_EQ(producer.GetMainImage(), "gold_hill_empty");
    for (int i = 0; i < 10000; ++i)
        producer.Update();
    EXPECT_TRUE(producer.IsEmpty());
    // A worker still at work on the empty producer finds nothing left and gets no batch.
    EXPECT_EQ(producer.WorkFrame(CVector2()), Result::kNothingLeft);
    EXPECT_EQ(level.resources.spawns.size(), 3u);
    EXPECT_TRUE(producer.IsEmpty());
}

TEST(ResourceProducer, EndsWorkOnReleaseCompletionAndCheat) {
    testsupport::FakeLevel level;
    CResourceProducer producer(level.context, "oak_tree", 0.0f, 0.0f, Settings(3, 1.0f));
    // A release asked before the work starts is ignored.
    producer.RequestRelease(true);
    EXPECT_EQ(producer.WorkFrame(CVector2()), Result::kGoesOn);
    producer.RequestRelease(true);
    EXPECT_EQ(producer.WorkFrame(CVector2()), Result::kReleased);
    EXPECT_EQ(producer.GetState(), CResourceProducer::kReady);
    EXPECT_EQ(producer.WorkFrame(CVector2()), Result::kGoesOn);

    level.status.cheatFastWork = true;
    EXPECT_EQ(producer.WorkFrame(CVector2()), Result::kYielded);
    level.status.levelCompleted = true;
    EXPECT_EQ(producer.WorkFrame(CVector2()), Result::kLevelCompleted);
    EXPECT_EQ(producer.GetState(), CResourceProducer::kReady);
    EXPECT_EQ(level.resources.spawns.size(), 3u);
}

TEST(ResourceProducer, AReleasedWorkerIsFrightenedByTheFrightSource) {
    testsupport::FakeGameServices app;
    testsupport::FakeLevel level;
    CResourceProducer producer(level.context, "oak_tree", 0.0f, 0.0f, Settings(3, 1.0f));
    CPerson worker(level.context, nullptr, nullptr, "worker", {});
    worker.PlaceAt(10.0f, 10.0f);
    producer.frightSource = CVector2(200.0f, 10.0f);
    EXPECT_FALSE(producer.DoWork(worker));
    EXPECT_FALSE(worker.frightened);
    producer.RequestRelease(true);
    EXPECT_TRUE(producer.DoWork(worker));
    EXPECT_TRUE(worker.frightened);
    EXPECT_EQ(worker.state, kPersonFright);
    EXPECT_TRUE(level.resources.spawns.empty());
}

TEST(ResourceProducer, OrderFeedbackTiming) {
    testsupport::FakeLevel level;
    CResourceProducer producer(level.context, "pine_tree", 0.0f, 0.0f, Settings(3, 1.0f));
    // One row per phase, run in order: whether an order is given at its start, whether the
    // mouse is over the producer, how many update steps (0.01 s) pass, and what shows after.
    struct Phase {
        const char* what;
        bool order;
        bool hovered;
        int steps;
        bool active;
        float feedbackAlpha;
        float hoverAlpha;
    };
    const std::vector<Phase> phases = {
        {"pointed at", false, true, 100, false, 0.0f, 1.0f},
        {"ordered: the panels cross-fade", true, true, 25, true, 0.5f, 0.5f},
        {"faded across", false, true, 75, true, 1.0f, -1.0f},
        {"the mouse leaves before 2.5 s", false, false, 140, true, 1.0f, -1.0f},
        {"2.5 s after the order", false, false, 20, false, 0.82f, -1.0f},
        {"faded out", false, false, 50, false, 0.0f, -1.0f},
        {"pointed at again: hidden for half a second", false, true, 50, false, 0.0f, 0.0f},
        {"then fading in", false, true, 25, false, 0.0f, 0.5f},
        {"ordered while the mouse stays", true, true, 400, true, 1.0f, -1.0f},
        {"the mouse leaves after 2.5 s", false, false, 1, false, 1.0f, -1.0f},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.what);
        if (phase.order)
            producer.ShowOrderFeedback();
        level.orders.hovered = phase.hovered ? &producer : nullptr;
        for (int i = 0; i < phase.steps; ++i)
            producer.Update();
        EXPECT_EQ(producer.IsFeedbackActive(), phase.active);
        // A step either way of the row's time is within the tolerance.
        EXPECT_NEAR(producer.GetFeedbackPanelAlpha(), phase.feedbackAlpha, 0.021f);
        EXPECT_NEAR(producer.GetHoverPanelAlpha(), phase.hoverAlpha, 0.021f);
    }
}

TEST(ResourceProducer, AGrowingBushIsHeardAndShowsItsBerries) {
    // Only the bush marks its growing back; a tree comes back silently.
    struct Case {
        const char* kind;
        bool marked;
    };
    for (const Case& c : {Case{"fruits_bush", true}, Case{"pine_tree", false}, Case{"gold_hill", false}}) {
        SCOPED_TRACE(c.kind);
        testsupport::FakeGameServices app;
        testsupport::FakeLevel level;
        CResourceProducer producer(level.context, c.kind, 30.0f, 40.0f, Settings(1, 0.02f));
        WorkToYield(producer);
        ASSERT_TRUE(producer.IsEmpty());
        EXPECT_TRUE(level.resources.effects.empty());
        for (int i = 0; i < 3 && producer.IsEmpty(); ++i)
            producer.Update();
        ASSERT_FALSE(producer.IsEmpty());
        if (!c.marked) {
            EXPECT_TRUE(level.resources.effects.empty());
            EXPECT_TRUE(app.sounds.empty());
            continue;
        }
        ASSERT_EQ(level.resources.effects.size(), 1u);
        EXPECT_EQ(level.resources.effects[0].name, "berries");
        EXPECT_FLOAT_EQ(level.resources.effects[0].x, 30.0f);
        EXPECT_FLOAT_EQ(level.resources.effects[0].y, 40.0f);
        ASSERT_EQ(app.sounds.size(), 1u);
        EXPECT_EQ(app.sounds[0].name, "sounds/berries");
    }
}

TEST(ResourceProducer, TuningNumbersOutOfRangeAreBounded) {
    // The tuning file's numbers are not bounded: a yield drops at most 100 items, and the
    // panel's amounts stay within int (and at 0 or above) instead of overflowing.
    struct Case {
        int batch;
        int count;
        int usings;
        size_t spawned;
        int perYield;
        int left;
    };
    const int most = std::numeric_limits<int>::max();
    const Case cases[] = {
        {2000000000, 1, 2, 100, 100, 200},
        {3, 2000000000, 2000000000, 3, most, most},
        {-5, 10, 1, 0, 0, 0},
        {2, 10, -4, 2, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.batch) + " x " + std::to_string(c.count) + " x " +
                     std::to_string(c.usings));
        testsupport::FakeLevel level;
        CResourceProducerSettings settings = Settings(c.usings, 1.0f);
        settings.spawnResourceBatchCount = c.batch;
        settings.resourceCount = c.count;
        CResourceProducer producer(level.context, "gold_hill", 0.0f, 0.0f, settings);
        EXPECT_EQ(producer.GetAmountPerYield(), c.perYield);
        EXPECT_EQ(producer.GetAmountLeft(), c.left);
        WorkToYield(producer);
        EXPECT_EQ(level.resources.spawns.size(), c.spawned);
    }
}

TEST(ResourceProducer, ReadsItsPropertyWords) {
    testsupport::FakeLevel level;
    CResourceProducer producer(level.context, "pine_tree", 0.0f, 0.0f, Settings(3, 1.0f));
    producer.ReadPropertyWords(
        "foo spawn_resource_unical_shift 12.5 -3 marker tree_marker spawn_resource_unical_shift 1");
    EXPECT_FLOAT_EQ(producer.spawnShift.x, 12.5f);
    EXPECT_FLOAT_EQ(producer.spawnShift.y, -3.0f);
    EXPECT_EQ(producer.GetMarkerName(), "tree_marker");
}
} // namespace
