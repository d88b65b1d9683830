// One town worker on its own: the frames it walks with in each direction, the frame events it
// fires, and its start delay.
#include <gtest/gtest.h>

#include "game/town/TownFixture.h"

#include <vector>

#include "game/foundation/tuning/GameSettings.h"
#include "game/town/workers/CTownWorker.h"
#include "game/town/workers/CTownWorkerHost.h"
#include "game/town/workers/CTownWorkerRoutes.h"

namespace {

// Every walk goes straight from its start to its goal.
class StraightRoutes : public CTownWorkerRoutes {
public:
    bool FindWorkerRoute(const CVector2&, const CVector2&, std::vector<CVector2>& between) override {
        between.clear();
        return true;
    }
};

class FakeWorkerHost : public CTownWorkerHost {
public:
    int CountWorkersOnTask(const CTownBuilding*) override { return 0; }
    int CountWorkersAtBuilding(const CTownBuilding*) override { return 1; }
    CTownWorkerRoutes& GetWorkerRoutes() override { return straight; }
    StraightRoutes straight;
};

class TownWorkerTest : public ::testing::Test, public scenetest::SceneWorld {
protected:
    void SetUp() override {
        // Four frames for each straight and each right-facing diagonal walk.
        for (const char* direction : {"up", "down", "right", "right_up", "right_down"}) {
            const std::string name = std::string("walk_") + direction;
            AddSequence("images/persons/worker/walk/" + name + "/" + name + "_", 4, 10, 10, 1.0f);
        }
        gPersonSettings["worker"].walkSpeed = 1.0f;
        gPersonSettings["worker"].frameRate = 15.0f;
    }
    static void Walk(CTownWorker& worker, int updates) {
        for (int i = 0; i < updates; ++i)
            worker.Update();
    }
    FakeWorkerHost host;
};

TEST_F(TownWorkerTest, LeftFacingWalksUseTheRightFramesMirrored) {
    struct Case {
        float dx;
        float dy;
        int direction;
        float mirror;
    } cases[] = {
        {100.0f, 0.0f, kDirRight, 1.0f},        {-100.0f, 0.0f, kDirLeft, -1.0f},
        {0.0f, -100.0f, kDirUp, 1.0f},          {0.0f, 100.0f, kDirDown, 1.0f},
        {-100.0f, -100.0f, kDirLeftUp, -1.0f},  {100.0f, 100.0f, kDirRightDown, 1.0f},
        {-100.0f, 100.0f, kDirLeftDown, -1.0f}, {100.0f, -100.0f, kDirRightUp, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + " " + std::to_string(c.dy));
        CTownWorker worker(&host, 500.0f, 500.0f);
        worker.WalkTo({}, nullptr, CVector2(500.0f + c.dx, 500.0f + c.dy));
        Walk(worker, 5);
        EXPECT_EQ(worker.GetDirection(), c.direction);
        EXPECT_EQ(worker.GetMirror(), c.mirror);
        EXPECT_EQ(worker.GetAnimationName(), "walk");
    }
}

TEST_F(TownWorkerTest, FiresItsFrameEventsButNeverALoopedSound) {
    gInteractionActions["worker"] = {
        {1, "walk", "sounds/step", "", "play_sound"},
        {1, "walk", "sounds/cart", "looped", "play_sound"},
        {2, "stay", "sounds/yawn", "", "play_sound"}, // another animation
        {3, "walk", "sounds/step_2", "", "play_sound"},
    };
    app.randomFloats = {0.1f}; // the walk's speed factor: 0.9 + 0.1
    CTownWorker worker(&host, 0.0f, 0.0f);
    worker.WalkTo({}, nullptr, CVector2(300.0f, 0.0f));
    // A new worker's start delay of 0 costs one update. Then at 15 frames a second the whole
    // frame 1 is reached in the seventh update, and frame 3 by the 21st.
    Walk(worker, 7);
    EXPECT_TRUE(app.sounds.empty());
    Walk(worker, 1);
    ASSERT_EQ(app.sounds.size(), 1u);
    EXPECT_EQ(app.sounds[0].name, "sounds/step");
    EXPECT_FALSE(app.sounds[0].looped);
    Walk(worker, 14);
    ASSERT_EQ(app.sounds.size(), 2u);
    EXPECT_EQ(app.sounds[1].name, "sounds/step_2");
}

TEST_F(TownWorkerTest, AStartDelayKeepsItStillForTheDelayAndOneUpdateMore) {
    gPersonSettings["worker"].walkSpeed = 10.0f;
    struct Case {
        float delay;
        int stillUpdates;
    } cases[] = {{0.0f, 1}, {0.035f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        CTownWorker worker(&host, 0.0f, 0.0f);
        worker.SetStartDelay(c.delay);
        worker.WalkTo({}, nullptr, CVector2(300.0f, 0.0f));
        Walk(worker, c.stillUpdates);
        EXPECT_EQ(worker.GetPosition().x, 0.0f);
        Walk(worker, 1);
        EXPECT_GT(worker.GetPosition().x, 0.0f);
    }
    // A walk of no length ends at the next update, at home.
    CTownWorker worker(&host, 0.0f, 0.0f);
    Walk(worker, 1);
    worker.WalkTo({}, nullptr, CVector2(0.0f, 0.0f));
    EXPECT_FALSE(worker.IsAtHome());
    Walk(worker, 1);
    EXPECT_TRUE(worker.IsAtHome());
    EXPECT_TRUE(worker.IsIdle());
}

} // namespace
