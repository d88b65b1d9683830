// A resource producer through its whole cycle against the level's role doubles, worked by a
// settler: yielding batches, running empty and growing back, and what ends the settler's work.
#include "../../screens/widgets/RecordingGraphics.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "support/FakeGameServices.h"
#include "support/FakeLevel.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

std::u16string Widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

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

// The application, the level and a settler who works at producers.
struct Site {
    testsupport::FakeGameServices app;
    testsupport::FakeLevel level;
    CPerson worker{level.context, nullptr, nullptr, "worker", {}};
};

// The settler works until his work ends; the number of work frames it took.
int WorkToYield(CResourceProducer& producer, CPerson& worker) {
    for (int frame = 1; frame <= 1000; ++frame) {
        if (producer.DoWork(worker))
            return frame;
    }
    return -1;
}

TEST(ResourceProducer, RunsFromWorkToYieldToEmptyAndGrowsBack) {
    Site site;
    testsupport::FakeLevel& level = site.level;
    CResourceProducer producer(level.context, "pine_tree", 100.0f, 200.0f, Settings(3, 0.1f));

    // One row per stage of the cycle: what the producer is after the step.
    struct Stage {
        const char* step;
        CResourceProducer::State state;
        size_t spawned;
        int cursor;
        bool acceptsOrder;
    };
    const std::vector<Stage> stages = {
        {"work", CResourceProducer::kWorked, 0, 9, false}, {"yield", CResourceProducer::kReady, 3, 9, true},
        {"yield", CResourceProducer::kReady, 6, 9, true},  {"yield", CResourceProducer::kEmpty, 9, 4, false},
        {"regrow", CResourceProducer::kReady, 9, 9, true},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.step);
        const std::string step = stage.step;
        if (step == "work") {
            EXPECT_FALSE(producer.DoWork(site.worker));
        } else if (step == "yield") {
            EXPECT_LE(WorkToYield(producer, site.worker), 5);
        } else {
            // Empty for the charge time, then full again.
            for (int i = 0; i < 9; ++i) {
                producer.Update();
                ASSERT_TRUE(producer.IsEmpty()) << i;
            }
            for (int i = 0; i < 2 && producer.IsEmpty(); ++i)
                producer.Update();
        }
        EXPECT_EQ(producer.GetState(), stage.state);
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
    EXPECT_FALSE(site.worker.Orders().IsFrightened());
}

TEST(ResourceProducer, StaysEmptyWithNegativeChargeTimeAndTakesNoLateWork) {
    Site site;
    CResourceProducer producer(site.level.context, "gold_hill", 0.0f, 0.0f, Settings(1, -1.0f));
    WorkToYield(producer, site.worker);
    ASSERT_TRUE(producer.IsEmpty());
    for (int i = 0; i < 10000; ++i)
        producer.Update();
    EXPECT_TRUE(producer.IsEmpty());
    // A settler who comes to the empty producer finds nothing left: his work ends at once, he
    // gets no batch and nothing frightened him.
    EXPECT_TRUE(producer.DoWork(site.worker));
    EXPECT_EQ(site.level.resources.spawns.size(), 3u);
    EXPECT_TRUE(producer.IsEmpty());
    EXPECT_FALSE(site.worker.Orders().IsFrightened());
}

TEST(ResourceProducer, EndsWorkOnReleaseCompletionAndCheat) {
    Site site;
    testsupport::FakeLevel& level = site.level;
    CResourceProducer producer(level.context, "oak_tree", 0.0f, 0.0f, Settings(3, 1.0f));
    // A release asked before the work starts is ignored.
    producer.RequestRelease(true);
    EXPECT_FALSE(producer.DoWork(site.worker));
    producer.RequestRelease(true);
    EXPECT_TRUE(producer.DoWork(site.worker));
    EXPECT_EQ(producer.GetState(), CResourceProducer::kReady);
    EXPECT_FALSE(producer.DoWork(site.worker));
    EXPECT_TRUE(level.resources.spawns.empty());

    level.status.cheatFastWork = true;
    EXPECT_TRUE(producer.DoWork(site.worker));
    EXPECT_EQ(level.resources.spawns.size(), 3u);
    level.progress.allGoalsDone = true;
    EXPECT_TRUE(producer.DoWork(site.worker));
    EXPECT_EQ(producer.GetState(), CResourceProducer::kReady);
    EXPECT_EQ(level.resources.spawns.size(), 3u);
}

TEST(ResourceProducer, AReleasedWorkerIsFrightenedByTheFrightSource) {
    Site site;
    CResourceProducer producer(site.level.context, "oak_tree", 0.0f, 0.0f, Settings(3, 1.0f));
    site.worker.PlaceAt(10.0f, 10.0f);
    producer.frightSource = CVector2(200.0f, 10.0f);
    EXPECT_FALSE(producer.DoWork(site.worker));
    EXPECT_FALSE(site.worker.Orders().IsFrightened());
    producer.RequestRelease(true);
    EXPECT_TRUE(producer.DoWork(site.worker));
    EXPECT_TRUE(site.worker.Orders().IsFrightened());
    EXPECT_EQ(site.worker.Orders().GetState(), CPersonState::kFright);
    EXPECT_TRUE(site.level.resources.spawns.empty());
}

TEST(ResourceProducer, AGrowingBushIsHeardAndShowsItsBerries) {
    // Only the bush marks its growing back; a tree comes back silently.
    struct Case {
        const char* kind;
        bool marked;
    };
    for (const Case& c : {Case{"fruits_bush", true}, Case{"pine_tree", false}, Case{"gold_hill", false}}) {
        SCOPED_TRACE(c.kind);
        Site site;
        testsupport::FakeGameServices& app = site.app;
        testsupport::FakeLevel& level = site.level;
        CResourceProducer producer(level.context, c.kind, 30.0f, 40.0f, Settings(1, 0.02f));
        WorkToYield(producer, site.worker);
        ASSERT_TRUE(producer.IsEmpty());
        EXPECT_TRUE(level.scene.effects.empty());
        for (int i = 0; i < 3 && producer.IsEmpty(); ++i)
            producer.Update();
        ASSERT_FALSE(producer.IsEmpty());
        if (!c.marked) {
            EXPECT_TRUE(level.scene.effects.empty());
            EXPECT_TRUE(app.sounds.empty());
            continue;
        }
        ASSERT_EQ(level.scene.effects.size(), 1u);
        EXPECT_EQ(level.scene.effects[0].name, "berries");
        EXPECT_FLOAT_EQ(level.scene.effects[0].x, 30.0f);
        EXPECT_FLOAT_EQ(level.scene.effects[0].y, 40.0f);
        ASSERT_EQ(app.sounds.size(), 1u);
        EXPECT_EQ(app.sounds[0].name, "sounds/berries");
    }
}

TEST(ResourceProducer, TuningNumbersOutOfRangeAreBounded) {
    // The tuning file's numbers are not bounded: a yield drops at most 100 items, and the yield
    // panel's amounts (a yield's, and what is still to come) stay within int (and at 0 or
    // above) instead of overflowing.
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
        Site site;
        screentest::StubFont font;
        site.app.fonts[CFontSource::kHintFont] = &font;
        site.app.texts[103] = u"yield";
        site.app.texts[112] = u"left";
        CResourceProducerSettings settings = Settings(c.usings, 1.0f);
        settings.spawnResourceBatchCount = c.batch;
        settings.resourceCount = c.count;
        CResourceProducer producer(site.level.context, "gold_hill", 0.0f, 0.0f, settings);
        // The panel shown in full while the pointer rests on the producer.
        site.level.orders.hovered = &producer;
        for (int i = 0; i < 50; ++i)
            producer.Update();
        screentest::RecordingGraphics graphics;
        producer.DrawYieldPanel(graphics);
        std::vector<std::u16string> texts;
        for (const screentest::DrawCall& call : graphics.Of(screentest::DrawCall::kText))
            texts.push_back(call.text);
        auto after = [&](const std::u16string& label) {
            const auto found = std::find(texts.begin(), texts.end(), label);
            return found != texts.end() && found + 1 != texts.end() ? *(found + 1) : std::u16string();
        };
        EXPECT_EQ(after(u"yield"), Widen(std::to_string(c.perYield)));
        EXPECT_EQ(after(u"left"), Widen(std::to_string(c.left)));
        WorkToYield(producer, site.worker);
        EXPECT_EQ(site.level.resources.spawns.size(), c.spawned);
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
