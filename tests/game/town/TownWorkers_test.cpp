// The town's workers: a crew sent to a bought building walks there, waits for the rest of the
// crew, works while the building goes up and walks home; a work point without a route ends the
// crew there, and the workers sent never wait for the others.
#include <gtest/gtest.h>

#include "TownEconomyFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/particles/MP_Emitter.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/screens/widgets/RecordingGraphics.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/ParticleEffects.h"

namespace {

using towntest::EconomyWorld;

class TownWorkersTest : public ::testing::Test, public EconomyWorld {
protected:
    void SetUp() override {
        Ann().SetFlag("stars_count", "10", false);
        Ann().SetFlag("building_builded_building_1", "yes", false);
    }
    int CountInState(CTownWorker::State state) const {
        const auto& workers = town->Workers().GetWorkers();
        return static_cast<int>(std::count_if(
            workers.begin(), workers.end(), [&](const auto& worker) { return worker->GetState() == state; }));
    }
    bool AllAtHome() const {
        const auto& workers = town->Workers().GetWorkers();
        return std::all_of(workers.begin(), workers.end(),
                           [](const auto& worker) { return worker->IsAtHome(); });
    }
};

TEST_F(TownWorkersTest, ACrewWalksWaitsForEachOtherWorksAndGoesHome) {
    OpenTown();
    ASSERT_EQ(town->Workers().GetWorkers().size(), 3u);
    ASSERT_TRUE(AllAtHome());
    ClickMill();
    Step(1);
    // All three are sent in one update; the second and third leave home 0.7 s and 1.4 s later.
    EXPECT_TRUE(town->Economy().GetBuildQueue().empty());
    const auto& workers = town->Workers().GetWorkers();
    for (size_t i = 0; i < workers.size(); ++i) {
        EXPECT_TRUE(workers[i]->IsWalkingTo(Mill())) << i;
        EXPECT_EQ(workers[i]->GetStartDelay(), 0.7f * static_cast<float>(i) - 0.01f) << i;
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

TEST_F(TownWorkersTest, AWorkPointWithoutARouteEndsTheCrewThere) {
    // Each work point takes the first idle worker; the first point without a route sends
    // nobody more, and the crew is those already on their way.
    struct Case {
        std::vector<int> unreachable; // indices of the mill's work points
        int crew;
        const char* flag; // what the profile says of the purchase
        int stars;
    } cases[] = {
        {{}, 3, "yes", 7},        {{2}, 2, "yes", 7}, // built by the two sent before
        {{1}, 1, "yes", 7},                           // the third point, reachable, gets nobody
        {{0, 2}, 0, "yes", 7}, // nobody goes: bought all the same, built at the next visit
        {{0, 1, 2}, 0, "yes", 7},
    };
    for (const Case& c : cases) {
        std::string unreachable;
        for (int point : c.unreachable)
            unreachable += std::to_string(point) + " ";
        SCOPED_TRACE("unreachable: " + unreachable);
        Ann().SetFlag("stars_count", "10", false);
        Ann().SetFlag("building_builded_mill", "", false);
        routes.unreachable.clear();
        for (int point : c.unreachable)
            routes.unreachable.push_back(kMillPoints[point]);
        OpenTown();
        ClickMill();
        Step(1);
        EXPECT_EQ(Workers().CountWorkersAtBuilding(Mill()), c.crew);
        EXPECT_FALSE(town->Economy().IsBuildingQueued(Mill()));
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
        EXPECT_TRUE(Mill()->IsBuilt());
    }
}

// A worker goes only along the town's worker way points: in a town without them, or to a
// building without work points (the barn), nobody is sent; the building leaves the queue and is
// not built in this visit, and the next visit shows it built from the profile.
TEST_F(TownWorkersTest, NobodyIsSentWithoutWorkerWayPointsOrWorkPoints) {
    MakeBuilding("barn", 500, 400, {});
    struct Case {
        const char* building;
        bool townRoutes; // the town's own routes, over its worker way points (it has none)
    } cases[] = {
        {"mill", true},
        {"barn", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        Ann().SetFlag("stars_count", "10", false);
        OpenTown();
        if (c.townRoutes)
            town->Workers().SetRoutes(nullptr);
        CTownBuilding* bought = Building(c.building);
        Click(static_cast<int>(bought->GetPosition().x) + 10, static_cast<int>(bought->GetPosition().y) + 10);
        Step(1);
        EXPECT_FALSE(town->Economy().IsBuildingQueued(bought));
        EXPECT_EQ(Workers().CountWorkersAtBuilding(bought), 0);
        EXPECT_EQ(Ann().GetFlag(std::string("building_builded_") + c.building), "yes");
        EXPECT_EQ(Ann().GetStars(), 7);
        Step(1000);
        EXPECT_FALSE(bought->IsInProcess());
        EXPECT_FALSE(bought->IsBuilt());
        EXPECT_TRUE(AllAtHome());
        OpenTown();
        EXPECT_TRUE(Building(c.building)->IsBuilt());
    }
}

TEST_F(TownWorkersTest, AnIdleWorkerWithoutARouteEndsTheCrewAtItsPoint) {
    // The mill is built by all three; one of them is then stuck where it worked (no route
    // leaves its work point) while the others go home. The upgrade's work points take the
    // idle workers in order: the points before the stuck worker's turn get a worker, the rest
    // nobody, not even a worker who could go.
    struct Case {
        size_t stuck;     // the worker who cannot leave
        int crew;         // workers sent to the upgrade
        bool upgradedNow; // built in this visit
    } cases[] = {
        {0, 0, false},
        {1, 1, true},
        {2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stuck);
        Ann().SetFlag("stars_count", "10", false);
        Ann().SetFlag("building_builded_mill", "", false);
        Ann().SetFlag("building_upgraded_mill", "", false);
        routes.stuck.clear();
        OpenTown();
        ClickMill();
        ASSERT_GT(StepUntil([&] { return Mill()->IsBuilt(); }), 0);
        const auto& workers = town->Workers().GetWorkers();
        ASSERT_EQ(workers[c.stuck]->GetPosition().x, kMillPoints[c.stuck].x);
        routes.stuck.push_back(kMillPoints[c.stuck]);
        ASSERT_GT(StepUntil([&] {
                      for (size_t i = 0; i < workers.size(); ++i)
                          if (i != c.stuck && !workers[i]->IsAtHome())
                              return false;
                      return true;
                  }),
                  0);
        ASSERT_TRUE(workers[c.stuck]->IsIdle());
        ClickMillUpgrade();
        Step(1);
        EXPECT_FALSE(town->Economy().IsBuildingQueued(Mill()));
        EXPECT_EQ(Workers().CountWorkersAtBuilding(Mill()), c.crew);
        for (size_t i = 0; i < workers.size(); ++i)
            EXPECT_EQ(workers[i]->IsWalkingTo(Mill()), static_cast<int>(i) < c.crew) << i;
        const Stored stored = ReadBack();
        EXPECT_EQ(stored.upgraded, "yes");
        EXPECT_EQ(stored.stars, 5);
        EXPECT_EQ(StepUntil([&] { return Mill()->IsUpgraded(); }, 3000) > 0, c.upgradedNow);
        // What the profile says is what the next visit shows.
        OpenTown();
        EXPECT_TRUE(Mill()->IsUpgraded());
    }
}

TEST_F(TownWorkersTest, ACrewWhoseBuildingGoesUpAtOnceStillGoesHome) {
    // With no build time the process ends in the update the last of the crew starts it, before
    // those waiting for it have seen it run: they go home all the same, and the next building
    // gets the whole crew.
    gTownBuildingsSettings["mill"].buildTime = 0.0f;
    MakeBuilding("barn", 500, 400, {{510.0f, 440.0f}, {530.0f, 440.0f}, {550.0f, 440.0f}});
    OpenTown();
    ClickMill();
    Click(510, 410);
    CTownBuilding* barn = Building("barn");
    ASSERT_GT(StepUntil([&] { return Mill()->IsBuilt(); }), 0);
    ASSERT_GT(StepUntil([&] { return !town->Economy().IsBuildingQueued(barn); }), 0);
    EXPECT_EQ(Workers().CountWorkersAtBuilding(Mill()), 0);
    EXPECT_EQ(Workers().CountWorkersAtBuilding(barn), 3);
}

TEST_F(TownWorkersTest, ASecondBuildingWaitsInTheQueueUntilTheWholeCrewIsIdle) {
    MakeBuilding("barn", 500, 400, {{510.0f, 440.0f}, {530.0f, 440.0f}, {550.0f, 440.0f}});
    OpenTown();
    ClickMill();
    Click(510, 410);
    CTownBuilding* barn = Building("barn");
    ASSERT_TRUE(town->Economy().IsBuildingQueued(barn));
    // The barn waits while the crew walks to the mill, waits for each other and works there;
    // it leaves the queue in the update after the mill's process ends, when all three are
    // idle again.
    const int waited = StepUntil([&] { return !town->Economy().IsBuildingQueued(barn); });
    ASSERT_GT(waited, 0);
    EXPECT_TRUE(Mill()->IsBuilt());
    EXPECT_EQ(Workers().CountWorkersAtBuilding(barn), 3);
    EXPECT_GT(StepUntil([&] { return barn->IsBuilt(); }), 0);
}

TEST_F(TownWorkersTest, NoPreviewShowsWhileTheCrewHeadsForTheBoughtSite) {
    OpenTown();
    // Pointed at for five updates before the click, the preview is on its way in.
    ClickMill();
    const float before = Mill()->GetStateAlpha();
    Step(60);
    ASSERT_EQ(town->Buildings().GetHovered(), Mill());
    ASSERT_GT(Workers().CountWorkersAtBuilding(Mill()), 0);
    ASSERT_FALSE(Mill()->IsInProcess());
    EXPECT_LT(Mill()->GetStateAlpha(), before);
    EXPECT_LT(Mill()->GetInfoAlpha(), 0.0f);
}

TEST_F(TownWorkersTest, TheProcessAnimationLastsTheBuildTimeAndTheConfettiStaysAtTheEnd) {
    // A 2 s animation (20 frames at 10 a second) in the process scene, a confetti emitter in
    // the finished look; the mill takes 5 s to build.
    folder_.write("data/animations/scaffold.anm", "19\n10\n");
    WriteScene("mill", "building_process",
               "<layout><Object image=\"images/town/scaffold\" pos=\"0 0\" "
               "animation=\"data/animations/scaffold.anm\" animation_looped=\"0\"/></layout>");
    WriteScene("mill", "stay",
               towntest::SceneFile("images/town/house", "<Object image=\"effects/confetti_burst.emt\" "
                                                        "center_pos=\"30 0\"/>"));
    gTownBuildingsSettings["mill"].buildTime = 5.0f;
    OpenTown();
    const auto hasConfetti = [&] {
        for (const Ruba::CDrawableObject* object : Mill()->GetStateScene()->GetObjects())
            if (object->GetName().find("confetti") != std::string::npos)
                return true;
        return false;
    };
    // The look the site previews has none.
    EXPECT_FALSE(hasConfetti());
    ClickMill();
    ASSERT_GT(StepUntil([&] { return Mill()->IsInProcess(); }), 0);
    const Ruba::CDrawableObject* scaffold = Mill()->GetStateScene()->GetObjects().at(0);
    ASSERT_NE(scaffold->GetAnimation(), nullptr);
    EXPECT_FLOAT_EQ(scaffold->GetAnimation()->GetSpeedFactor(), 0.4f);
    // The process takes its first step in the update it starts in; 5.0 s of 0.01 steps reach
    // 5.0 in float at the 500th, 499 updates later.
    EXPECT_EQ(StepUntil([&] { return !Mill()->IsInProcess(); }, 1000), 499);
    EXPECT_TRUE(hasConfetti());
}

// The mill takes 5 s; the scaffold's animation file (20 frames) gives its rate.
struct ProcessRateCase {
    const char* rate;
    float speed;
};

class TownProcessRateTest : public TownWorkersTest, public ::testing::WithParamInterface<ProcessRateCase> {};

TEST_P(TownProcessRateTest, TheProcessSpeedTakesBackwardAnimationsAndLeavesOutThoseThatNeverEnd) {
    folder_.write("data/animations/scaffold.anm", std::string("19\n") + GetParam().rate + "\n");
    WriteScene("mill", "building_process",
               "<layout><Object image=\"images/town/scaffold\" pos=\"0 0\" "
               "animation=\"data/animations/scaffold.anm\" animation_looped=\"0\"/></layout>");
    gTownBuildingsSettings["mill"].buildTime = 5.0f;
    OpenTown();
    ClickMill();
    ASSERT_GT(StepUntil([&] { return Mill()->IsInProcess(); }), 0);
    const Ruba::CDrawableObject* scaffold = Mill()->GetStateScene()->GetObjects().at(0);
    ASSERT_NE(scaffold->GetAnimation(), nullptr);
    EXPECT_FLOAT_EQ(scaffold->GetAnimation()->GetSpeedFactor(), GetParam().speed);
}

INSTANTIATE_TEST_SUITE_P(Rates, TownProcessRateTest,
                         ::testing::Values(ProcessRateCase{"10", 0.4f},   // 2 s over 5 s
                                           ProcessRateCase{"-10", -0.4f}, // backward, played forward
                                           ProcessRateCase{"0", 2.0f}));  // never ends: the 10 s default

TEST_F(TownWorkersTest, ClearingAnObstacleLetsTheBuildingBehindItShow) {
    // Rocks over the standing mill, one work point below them.
    Ann().SetFlag("building_builded_mill", "yes", false);
    MakeBuilding("rocks", 310, 405, {{320.0f, 450.0f}});
    gTownBuildingsSettings["rocks"].obstacle = true;
    OpenTown();
    CTownBuilding* rocks = Building("rocks");
    ASSERT_EQ(Mill()->GetBlockingObstacle(), rocks);
    Click(315, 410);
    EXPECT_EQ(ReadBack().stars, 7);
    ASSERT_GT(StepUntil([&] { return rocks->IsInProcess(); }), 0);
    EXPECT_EQ(Mill()->GetBlockingObstacle(), rocks);
    ASSERT_GT(StepUntil([&] { return rocks->IsBuilt(); }), 0);
    Step(1);
    EXPECT_EQ(Mill()->GetBlockingObstacle(), nullptr);
    // The mill's scenes show 2 s later: steps of 0.02 in float take -4 above zero in the 201st
    // update.
    EXPECT_EQ(StepUntil([&] { return Mill()->GetStateAlpha() > 0.0f; }), 201);
    // At the next visit the rocks are gone and nothing hides the mill.
    OpenTown();
    EXPECT_FALSE(Building("rocks")->IsAvailable());
    EXPECT_EQ(Mill()->GetBlockingObstacle(), nullptr);
}

TEST_F(TownWorkersTest, AWorkerWithoutAWayHomeStaysUntilOneOpens) {
    OpenTown();
    routes.unreachable.push_back(CVector2(835.0f, 495.0f));
    ClickMill();
    ASSERT_GT(StepUntil([&] { return Mill()->IsBuilt(); }), 0);
    Step(500);
    EXPECT_EQ(CountInState(CTownWorker::kIdle), 3);
    EXPECT_FALSE(town->Workers().GetWorkers()[0]->IsAtHome());
    routes.unreachable.clear();
    EXPECT_GT(StepUntil([&] { return AllAtHome(); }), 0);
}

TEST_F(TownWorkersTest, OnTheFirstVisitTheLoneWorkerBuildsTheFirstBuilding) {
    Ann().SetFlag("building_builded_building_1", "", false);
    OpenTown();
    ASSERT_EQ(town->Workers().GetWorkers().size(), 1u);
    EXPECT_TRUE(town->Workers().GetWorkers()[0]->IsAlwaysShown());
    EXPECT_FALSE(town->Economy().IsFirstBuildingBuilt());
    Click(110, 410);
    ASSERT_GT(StepUntil([&] { return Building("building_1")->IsBuilt(); }), 0);
    EXPECT_TRUE(town->Economy().IsFirstBuildingBuilt());
    // The mill takes clicks from now on.
    ClickMill();
    EXPECT_EQ(Ann().GetStars(), 4);
}

// The lone worker of a first visit stands at (755, 510), in view. Unzoomed, his frame's
// point (its offset from his feet) and the camera's shift each go to whole pixels, as an
// inhabitant's do; zoomed, nothing is cut.
TEST_F(TownWorkersTest, AWorkerIsDrawnOnWholePixelsAsAnInhabitantIs) {
    Ann().SetFlag("building_builded_building_1", "", false);
    CImageEntry& frame = AddImage("images/persons/worker/stay/stay_0000", 20, 40, 0xFF804020u);
    frame.shiftX = -10;
    frame.shiftY = -40;
    gPersonSettings["town_worker"].drawShiftY = 3;
    OpenTown();
    // A worker is drawn once his first update has counted his start delay down.
    Step(1);
    struct Case {
        float scale, shiftX, shiftY;
        float x, y;
    } cases[] = {
        {1.0f, -10.6f, -20.4f, 735.0f, 447.0f}, // 745 + -10, 467 + -20
        {1.0f, 0.7f, 0.7f, 745.0f, 467.0f},
        {1.2f, -10.6f, -20.4f, 745.0f * 1.2f - 10.6f, 467.0f * 1.2f - 20.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.shiftX));
        gSceneScaleX = gSceneScaleY = c.scale;
        gSceneShiftX = c.shiftX;
        gSceneShiftY = c.shiftY;
        screentest::RecordingGraphics graphics;
        town->Draw(graphics);
        const auto drawn = graphics.Of(screentest::DrawCall::kTransformed);
        const auto worker = std::find_if(drawn.begin(), drawn.end(), [&](const screentest::DrawCall& call) {
            return call.image == frame.image;
        });
        ASSERT_NE(worker, drawn.end());
        EXPECT_FLOAT_EQ(worker->placedX, c.x);
        EXPECT_FLOAT_EQ(worker->placedY, c.y);
    }
}

} // namespace

namespace {

// A worker's frame event spawns the building's action effect where the building is seen:
// its board position through the camera's zoom and shift.
class TownWorkerEffectsTest : public TownWorkersTest {
protected:
    TownWorkerEffectsTest() {
        Magic_DestroyAll();
        const int handle =
            particletest::loadEmitter(effects, particletest::effect("loop yes", "life 500"), "spray");
        emitter = std::make_unique<MP_Emitter>(handle, nullptr);
        app.emitters["action_dust"] = {emitter.get()};
    }
    ~TownWorkerEffectsTest() override {
        town.reset();
        emitter.reset();
        Magic_DestroyAll();
    }
    testsupport::TempFolder effects;
    std::unique_ptr<MP_Emitter> emitter;
};

TEST_F(TownWorkerEffectsTest, AWorkersEffectAppearsAtTheBuildingUnderAnyCamera) {
    gInteractionActions["worker"] = {{2, "build_building_down", "", "", "spawn_action_particle"}};
    WriteScene("mill", "building_process",
               towntest::SceneFile("images/town/scaffold",
                                   "<Object image=\"effects/action_dust.emt\" center_pos=\"20 10\"/>"));
    gTownBuildingsSettings["mill"].buildTime = 5.0f;
    OpenTown();
    ClickMill();
    // Zoomed in to 1.2 and moved: the effect must still start on the mill.
    town->OnMouseWheel(2);
    Step(40);
    ASSERT_FLOAT_EQ(gSceneScaleX, 1.2f);
    gSceneShiftX = -100.0f;
    gSceneShiftY = -50.0f;
    ASSERT_GT(StepUntil([&] { return !app.emittersAsked.empty(); }), 0);
    ASSERT_EQ(app.emittersAsked.back(), "action_dust");
    ParticlePosition at;
    emitter->GetPosition(at);
    EXPECT_FLOAT_EQ(at.x, (kMillX + 20) * 1.2f - 100.0f);
    EXPECT_FLOAT_EQ(at.y, (kMillY + 10) * 1.2f - 50.0f);
}

} // namespace
