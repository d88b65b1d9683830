#include <gtest/gtest.h>

#include "PersonFixture.h"

#include <algorithm>
#include <utility>

#include "game/foundation/profiles/CUserProfile.h"
#include "game/world/persons/CPerson.h"
#include "support/PersonAccess.h"

namespace persontest {
namespace {

// The four-node line of the walking tests, with a settings file that makes the hero's
// looped actions short.
class PersonWorkTest : public PersonTest {
public:
    PersonWorkTest() : profile(u"Ann", nullptr) {
        Settings("<g><person_settings><worker walk_speed='2'/><wolf interaction_wth_hero_time='0.05'/>"
                 "<bear interaction_wth_hero_time='0.05'/><robber "
                 "interaction_wth_hero_time='0.05'/></person_settings>"
                 "<interaction_actions><worker>"
                 "<a frame='1' anim_name='chop_tree' action_name='play_sound' action_param='sounds/chop'/>"
                 "</worker></interaction_actions></g>");
        app.activeProfile = &profile;
        a = Node(0, 0, 1);
        b = Node(64, 0, 2);
        c = Node(128, 0, 3);
        d = Node(256, 0, 4);
        Link(a, b);
        Link(b, c);
        Link(c, d);
    }
    template <typename Calls> static int Count(const Calls& calls, const std::string& name) {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const auto& call) { return call.name == name; }));
    }
    CUserProfile profile;
    CWayPoint* a = nullptr;
    CWayPoint* b = nullptr;
    CWayPoint* c = nullptr;
    CWayPoint* d = nullptr;
};

TEST_F(PersonWorkTest, AWorkerWorksFrameByFrameUntilTheObjectEndsTheWork) {
    Frames("images/persons/worker/interaction/chop_tree/right/interaction_", 4);
    TestTarget tree(300, 0, "pine_tree");
    tree.workPoints = {CVector2(256, 0)};
    tree.workSteps = 30;
    auto worker = Make("worker");
    worker->StartWorkAt(&tree);
    EXPECT_EQ(worker->Orders().GetState(), CPersonState::kWork);
    EXPECT_EQ(worker->GetPosition(), CVector2(256, 0));
    EXPECT_EQ(worker->Look().GetAnimationName(), "chop_tree");
    EXPECT_EQ(UpdateWhile(*worker, CPersonState::kWork), 30);
    EXPECT_EQ(worker->Orders().GetState(), CPersonState::kIdle);
    EXPECT_EQ(worker->GetTarget(), nullptr);
    EXPECT_EQ(Count(level.orders.calls, "UpdateWorkerButtons"), 1);
    // 30 updates at 15 frames a second enter frame 1 once, and its sound plays once.
    EXPECT_EQ(app.sounds.size(), 1u);
    // A worker that stops looks around for wolves and robbers.
    EXPECT_FALSE(level.persons.searches.empty());
}

TEST_F(PersonWorkTest, TwoCoWorkersStartTogetherAndAHiddenWorkerFiresNoEvents) {
    TestTarget sawmill(256, 0, "sawmill");
    sawmill.interactionName = "chop_tree";
    sawmill.workersForState = 2;
    sawmill.workSteps = 39;
    sawmill.showsWorker = false;
    auto first = Make("worker");
    auto second = Make("worker");
    first->PlaceAt(0, 0);
    second->PlaceAt(64, 0);
    first->WalkAlongPath({a, b, c, d}, &sawmill, 256, 0);
    second->WalkAlongPath({b, c, d}, &sawmill, 256, 0);
    // The first arrives alone and waits; the second arrives to one waiting and both work.
    level.persons.personsWorkingAt = 0;
    EXPECT_EQ(UpdateWhile(*first, CPersonState::kWalkToTarget), 128);
    EXPECT_EQ(first->Orders().GetState(), CPersonState::kWaitForWorkers);
    level.persons.personsWorkingAt = 1;
    UpdateWhile(*second, CPersonState::kWalkToTarget);
    EXPECT_EQ(second->Orders().GetState(), CPersonState::kWork);
    level.persons.personsWorkingAt = 2;
    first->Update(nullptr);
    EXPECT_EQ(first->Orders().GetState(), CPersonState::kWork);
    // Both work steps count towards the object's work; it ends for the one whose step ends it.
    for (int i = 0; i < 19; ++i) {
        first->Update(nullptr);
        second->Update(nullptr);
    }
    first->Update(nullptr);
    EXPECT_EQ(first->Orders().GetState(), CPersonState::kIdle);
    EXPECT_EQ(second->Orders().GetState(), CPersonState::kWork);
    EXPECT_TRUE(app.sounds.empty());
}

TEST_F(PersonWorkTest, AWalkingWorkerNearAWolfGivesUpItsTargetAndTheWolfIsStartled) {
    TestTarget tree(256, 0, "pine_tree");
    tree.pendingAction = 3;
    auto wolf = Make("wolf");
    wolf->PlaceAt(100, 40);
    auto worker = Make("worker");
    worker->PlaceAt(0, 0);
    worker->WalkAlongPath({a, b, c, d}, &tree, 256, 0);
    worker->Update(nullptr);
    EXPECT_EQ(worker->Orders().GetState(), CPersonState::kWalkToTarget);
    level.persons.nearestWolf = wolf.get();
    worker->Update(nullptr);
    EXPECT_EQ(worker->Orders().GetState(), CPersonState::kFright);
    EXPECT_TRUE(worker->Orders().IsFrightened());
    EXPECT_EQ(worker->GetTarget(), nullptr);
    EXPECT_EQ(worker->Look().GetAnimationName(), "fright");
    EXPECT_EQ(testsupport::PersonAccess::Current(*worker),
              &testsupport::PersonAccess::Frames(*worker, "frightRight")); // it keeps facing its way
    EXPECT_EQ(tree.calls, (std::vector<std::string>{"RemoveVisitorOfKind worker", "RefundAction 3"}));
    EXPECT_EQ(Count(level.persons.calls, "StopPersonsHeadingTo"), 1);
    EXPECT_EQ(Count(level.orders.calls, "RemoveFromOrderQueue"), 1);
    EXPECT_EQ(wolf->Orders().GetState(), CPersonState::kFright);
    EXPECT_EQ(wolf->Look().GetAnimationName(), "wolf_feared");
    // The wolf tutorial opens while the profile has not met a wolf, its arrow over the wolf.
    EXPECT_EQ(Count(level.dialogs.calls, "StartDialogPointingAt"), 1);
    ASSERT_EQ(level.dialogs.arrowPoints.size(), 1u);
    EXPECT_EQ(level.dialogs.arrowPoints[0],
              std::make_pair(wolf->GetPosition().x, wolf->GetPosition().y - 80.0f));
    EXPECT_EQ(level.persons.searches.back().radiusSquared, gWolfRadiusForWorker * gWolfRadiusForWorker);
}

TEST_F(PersonWorkTest, ARobberRaidsAWorkplaceAndFrightensItsWorker) {
    TestTarget mine(256, 0, "gold_mine");
    mine.useWayPoints = {d};
    mine.workPoints = {CVector2(256, 0)};
    auto robber = Make("robber");
    robber->PlaceAt(0, 0);
    testsupport::PersonAccess::IdleTimer(*robber) = 0.0f;
    // At home with another robber out: it rests.
    testsupport::FakeLevelPersons& persons = level.persons;
    auto other = Make("robber");
    persons.activeRobber = other.get();
    // Its idle timer, a float sum of 0.01 s steps, reaches stay_time 1.5 s at the 151st update.
    UpdateWhile(*robber, CPersonState::kIdle, 151);
    EXPECT_EQ(robber->Orders().GetIdleTimer(), -gRobberCoolDownTime);
    // Without a target it idles on; with one it walks there (the queries widen step by step).
    persons.activeRobber = nullptr;
    testsupport::PersonAccess::IdleTimer(*robber) = 1.5f;
    robber->Update(nullptr);
    ASSERT_EQ(level.routes.robberTargetQueries.size(), 4u);
    EXPECT_TRUE(level.routes.robberTargetQueries[0].robberTest);
    EXPECT_EQ(level.routes.robberTargetQueries[3].minimumRouteLength, 0.0f);
    EXPECT_EQ(robber->Orders().GetIdleTimer(), 0.0f);
    level.routes.robberTarget = &mine;
    testsupport::PersonAccess::IdleTimer(*robber) = 1.5f;
    robber->Update(nullptr);
    EXPECT_EQ(robber->Orders().GetState(), CPersonState::kWalkToTarget);
    EXPECT_FALSE(robber->Hostile().IsAtHome());
    EXPECT_EQ(robber->Hostile().GetLastRaidTarget(), &mine);
    EXPECT_TRUE(robber->IsRobberOnScreen(false));
    // It arrives within robber_radius_for_end_walk and plays robber_feared, then the worker
    // is released.
    UpdateWhile(*robber, CPersonState::kWalkToTarget);
    EXPECT_NEAR(robber->GetPosition().x, 256.0f - gRobberRadiusForEndWalk, 1.0f);
    EXPECT_EQ(robber->Orders().GetState(), CPersonState::kRobbing);
    robber->Update(nullptr);
    EXPECT_EQ(robber->Orders().GetState(), CPersonState::kIdle);
    EXPECT_EQ(mine.calls.back(), "RequestRelease 1");
    EXPECT_EQ(mine.frightSource, robber->GetPosition());
}

TEST_F(PersonWorkTest, ARobberIsOnScreenOnlyInsideTheMargins) {
    auto robber = Make("robber");
    testsupport::PersonAccess::HomeFlag(*robber) = false;
    struct Case {
        CVector2 at;
        bool onScreen;
    };
    const Case cases[] = {{{10, 0}, true},    {{9.9f, 5}, false},  {{1013, 767}, true},
                          {{1014, 5}, false}, {{500, 768}, false}, {{500, -1}, false}};
    for (const Case& k : cases) {
        testsupport::PersonAccess::Position(*robber) = k.at;
        EXPECT_EQ(robber->IsRobberOnScreen(true), k.onScreen) << k.at.x << "," << k.at.y;
    }
    testsupport::PersonAccess::HomeFlag(*robber) = true;
    EXPECT_FALSE(robber->IsRobberOnScreen(false));
}

} // namespace
} // namespace persontest
