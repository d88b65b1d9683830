#include <gtest/gtest.h>

#include "BuildingFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/world/route/CWayPoint.h"

namespace buildingtest {
namespace {

// The state machine as a table: a building of a type starts in a state, takes a number of
// updates with a worker stepping at it (or a break-down), and ends in a state with the
// layouts it showed. Only the starts of work cross-fade from the layout before; the ends show
// the finished look at once.
TEST_F(BuildingTest, StateMachineTable) {
    struct Case {
        const char* type;
        const char* initial;
        int updates;
        CBuildingState state;
        std::vector<std::string> shown; // after the initial layout
        bool lastStepEnded;
        std::vector<std::string> crossFaded;
    };
    const Case cases[] = {
        {"storehouse",
         "not_build",
         1,
         kBuildingConstruction,
         {"building_process"},
         false,
         {"building_process"}},
        // build_time 1 s: progress passes it after 101 updates, the next step ends the work.
        {"storehouse",
         "not_build",
         101,
         kBuildingConstruction,
         {"building_process"},
         false,
         {"building_process"}},
        {"storehouse",
         "not_build",
         102,
         kBuildingStay,
         {"building_process", "stay"},
         true,
         {"building_process"}},
        // Two stages: each needs its own first step.
        {"tower",
         "not_build",
         52,
         kBuildingPlace,
         {"building_process", "building_place_2"},
         true,
         {"building_process"}},
        {"tower",
         "not_build",
         53,
         kBuildingConstruction,
         {"building_process", "building_place_2", "building_process_2"},
         false,
         {"building_process", "building_process_2"}},
        {"tower",
         "not_build",
         104,
         kBuildingStay,
         {"building_process", "building_place_2", "building_process_2", "stay"},
         true,
         {"building_process", "building_process_2"}},
        // A repair ends with its layout's animations (finished at once here).
        {"storehouse", "broken", 1, kBuildingRepair, {"repair_process"}, false, {"repair_process"}},
        {"storehouse", "broken", 2, kBuildingStay, {"repair_process", "stay"}, true, {"repair_process"}},
        // A standing building starts to work at the first step.
        {"storehouse", "stay", 1, kBuildingWork, {"work"}, false, {}},
    };
    for (const Case& c : cases) {
        layouts.shown.clear();
        layouts.crossFaded.clear();
        level.persons.personsWorkingAt = 1;
        auto building = Make(c.type, c.initial);
        layouts.shown.erase(layouts.shown.begin());
        bool ended = false;
        for (int i = 0; i < c.updates; ++i)
            ended = Update(*building, worker());
        const std::string what = std::string(c.type) + " " + c.initial + " x" + std::to_string(c.updates);
        EXPECT_EQ(building->GetState(), c.state) << what;
        EXPECT_EQ(layouts.shown, c.shown) << what;
        EXPECT_EQ(ended, c.lastStepEnded) << what;
        EXPECT_EQ(layouts.crossFaded, c.crossFaded) << what;
    }
}

TEST_F(BuildingTest, OneWorkStepPerUpdateHoweverManyWorkers) {
    auto store = Make("storehouse", "not_build");
    EXPECT_FALSE(static_cast<CInteractionObj&>(*store).DoWork(*worker(0)));
    EXPECT_EQ(store->GetState(), kBuildingConstruction);
    EXPECT_FALSE(static_cast<CInteractionObj&>(*store).DoWork(*worker(1)));
    store->UpdateFrame();
    // An ordinary building grows by one update's time, whatever number of workers is present.
    level.persons.personsWorkingAt = 2;
    static_cast<CInteractionObj&>(*store).DoWork(*worker(0));
    static_cast<CInteractionObj&>(*store).DoWork(*worker(1));
    store->UpdateFrame();
    EXPECT_NEAR(store->GetRawProgress(), 0.02f, 1e-6f);
    EXPECT_NEAR(static_cast<CInteractionObj&>(*store).GetProgress(), 0.02f, 1e-6f);
}

TEST_F(BuildingTest, FinishingTellsTheLevel) {
    auto store = Make("storehouse", "not_build");
    ASSERT_GT(WorkUntilEnd(*store), 0);
    EXPECT_EQ(static_cast<CInteractionObj&>(*store).GetInteractionName(), "work_store");
    ASSERT_FALSE(level.scripts.calls.empty());
    EXPECT_EQ(level.scripts.calls.back().name, "OnBuildingBuilt");
    ASSERT_FALSE(level.progress.recounts.empty());
    EXPECT_EQ(level.progress.recounts.back().x, 100.0f);
}

// What finishing a building does by type: the persons the level adds and what they do, the
// building's activity, the way point it blocked.
TEST_F(BuildingTest, FinishReactionsByType) {
    struct Case {
        const char* type;
        const char* addedKind; // empty: nobody added
        bool addedWorksInside; // the added worker is uncounted and at work in the building
        bool builderCelebrates;
        bool active;
    };
    const Case cases[] = {
        {"storehouse", "", false, false, true},
        {"camp", "worker", false, false, true},
        {"lodge", "worker", true, false, true},
        {"research_point", "", false, true, false},
    };
    for (const Case& c : cases) {
        level.persons.calls.clear();
        for (auto& slot : workers)
            slot.reset();
        level.persons.addedPerson = worker(2);
        auto building = Make(c.type, "not_build");
        auto linked = Make("storehouse", "stay");
        linked->SetActive(false);
        building->LevelLinks().SetLinkedBuilding(linked.get());
        EXPECT_GT(WorkUntilEnd(*building), 0) << c.type;
        EXPECT_EQ(building->GetState(), kBuildingStay) << c.type;
        std::string added;
        for (const auto& call : level.persons.calls)
            if (call.name == "AddPerson")
                added = call.text;
        EXPECT_EQ(added, c.addedKind) << c.type;
        EXPECT_EQ(worker(2)->Orders().IsUncounted(), c.addedWorksInside) << c.type;
        EXPECT_EQ(worker(2)->Orders().GetState() == CPersonState::kWork &&
                      worker(2)->GetTarget() == building.get(),
                  c.addedWorksInside)
            << c.type;
        EXPECT_EQ(worker()->Orders().GetState() == CPersonState::kCelebrateBuilding, c.builderCelebrates)
            << c.type;
        EXPECT_EQ(building->IsActive(), c.active) << c.type;
        // A research building hands over to the building linked to it.
        EXPECT_EQ(linked->IsActive(), !c.active) << c.type;
    }
    EXPECT_TRUE(Make("research_point", "stay")->IsResearchPoint());
    EXPECT_TRUE(Make("camp", "stay")->IsCampStanding());
    auto scripted = Make("camp", "not_build");
    scripted->SetBuilt();
    EXPECT_FALSE(scripted->IsCampStanding());

    // An obstacle frees the way point it blocked once it stands.
    CWayPoint blocked(100, 200, 1, nullptr);
    blocked.blocked = true;
    auto fence = Make("fence", "not_build");
    fence->LevelLinks().SetBlockedWayPoint(&blocked);
    Update(*fence, worker());
    EXPECT_TRUE(blocked.blocked);
    WorkUntilEnd(*fence);
    EXPECT_FALSE(blocked.blocked);
}

// Use points from the layout's path objects: the search radius by their number, blocked way
// points only taken for a single path object, the building position without any.
TEST_F(BuildingTest, WayPointBindingFromPathObjects) {
    CWayPoint near(110, 200, 1, nullptr), blocked(300, 200, 2, nullptr), far(100, 400, 3, nullptr);
    blocked.blocked = true;
    level.routes.mainWayPoints = {&near, &blocked, &far};
    struct Case {
        const char* type;
        const char* state;
        std::vector<CVector2> centres;
        std::vector<CWayPoint*> used;
        std::vector<CVector2> workPoints;
        float radius;
    };
    const Case cases[] = {
        {"storehouse", "stay", {}, {&near}, {{100, 200}}, 150},
        {"storehouse", "stay", {{300, 190}}, {&blocked}, {{300, 190}}, 150},
        {"storehouse", "stay", {{300, 190}, {105, 205}}, {&near}, {{105, 205}}, 25},
        {"bridge", "not_build", {{100, 230}, {100, 390}}, {&near, &far}, {{100, 230}, {100, 390}}, 250},
        {"storehouse", "stay", {{100, 230}, {100, 390}}, {&far}, {{100, 390}}, 25},
    };
    for (const Case& c : cases) {
        level.routes.nearest.clear();
        layouts.pathCentres = c.centres;
        auto building = Make(c.type, c.state);
        const std::string what = std::string(c.type) + " with " + std::to_string(c.centres.size());
        EXPECT_EQ(building->useWayPoints, c.used) << what;
        EXPECT_EQ(building->workPoints, c.workPoints) << what;
        ASSERT_FALSE(level.routes.nearest.empty()) << what;
        EXPECT_EQ(level.routes.nearest.front().radius, c.radius) << what;
        EXPECT_TRUE(layouts.pathCentres.empty()) << what;
    }
}

// The set-up's refresh after obstacles blocked their way points: a place whose one use way
// point is blocked shows its place layout again; every building binds again on the path
// points of its layout, leaving blocked way points out where it has a choice.
TEST_F(BuildingTest, ThePlaceRefreshBindsAgainOnTheLayoutsPathPoints) {
    CWayPoint a(110, 200, 1, nullptr), b(160, 200, 2, nullptr);
    level.routes.mainWayPoints = {&a, &b};
    struct Case {
        const char* state;
        std::vector<CVector2> centres;
        bool blockA;
        int placeShowings;
        std::vector<CWayPoint*> used;
        std::vector<CVector2> workPoints;
    };
    const Case cases[] = {
        {"not_build", {{112, 205}}, true, 2, {&a}, {{112, 205}}},
        {"not_build", {{112, 205}}, false, 1, {&a}, {{112, 205}}},
        {"not_build", {{112, 205}, {158, 205}}, true, 1, {&b}, {{158, 205}}},
        {"stay", {{112, 205}}, true, 0, {&a}, {{112, 205}}},
    };
    for (const Case& c : cases) {
        a.blocked = false;
        layouts.shown.clear();
        layouts.pathCentres.clear();
        layouts.folderPaths = {{"building_place", c.centres}, {"stay", c.centres}};
        auto building = Make("storehouse", c.state);
        a.blocked = c.blockA;
        building->RefreshPlaceLayout();
        const std::string what = std::string(c.state) + " with " + std::to_string(c.centres.size()) +
                                 (c.blockA ? ", blocked" : "");
        EXPECT_EQ(std::count(layouts.shown.begin(), layouts.shown.end(), "building_place"), c.placeShowings)
            << what;
        EXPECT_EQ(building->useWayPoints, c.used) << what;
        EXPECT_EQ(building->workPoints, c.workPoints) << what;
    }
}

TEST_F(BuildingTest, LevelObjectsAppearAndVanishWithTheWork) {
    auto place = Make("storehouse", "not_build");
    Ruba::CDrawableObject appears("", &board), vanishes("", &board), built("", &board);
    appears.SetAlpha(0);
    place->LevelLinks().AddObjectToEnable(&appears, true);
    place->LevelLinks().AddObjectToEnable(&built, false);
    place->LevelLinks().AddObjectToDisableOnStart(&vanishes);
    built.SetAlpha(0);
    Update(*place, worker());
    EXPECT_FLOAT_EQ(appears.GetAlpha(), 255.0f);
    EXPECT_FALSE(vanishes.IsAlive());
    EXPECT_FLOAT_EQ(built.GetAlpha(), 0.0f);
    WorkUntilEnd(*place);
    EXPECT_FLOAT_EQ(built.GetAlpha(), 255.0f);
}

TEST_F(BuildingTest, AFrightenedReleaseFrightensTheLastWorkerOfAnIdleBuilding) {
    auto place = Make("storehouse", "not_build");
    Update(*place, worker());
    place->RequestRelease(false);
    EXPECT_EQ(worker()->Orders().GetState(), CPersonState::kIdle);
    place->RequestRelease(true);
    EXPECT_EQ(worker()->Orders().GetState(), CPersonState::kFright);
    // A worker that is no longer idle (this one takes fright) is forgotten at the next frame
    // update: once idle again, a fright at the building leaves it be.
    place->UpdateFrame();
    worker()->StandStill(true);
    place->RequestRelease(true);
    EXPECT_EQ(worker()->Orders().GetState(), CPersonState::kIdle);
}

TEST_F(BuildingTest, TargetTimeFromTheSettingOrTheLayout) {
    layouts.animationLength = 4.0f;
    auto store = Make("storehouse", "not_build");
    // Its build_time of 1 s: a tenth of the way after 10 updates.
    for (int i = 0; i < 10; ++i)
        Update(*store, worker());
    EXPECT_NEAR(static_cast<CInteractionObj&>(*store).GetProgress(), 0.1f, 1e-5f);
    // The layout's animation is sped up to fit the setting.
    ASSERT_FALSE(layouts.speedFactors.empty());
    EXPECT_FLOAT_EQ(layouts.speedFactors.back(), 4.0f);
    // No time setting: the layout's animation length, at its own speed.
    layouts.speedFactors.clear();
    auto unknown = Make("hut_without_settings", "not_build");
    for (int i = 0; i < 10; ++i)
        Update(*unknown, worker());
    EXPECT_NEAR(static_cast<CInteractionObj&>(*unknown).GetProgress(), 0.025f, 1e-5f);
    for (float factor : layouts.speedFactors)
        EXPECT_FLOAT_EQ(factor, 1.0f);
    // A zero length makes a progress of 0, never a division by zero.
    layouts.animationLength = 0.0f;
    auto empty = Make("hut_without_settings", "not_build");
    Update(*empty, worker());
    EXPECT_EQ(static_cast<CInteractionObj&>(*empty).GetProgress(), 0.0f);
    EXPECT_EQ(Update(*empty, worker()), true);
    EXPECT_EQ(empty->GetState(), kBuildingStay);
}

TEST_F(BuildingTest, BreakDownAndDelayedBreakDown) {
    auto store = Make("storehouse", "stay");
    store->BreakDown(0.0f, false);
    EXPECT_EQ(store->GetState(), kBuildingBroken);
    EXPECT_EQ(layouts.shown.back(), "broken");
    EXPECT_EQ(layouts.crossFaded, std::vector<std::string>{"broken"});
    EXPECT_TRUE(effects.emitters.empty());

    // A delayed break-down always comes with the explosion, once the delay stepped down by
    // 0.01 s is 0 or less: 0.5 s in float takes 51 updates.
    auto other = Make("storehouse", "stay");
    other->BreakDown(0.5f, false);
    for (int i = 0; i < 50; ++i)
        other->UpdateFrame();
    EXPECT_EQ(other->GetState(), kBuildingStay);
    other->UpdateFrame();
    EXPECT_EQ(other->GetState(), kBuildingBroken);
    EXPECT_EQ(effects.emitters, std::vector<std::string>{"level_10_explsion"});

    // A bridge becomes a building place again; its explosion goes up at its level object's
    // position, the centre moved by the object's keyframe animation (40 px to the right).
    auto bridge = Make("bridge", "stay");
    const std::string sway = folder.write("data/animations/sway.anm", "2\n20\n0.0390625 0 0 1 1 1\n"
                                                                      "0.0390625 0 0 1 1 1\n"
                                                                      "0.0390625 0 0 1 1 1\n");
    levelObjects.back()->AttachAnimation(sway, true, false);
    levelObjects.back()->Update(false);
    bridge->BreakDown(0.0f, true);
    ASSERT_EQ(effects.emitterPlaces.size(), 2u);
    EXPECT_EQ(effects.emitterPlaces.back(), CVector2(140.0f, 200.0f));
    EXPECT_EQ(bridge->GetState(), kBuildingPlace);
    EXPECT_EQ(layouts.shown.back(), "building_place");
    EXPECT_EQ(bridge->GetStepPayment().GetOwed()[Resource::kGold], 10);
}

// A bridge of two stages that breaks becomes the first stage's place but keeps the stages it
// had finished: its rebuild is the last stage's work, and that stands it again.
TEST_F(BuildingTest, ABrokenBridgeKeepsItsFinishedStages) {
    gBuildingsSettings["bridge"] = gBuildingsSettings["tower"];
    level.persons.personsWorkingAt = 1;
    auto bridge = Make("bridge", "not_build");
    ASSERT_GT(WorkUntilEnd(*bridge), 0);
    ASSERT_EQ(layouts.shown.back(), "building_place_2");
    ASSERT_GT(WorkUntilEnd(*bridge), 0);
    ASSERT_EQ(bridge->GetState(), kBuildingStay);

    bridge->BreakDown(0.0f, false);
    EXPECT_EQ(bridge->GetState(), kBuildingPlace);
    EXPECT_EQ(layouts.shown.back(), "building_place");
    layouts.shown.clear();
    EXPECT_GT(WorkUntilEnd(*bridge), 0);
    EXPECT_EQ(bridge->GetState(), kBuildingStay);
    EXPECT_EQ(layouts.shown, (std::vector<std::string>{"building_process_2", "stay"}));
}

TEST_F(BuildingTest, UpgradeRaisesTheLevel) {
    auto store = Make("storehouse", "stay");
    store->OrderAction(kActionUpgrade);
    EXPECT_EQ(static_cast<CInteractionObj&>(*store).GetInteractionName(), "build_store");
    Update(*store, worker());
    EXPECT_EQ(store->GetState(), kBuildingUpgrade);
    EXPECT_EQ(layouts.shown.back(), "upgrade_process");
    EXPECT_GT(WorkUntilEnd(*store), 0);
    EXPECT_EQ(store->GetState(), kBuildingStay);
    EXPECT_EQ(store->GetLevel(), 2);
    EXPECT_EQ(store->pendingAction, kActionNone);
    EXPECT_EQ(layouts.shown.back(), "stay_level_2");
    EXPECT_EQ(layouts.crossFaded, std::vector<std::string>{"upgrade_process"});
    EXPECT_EQ(static_cast<CInteractionObj&>(*store).GetInteractionName(), "work_store");
}

// The price of a long construction: 10 gold over 20 s.
class LongConstructionTest : public BuildingTest {
protected:
    LongConstructionTest() { level.resources.stock[Resource::kGold] = 100; }
};

TEST_F(LongConstructionTest, OneWorkerPaysOneGoldEveryTwoSecondsAndShowsThemInFives) {
    level.persons.personsWorkingAt = 1;
    auto bridge = Make("bridge", "not_build");
    // The first update starts the construction and already counts 0.01 s of it. Each step adds
    // 0.01 x 10 / 20 to the float sum of the gold due, which first reaches 1 at the 201st
    // step, then every 200 steps.
    Update(*bridge, worker());
    for (int i = 0; i < 199; ++i)
        Update(*bridge, worker());
    EXPECT_EQ(TotalPaid(0), 0);
    Update(*bridge, worker());
    EXPECT_EQ(TotalPaid(0), 1);
    for (int i = 0; i < 799; ++i)
        Update(*bridge, worker());
    EXPECT_EQ(TotalPaid(0), 4);
    Update(*bridge, worker());
    EXPECT_EQ(TotalPaid(0), 5);
    int shown = 0;
    for (const auto& payment : level.resources.payments)
        if (payment.showOnly)
            shown += payment.amount.Gold();
    EXPECT_EQ(shown, 5);
    EXPECT_GT(WorkUntilEnd(*bridge), 0);
    EXPECT_EQ(TotalPaid(0), 10);
    EXPECT_EQ(level.resources.stock[Resource::kGold], 90);
}

TEST_F(LongConstructionTest, TotalPaidIsThePriceUnderEveryCondition) {
    struct Case {
        const char* what;
        int workers;
        float workSpeed;
        float animationLength;
        const char* words;
    };
    const Case cases[] = {
        {"one worker", 1, 1.0f, 10.0f, ""},
        {"two workers", 2, 1.0f, 10.0f, ""},
        {"very fast work", 3, 5000.0f, 10.0f, ""},
        {"cost above stock per step", 2, 1.0f, 10.0f, "build_cost 90 0 0 0"},
    };
    for (const Case& c : cases) {
        level.resources = testsupport::FakeLevelResources();
        level.resources.stock[Resource::kGold] = 100;
        level.persons.personsWorkingAt = c.workers;
        level.status.workSpeedFactor = c.workSpeed;
        layouts.animationLength = c.animationLength;
        auto bridge = Make("bridge", "not_build", c.words);
        const int price = bridge->GetSettings().buildCost[Resource::kGold];
        int updates = WorkUntilEnd(*bridge, 100000);
        EXPECT_GT(updates, 0) << c.what;
        EXPECT_EQ(TotalPaid(0), price) << c.what;
        EXPECT_EQ(level.resources.stock[Resource::kGold], 100 - price) << c.what;
        EXPECT_EQ(bridge->GetStepPayment().GetOwed()[Resource::kGold], 0) << c.what;
        EXPECT_EQ(bridge->GetStepPayment().GetPaid()[Resource::kGold], price) << c.what;
    }
}

TEST_F(LongConstructionTest, APriceFarAboveTheWorkTimeIsTakenInOnePaymentPerUpdate) {
    // The largest price a file may give, over 20 s: 500 gold come due in every update.
    level.resources.stock[Resource::kGold] = 1000000;
    level.persons.personsWorkingAt = 1;
    auto bridge = Make("bridge", "not_build", "build_cost 1000000 0 0 0");
    const int updates = WorkUntilEnd(*bridge, 5000);
    ASSERT_GT(updates, 0);
    EXPECT_EQ(TotalPaid(0), 1000000);
    EXPECT_EQ(level.resources.stock[Resource::kGold], 0);
    size_t taken = 0;
    for (const auto& payment : level.resources.payments)
        taken += payment.showOnly ? 0 : 1;
    EXPECT_LE(taken, static_cast<size_t>(updates) + 1);
}

TEST_F(LongConstructionTest, ZeroBuildTimePaysTheWholePriceAtTheEnd) {
    gBuildingsSettings["bridge"].buildTime = 0.0f;
    layouts.animationLength = 0.0f;
    level.persons.personsWorkingAt = 1;
    auto bridge = Make("bridge", "not_build");
    EXPECT_EQ(WorkUntilEnd(*bridge, 10), 2);
    EXPECT_EQ(TotalPaid(0), 10);
    for (const auto& payment : level.resources.payments)
        EXPECT_GE(payment.amount.Gold(), 0);
}

TEST_F(LongConstructionTest, TwoWorkersBuildTwiceAsFastAndPayTheSame) {
    level.persons.personsWorkingAt = 1;
    auto one = Make("bridge", "not_build");
    const int oneUpdates = WorkUntilEnd(*one);
    level.resources = testsupport::FakeLevelResources();
    level.resources.stock[Resource::kGold] = 100;
    level.persons.personsWorkingAt = 2;
    auto two = Make("bridge", "not_build");
    const int twoUpdates = WorkUntilEnd(*two);
    // 20 s of work: steps of 0.01 (0.02 for two) in float pass 20 in the 2000th (1000th) step,
    // and the end shows in the update after.
    EXPECT_EQ(oneUpdates, 2001);
    EXPECT_EQ(twoUpdates, 1001);
    EXPECT_EQ(TotalPaid(0), 10);
}

TEST_F(LongConstructionTest, WaitsPausedWithoutStockAndGoesOnWhenTheStockComes) {
    level.resources.stock[Resource::kGold] = 3;
    level.persons.personsWorkingAt = 1;
    level.persons.workingPersons = {worker()};
    auto bridge = Make("bridge", "not_build");
    // Three units paid, it stops at the update that finds the stock empty.
    for (int i = 0; i < 1000 && !layouts.paused; ++i)
        Update(*bridge, worker());
    ASSERT_TRUE(layouts.paused);
    EXPECT_EQ(TotalPaid(0), 3);
    EXPECT_EQ(level.resources.stock[Resource::kGold], 0);
    EXPECT_TRUE(static_cast<CInteractionObj&>(*bridge).IsBlocked());
    const float stalled = bridge->GetRawProgress();
    // Each waiting step adds 0.01 s to the complaint timer; it complains in the step where the
    // float sum passes 10 s, the 1000th, standing at work before and after.
    int complainedAt = 0;
    for (int waited = 1; waited <= 1100; ++waited) {
        Update(*bridge, worker());
        if (!complainedAt && worker()->Look().GetAnimationName() == "attention")
            complainedAt = waited;
    }
    EXPECT_EQ(bridge->GetRawProgress(), stalled);
    EXPECT_EQ(complainedAt, 1000);
    EXPECT_TRUE(worker()->Look().IsStayingAtWork());

    level.resources.stock[Resource::kGold] = 50;
    EXPECT_GT(WorkUntilEnd(*bridge), 0);
    EXPECT_EQ(TotalPaid(0), 10);
    EXPECT_EQ(level.resources.stock[Resource::kGold], 43);
}

TEST_F(LongConstructionTest, ReleaseWithOneWorkerPausesTheConstruction) {
    level.persons.personsWorkingAt = 1;
    auto bridge = Make("bridge", "not_build");
    Update(*bridge, worker());
    bridge->RequestRelease(false);
    EXPECT_TRUE(Update(*bridge, worker()));
    EXPECT_TRUE(layouts.paused);
    EXPECT_EQ(bridge->GetState(), kBuildingConstruction);
    // The next worker's step resumes it while the stock allows.
    EXPECT_FALSE(Update(*bridge, worker()));
    EXPECT_FALSE(layouts.paused);
}

} // namespace
} // namespace buildingtest
