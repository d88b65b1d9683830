// The town's workers: a crew sent to a bought building walks there, waits for the rest of the
// crew, works while the building goes up and walks home; a crew that cannot all reach their
// work points never leaves the others waiting.
#include <gtest/gtest.h>

#include <algorithm>

#include "TownEconomyFixture.h"

namespace {

using towntest::EconomyWorld;

class TownWorkersTest : public ::testing::Test, public EconomyWorld {
protected:
    void SetUp() override {
        Ann().SetFlag("stars_count", "10", false);
        Ann().SetFlag("building_builded_building_1", "yes", false);
    }
    int CountInState(CTownWorker::State state) const {
        const auto& workers = town->GetTownWorkers();
        return static_cast<int>(std::count_if(
            workers.begin(), workers.end(), [&](const auto& worker) { return worker->GetState() == state; }));
    }
    bool AllAtHome() const {
        const auto& workers = town->GetTownWorkers();
        return std::all_of(workers.begin(), workers.end(),
                           [](const auto& worker) { return worker->IsAtHome(); });
    }
};

TEST_F(TownWorkersTest, ACrewWalksWaitsForEachOtherWorksAndGoesHome) {
    OpenTown();
    ASSERT_EQ(town->GetTownWorkers().size(), 3u);
    ASSERT_TRUE(AllAtHome());
    ClickMill();
    Step(1);
    // All three are sent in one update; the second and third leave home 0.7 s and 1.4 s later.
    EXPECT_TRUE(town->GetBuildQueue().empty());
    const auto& workers = town->GetTownWorkers();
    for (size_t i = 0; i < workers.size(); ++i) {
        EXPECT_TRUE(workers[i]->IsWalkingTo(Mill())) << i;
        EXPECT_NEAR(workers[i]->GetStartDelay(), 0.7f * static_cast<float>(i) - 0.01f, 1e-4f) << i;
    }
    // The first to arrive waits with the stay animation; the building has not started.
    ASSERT_GT(StepUntil([&] { return CountInState(CTownWorker::kWaitingForCrew) > 0; }), 0);
    EXPECT_FALSE(Mill()->IsInProcess());
    EXPECT_EQ(workers[0]->GetAnimationName(), "stay");
    EXPECT_EQ(workers[0]->GetPosition().x, kMillPoints[0].x);
    EXPECT_EQ(workers[0]->GetPosition().y, kMillPoints[0].y);
    // The last of the crew starts the building; the others join in within an update.
    ASSERT_GT(StepUntil([&] { return Mill()->IsInProcess(); }), 0);
    Step(1);
    EXPECT_EQ(CountInState(CTownWorker::kWorking), 3);
    EXPECT_EQ(workers[2]->GetAnimationName(), "build_building_down");
    // Work ends with the process; the workers stand, then walk home and disappear.
    ASSERT_GT(StepUntil([&] { return !Mill()->IsInProcess(); }), 0);
    EXPECT_TRUE(Mill()->IsBuilt());
    Step(1);
    EXPECT_EQ(CountInState(CTownWorker::kIdle), 3);
    ASSERT_GT(StepUntil([&] { return AllAtHome(); }), 0);
    EXPECT_EQ(workers[1]->GetPosition().x, 835.0f);
    EXPECT_EQ(workers[1]->GetPosition().y, 495.0f);
}

TEST_F(TownWorkersTest, WorkPointsNobodyCanReachNeverLeaveTheCrewWaiting) {
    struct Case {
        std::vector<int> unreachable; // indices of the mill's work points
        int crew;
        const char* flag; // what the profile says of the purchase
        int stars;
    } cases[] = {
        {{}, 3, "yes", 7},
        {{1}, 2, "yes", 7}, // built by the two who can go
        {{0, 2}, 1, "yes", 7},
        {{0, 1, 2}, 0, "refunded", 10}, // nobody can go: undone and paid back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crew);
        Ann().SetFlag("stars_count", "10", false);
        Ann().SetFlag("building_builded_mill", "", false);
        routes.unreachable.clear();
        for (int point : c.unreachable)
            routes.unreachable.push_back(kMillPoints[point]);
        OpenTown();
        ClickMill();
        Step(1);
        EXPECT_EQ(town->CountWorkersAtBuilding(Mill()), c.crew);
        EXPECT_FALSE(town->IsBuildingQueued(Mill()));
        const Stored stored = ReadBack();
        EXPECT_EQ(stored.built, c.flag);
        EXPECT_EQ(stored.stars, c.stars);
        const int updates = StepUntil([&] { return Mill()->IsBuilt(); }, 3000);
        EXPECT_EQ(updates > 0, c.crew > 0);
        if (c.crew > 0) {
            EXPECT_GT(StepUntil([&] { return AllAtHome(); }), 0);
        }
        // What the profile says is what the next visit shows.
        OpenTown();
        EXPECT_EQ(Mill()->IsBuilt(), c.crew > 0);
    }
}

TEST_F(TownWorkersTest, AWorkerWithoutAWayHomeStaysUntilOneOpens) {
    OpenTown();
    routes.unreachable.push_back(CVector2(835.0f, 495.0f));
    ClickMill();
    ASSERT_GT(StepUntil([&] { return Mill()->IsBuilt(); }), 0);
    Step(500);
    EXPECT_EQ(CountInState(CTownWorker::kIdle), 3);
    EXPECT_FALSE(town->GetTownWorkers()[0]->IsAtHome());
    routes.unreachable.clear();
    EXPECT_GT(StepUntil([&] { return AllAtHome(); }), 0);
}

TEST_F(TownWorkersTest, OnTheFirstVisitTheLoneWorkerBuildsTheFirstBuilding) {
    Ann().SetFlag("building_builded_building_1", "", false);
    OpenTown();
    ASSERT_EQ(town->GetTownWorkers().size(), 1u);
    EXPECT_TRUE(town->GetTownWorkers()[0]->IsAlwaysShown());
    EXPECT_FALSE(town->IsFirstBuildingBuilt());
    Click(110, 410);
    ASSERT_GT(StepUntil([&] { return Building("building_1")->IsBuilt(); }), 0);
    EXPECT_TRUE(town->IsFirstBuildingBuilt());
    // The mill takes clicks from now on.
    ClickMill();
    EXPECT_EQ(Ann().GetStars(), 4);
}

} // namespace
