/*
 * Puts one person at a time on a small way-point graph and steps it update by update until it
 * walks, works, waits, hides, flees or is removed. Each test makes a person, starts it with an
 * order such as WalkToWayPoint, WalkAlongPath or WaitAt, or writes a private field through
 * PersonAccess, and then calls Update a counted number of times. The results are read from the
 * person's state, position and animation, and from the calls that the level double and the test
 * targets recorded. The level double is shared by all persons of a test, so its settings must be
 * in place before the update that reads them.
 */
#include <gtest/gtest.h>

#include "PersonFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/world/persons/CPerson.h"
#include "support/PersonAccess.h"

namespace persontest {
namespace {

// A line of four way points, 256 pixels long: a(0,0) - b(64,0) - c(128,0) - d(256,0).
class PersonWalkTest : public PersonTest {
public:
    // The base constructor has already reset the settings, so what is loaded here stays for the
    // whole test. The short stay times keep the idle waits to a few updates: at 0.01 s an update,
    // 0.1 s passes in about ten.
    PersonWalkTest() {
        Settings("<g><person_settings><worker walk_speed='2' stay_time='0.5'/><sheriff stay_time='0.1'/>"
                 "<wolf stay_time='0.1'/></person_settings></g>");
        // The ids matter as well as the places: the wolf in StateTransitions is made with the
        // linked id 4, which is d.
        a = Node(0, 0, 1);
        b = Node(64, 0, 2);
        c = Node(128, 0, 3);
        d = Node(256, 0, 4);
        // Each link goes both ways, so the same line can be walked back from d to a.
        Link(a, b);
        Link(b, c);
        Link(c, d);
    }
    // True when at least one call of that name was recorded since the list was last cleared;
    // neither the number nor the order of the calls is looked at.
    bool OrdersGot(const std::string& name) const {
        return std::any_of(level.orders.calls.begin(), level.orders.calls.end(),
                           [&](const auto& call) { return call.name == name; });
    }
    bool ScriptsGot(const std::string& name) const {
        return std::any_of(level.scripts.calls.begin(), level.scripts.calls.end(),
                           [&](const auto& call) { return call.name == name; });
    }

    CWayPoint* a = nullptr;
    CWayPoint* b = nullptr;
    CWayPoint* c = nullptr;
    CWayPoint* d = nullptr;
};

TEST_F(PersonWalkTest, WalksTheGraphToAWayPointAndArrivesAtTheExpectedUpdate) {
    auto worker = Make("worker");
    worker->PlaceAt(0, 0);
    worker->WalkToWayPoint(d, 0, 0);
    ASSERT_EQ(worker->Orders().GetState(), CPersonState::kWalkToWayPoint);
    // The length is the sum of the segments, 64 + 64 + 128. At two pixels an update the progress
    // grows by 2/256, which a float holds exactly, so the arrival falls on update 128 without
    // rounding.
    EXPECT_EQ(worker->Motion().GetWalkPath()->GetTotalLength(), 256.0f);
    // Two pixels an update: half way after 64 updates, facing right.
    for (int i = 0; i < 64; ++i)
        worker->Update(nullptr);
    EXPECT_NEAR(worker->GetPosition().x, 128.0f, 0.5f);
    EXPECT_EQ(worker->Motion().GetDirection(), kDirRight);
    // Compares addresses: the person must be playing its own walkRight set, not a set that merely
    // has equal frames.
    EXPECT_EQ(testsupport::PersonAccess::Current(*worker),
              &testsupport::PersonAccess::Frames(*worker, "walkRight"));
    // The other half of the 128 updates. UpdateWhile counts the update that changes the state, so
    // the arrival itself is the 64th.
    EXPECT_EQ(UpdateWhile(*worker, CPersonState::kWalkToWayPoint), 64);
    EXPECT_EQ(worker->Orders().GetState(), CPersonState::kIdle);
    EXPECT_EQ(worker->GetPosition(), CVector2(256, 0));
    EXPECT_EQ(worker->Look().GetAnimationName(), "stay");
    EXPECT_TRUE(OrdersGot("UpdateWorkerButtons"));

    // Walking back faces left: the right frames mirrored.
    worker->WalkToWayPoint(a, 0, 0);
    worker->Update(nullptr);
    EXPECT_EQ(worker->Motion().GetDirection(), kDirLeft);
    EXPECT_EQ(worker->Look().GetMirror(), -1);
}

TEST_F(PersonWalkTest, LaddersAreClimbedAtAFifthOfTheSpeed) {
    // A segment whose both ends are ladder way points is climbed: c to d, 128 pixels, which
    // takes five times its 64 updates.
    c->walkAnimation = "ladder";
    // Only c to d has a ladder point at both ends; b to c has one at its far end alone and is
    // walked at full speed. That gives 128 / 2 = 64 quick updates and 5 x 64 = 320 slow ones.
    d->walkAnimation = "ladder";
    auto climber = Make("worker");
    climber->PlaceAt(0, 0);
    climber->WalkToWayPoint(d, 0, 0);
    bool climbed = false;
    int updates = 0;
    // Stepped by hand instead of with UpdateWhile, because the ladder flag has to be looked at
    // after each update. The limit of 1000 ends the loop if the climber never arrives.
    while (climber->Orders().GetState() == CPersonState::kWalkToWayPoint && updates < 1000) {
        climber->Update(nullptr);
        climbed = climbed || climber->Motion().IsOnLadder();
        ++updates;
    }
    EXPECT_TRUE(climbed);
    // The fifth of a step (2/256) is not exact in float: 320 of them leave the progress a
    // crumb short of the end, and the arrival takes one update more.
    EXPECT_EQ(updates, 64 + 5 * 64 + 1);
    // Arriving changes no flag: the climber stands at the top of the ladder still on it, and
    // leaves it only when he steps onto a point off the ladder on the way down.
    EXPECT_TRUE(climber->Motion().IsOnLadder());
    climber->WalkToWayPoint(a, 0, 0);
    climber->Update(nullptr);
    EXPECT_TRUE(climber->Motion().IsOnLadder());
    // Starts at 1 to count the update just made above.
    int down = 1;
    while (climber->Orders().GetState() == CPersonState::kWalkToWayPoint && down < 1000) {
        climber->Update(nullptr);
        ++down;
    }
    // Down, the float sum passes the ladder's foot by a crumb, but the walk's pixel point there
    // still lies on the ladder: one more slow step, and then the one update more at the end.
    EXPECT_EQ(down, 64 + 5 * 64 + 2);
    EXPECT_FALSE(climber->Motion().IsOnLadder());
}

// The walk is the same in each case, 256 pixels in 128 updates; what differs is what the target
// and the level answer at the moment of arrival.
TEST_F(PersonWalkTest, ArrivalAtATargetWorksWaitsOrGoesInside) {
    struct Case {
        const char* what;
        int workersForState;
        // Goes into the level double as the number of persons working at the target. On arrival
        // the walker is not yet part of it: with two workers needed, 0 makes it wait and 1 lets it
        // start.
        int othersWorking;
        bool longConstruction;
        bool heroRefuses;
        bool camp;
        CPersonState expected;
    };
    const Case cases[] = {
        {"alone at a one-worker object", 1, 0, false, false, false, CPersonState::kWork},
        {"alone at a two-worker object", 2, 0, false, false, false, CPersonState::kWaitForWorkers},
        {"second at a two-worker object", 2, 1, false, false, false, CPersonState::kWork},
        {"long construction", 3, 0, true, false, false, CPersonState::kWork},
        {"hero's target refuses the order", 1, 0, false, true, false, CPersonState::kWaitForWorkers},
        {"standing camp", 1, 0, false, false, true, CPersonState::kInside},
    };
    for (const Case& k : cases) {
        // A new target for each case, so its list of calls starts empty. It is declared before the
        // worker and therefore outlives it, which the worker's pointer to it needs.
        TestTarget target(256, 0, "pine_tree");
        target.workersForState = k.workersForState;
        target.longConstruction = k.longConstruction;
        target.servedByMainHero = k.heroRefuses;
        target.acceptsOrder = !k.heroRefuses;
        target.campStanding = k.camp;
        level.persons.personsWorkingAt = k.othersWorking;
        auto worker = Make("worker");
        worker->PlaceAt(0, 0);
        worker->WalkAlongPath({a, b, c, d}, &target, 256, 0);
        EXPECT_EQ(UpdateWhile(*worker, CPersonState::kWalkToTarget), 128) << k.what;
        EXPECT_EQ(worker->Orders().GetState(), k.expected) << k.what;
        EXPECT_EQ(worker->GetPosition(), CVector2(256, 0)) << k.what;
        EXPECT_EQ(target.calls.front(), "ShowTutorialHint") << k.what;
        // Going inside turns the target into the shelter: the target pointer is dropped, the camp
        // counts the worker among its expected persons, and after that it stops counting it as a
        // visitor on the way. A worker inside is free for new orders.
        if (k.camp) {
            EXPECT_EQ(worker->GetTarget(), nullptr);
            EXPECT_EQ(worker->Orders().GetShelter(), &target);
            EXPECT_EQ(target.calls, (std::vector<std::string>{"ShowTutorialHint", "AddExpectedPerson worker",
                                                              "RemoveVisitorOfKind worker"}));
            EXPECT_FALSE(worker->IsBusy(true));
        } else {
            EXPECT_EQ(worker->GetTarget(), &target) << k.what;
            // Waiting for co-workers counts as being at work, just as working does.
            EXPECT_TRUE(worker->IsAtWork()) << k.what;
        }
        // The work animation carries the name the target gives as its interaction, "chop_tree"
        // unless a test changes it.
        if (k.expected == CPersonState::kWork) {
            EXPECT_EQ(worker->Look().GetAnimationName(), "chop_tree") << k.what;
        }
    }
}

TEST_F(PersonWalkTest, AWaitingWorkerStartsWhenItsCoWorkerArrives) {
    TestTarget target(256, 0, "sawmill");
    target.workersForState = 2;
    auto worker = Make("worker");
    worker->PlaceAt(256, 0);
    // An empty route that ends where the worker stands, so the next update is the arrival.
    worker->WalkAlongPath({}, &target, 256, 0);
    worker->Update(nullptr);
    ASSERT_EQ(worker->Orders().GetState(), CPersonState::kWaitForWorkers);
    // While waiting, the worker is itself part of the count, unlike at its arrival: 1 of the 2
    // needed keeps it waiting, and 2 starts the work.
    level.persons.personsWorkingAt = 1; // only this one
    worker->Update(nullptr);
    EXPECT_EQ(worker->Orders().GetState(), CPersonState::kWaitForWorkers);
    level.persons.personsWorkingAt = 2; // the co-worker has arrived
    worker->Update(nullptr);
    EXPECT_EQ(worker->Orders().GetState(), CPersonState::kWork);
}

TEST_F(PersonWalkTest, WalksWithNothingToCoverEndAtTheNextUpdate) {
    struct Case {
        const char* what;
        CVector2 end;
        std::vector<CWayPoint*> route;
    };
    // In the level's list but linked to nothing. Three times in one route, it makes segments of
    // length zero.
    CWayPoint* here = Node(10, 10, 20);
    // A step is two pixels, so an end half a pixel away is passed by the first one. The last two
    // routes go through points away from the person, yet with start and end in one place the walk
    // must still be over in one update.
    const std::vector<Case> cases = {
        {"no route, end at the person", {10, 10}, {}},
        {"end closer than one step", {10.5f, 10}, {}},
        {"route of one way point", {10, 10}, {a}},
        {"zero-length segments", {10, 10}, {a, here, here, here, d}},
    };
    for (const Case& k : cases) {
        TestTarget target(k.end.x, k.end.y, "pine_tree");
        auto worker = Make("worker");
        worker->PlaceAt(10, 10);
        worker->WalkAlongPath(k.route, &target, k.end.x, k.end.y);
        // The progress step is a fraction of the path's length, so a path of length zero must not
        // turn it into infinity or NaN, which would spoil the position.
        EXPECT_TRUE(std::isfinite(worker->Motion().GetProgressStep())) << k.what;
        EXPECT_EQ(UpdateWhile(*worker, CPersonState::kWalkToTarget), 1) << k.what;
        // Arriving puts the person exactly on the end point, also when the last step would have
        // overshot it.
        EXPECT_EQ(worker->GetPosition(), k.end) << k.what;
    }
}

TEST_F(PersonWalkTest, NoRouteLeavesThePersonIdle) {
    // Without a link there is no way to reach it from a.
    CWayPoint* island = Node(600, 0, 9);
    auto worker = Make("worker");
    worker->PlaceAt(0, 0);
    // The cast gives both entries of the list one type; a plain nullptr beside a CWayPoint pointer
    // would not compile here.
    for (CWayPoint* goal : {island, static_cast<CWayPoint*>(nullptr)}) {
        worker->WalkToWayPoint(goal, 0, 0);
        EXPECT_EQ(worker->Orders().GetState(), CPersonState::kIdle);
        EXPECT_EQ(worker->Look().GetAnimationName(), "stay");
        worker->Update(nullptr);
        EXPECT_EQ(worker->GetPosition(), CVector2(0, 0));
    }
    // Far from every way point: no start.
    worker->PlaceAt(0, 1000);
    worker->WalkToWayPoint(d, 0, 0);
    EXPECT_EQ(worker->Orders().GetState(), CPersonState::kIdle);
}

TEST_F(PersonWalkTest, RemovingAPersonLetsGoOfEverything) {
    TestTarget camp(256, 0, "camp");
    camp.campStanding = true;
    auto worker = Make("worker");
    // Puts the worker straight into the camp without a walk, so the camp records no visitor, just
    // the expected person.
    worker->WaitAt(&camp, 1.0f);
    EXPECT_EQ(worker->Orders().GetState(), CPersonState::kInside);
    worker->Remove();
    EXPECT_EQ(worker->Orders().GetShelter(), nullptr);
    EXPECT_EQ(camp.calls,
              (std::vector<std::string>{"AddExpectedPerson worker", "RemoveExpectedPerson worker"}));
    // A removed person counts as busy and cannot be reassigned, so no order picks it while the
    // object still exists. Updating it must stay possible and must not bring it back.
    EXPECT_TRUE(worker->IsBusy(true));
    EXPECT_FALSE(worker->CanBeReassigned());
    worker->Update(nullptr);
    EXPECT_TRUE(worker->Orders().IsRemoved());
}

// A table of states and events: the state after, and what the doubles saw.
TEST_F(PersonWalkTest, StateTransitions) {
    struct Case {
        const char* what;
        const char* kind;
        // Brings the person into the situation and runs the updates; what has to hold half way is
        // checked inside it. The state and the check below are looked at after it returns.
        std::function<void(CPerson&, PersonWalkTest&)> event;
        CPersonState expected;
        std::function<bool(CPerson&, PersonWalkTest&)> check;
    };
    const auto updates = [](CPerson& p, int n) {
        for (int i = 0; i < n; ++i)
            p.Update(nullptr);
    };
    const std::vector<Case> cases = {
        {"idle worker when the win shows", "worker",
         [&](CPerson& p, PersonWalkTest& t) {
             // The delay of 0.05 s runs out within the five updates of 0.01 s, and then the idle
             // worker cheers.
             t.level.win.winShown = true;
             testsupport::PersonAccess::WinDelay(p) = 0.05f;
             updates(p, 5);
         },
         CPersonState::kHappy,
         [](CPerson& p, PersonWalkTest& t) {
             return t.OrdersGot("DropSelectionOnce") && p.Orders().IsCelebrating() == false;
         }},
        {"worker inside takes the next happy walk", "worker",
         [&](CPerson& p, PersonWalkTest& t) {
             p.PlaceAt(0, 0);
             p.WaitAt(nullptr, 0);
             t.level.win.winShown = true;
             // The worker comes out to walk the path the level offers. One update uses up the win
             // delay of 0.01 s and takes the path, so the hold time is still exactly the level's
             // 0.7.
             t.level.persons.happyPaths = {t.d};
             t.level.persons.happyWalkDelay = 0.7f;
             testsupport::PersonAccess::WinDelay(p) = 0.01f;
             updates(p, 1);
         },
         CPersonState::kWalkToWayPoint,
         [](CPerson& p, PersonWalkTest&) {
             return p.Orders().IsHappyWalk() && p.Orders().GetHoldTime() == 0.7f;
         }},
        {"release while walking", "worker",
         [&](CPerson& p, PersonWalkTest& t) {
             // Static because the person may hold the pointer after this function has returned.
             static TestTarget target(256, 0, "pine_tree");
             p.PlaceAt(0, 0);
             // The route is taken as given: a and d need no link between them.
             p.WalkAlongPath({t.a, t.d}, &target, 256, 0);
             p.ReleaseTarget(&target);
         },
         CPersonState::kIdle,
         [](CPerson& p, PersonWalkTest&) { return p.Orders().GetIdleTimer() == 0.5f && !p.GetTarget(); }},
        {"release of a long construction keeps the walk", "worker",
         [&](CPerson& p, PersonWalkTest& t) {
             // Here the person keeps the target to the end of the case, so a local object would be
             // gone too early.
             static TestTarget target(256, 0, "bridge");
             target.longConstruction = true;
             p.PlaceAt(0, 0);
             p.WalkAlongPath({t.a, t.d}, &target, 256, 0);
             p.ReleaseTarget(&target);
         },
         CPersonState::kWalkToTarget, [](CPerson&, PersonWalkTest&) { return true; }},
        {"dismissed wolf fades and is removed", "wolf",
         [&](CPerson& p, PersonWalkTest&) {
             p.DismissHostile();
             // Alpha 1 stepped down by 2 x 0.01 in float reaches 0 at the 51st update.
             updates(p, 50);
             EXPECT_FALSE(p.Orders().IsRemoved());
             updates(p, 1);
         },
         CPersonState::kIdle,
         [](CPerson& p, PersonWalkTest&) {
             return p.Orders().IsRemoved() && p.Look().GetDrawAlpha() == 0.0f;
         }},
        {"caught robber vanishes and drops its loot", "robber",
         [&](CPerson& p, PersonWalkTest&) {
             // PlaceAt near c gives the robber its post, while writing the position directly moves
             // it to 40 and leaves the post alone. That is how the check can tell a return to
             // (128, 0) from staying put.
             p.PlaceAt(130, 0);
             testsupport::PersonAccess::Position(p) = CVector2(40, 0);
             testsupport::PersonAccess::State(p) = CPersonState::kVanish;
             // Checked on both sides of the boundary: after 66 updates it is still vanishing, at
             // the 67th it drops the loot and is visible at its post again. Its idle timer then
             // starts below zero, which adds the cool-down to the next wait.
             updates(p, 66);
             EXPECT_EQ(p.Orders().GetState(), CPersonState::kVanish);
             updates(p, 1);
         },
         CPersonState::kIdle,
         [](CPerson& p, PersonWalkTest& t) {
             return t.level.resources.calls == std::vector<std::string>{"DropRobberLoot"} &&
                    p.GetPosition() == CVector2(128, 0) && p.Look().GetDrawAlpha() == 1.0f &&
                    p.Orders().GetIdleTimer() <= -gRobberCoolDownTime;
         }},
        {"bear at the end of its retreat is removed", "bear",
         [&](CPerson& p, PersonWalkTest& t) {
             testsupport::PersonAccess::Position(p) = CVector2(0, 0);
             p.WalkToWayPoint(t.b, 0, 0);
             updates(p, 70);
         },
         CPersonState::kIdle, [](CPerson& p, PersonWalkTest&) { return p.Orders().IsRemoved(); }},
        {"gangster whose level has a script for him ends his part at the way point", "gangster",
         [&](CPerson& p, PersonWalkTest& t) {
             // Has to be set before the gangster arrives, because the arrival is when the level's
             // scripts are asked to take him over.
             t.level.scripts.gangsterScript = true;
             p.PlaceAt(0, 0);
             p.WalkToWayPoint(t.b, 0, 0);
             updates(p, 70);
         },
         CPersonState::kIdle,
         [](CPerson& p, PersonWalkTest& t) {
             return p.Orders().IsRemoved() && t.ScriptsGot("TakeArrivedGangster");
         }},
        {"sent sheriff goes home when idle", "sheriff",
         [&](CPerson& p, PersonWalkTest& t) {
             p.PlaceAt(250, 5);
             // A walk without a target still runs in the state kWalkToTarget and ends idle.
             // Sending the sheriff off this way clears his home flag.
             p.WalkAlongPath({}, nullptr, 10, 0);
             (void)t;
             UpdateWhile(p, CPersonState::kWalkToTarget);
             EXPECT_FALSE(p.Hostile().IsAtHome());
             EXPECT_EQ(p.Orders().GetState(), CPersonState::kIdle);
             // As with the wolf, a stay_time of 0.1 is reached at the 11th update. The home flag
             // is set when the walk back begins, not when it ends.
             updates(p, 11);
         },
         CPersonState::kWalkToWayPoint,
         [](CPerson& p, PersonWalkTest&) {
             return p.Hostile().IsAtHome() && p.Look().GetIdleSpeedFactor() == 0.55f;
         }},
        {"chased wolf returns to its post", "wolf",
         [&](CPerson& p, PersonWalkTest&) {
             p.PlaceAt(250, 0);
             // Stands for the chase that took the wolf from its post. The post is d, linked by id
             // 4 and six pixels away, so the way back begins there.
             testsupport::PersonAccess::HomeFlag(p) = false;
             updates(p, 11); // stay_time 0.1: the float sum of the steps reaches it at the 11th
         },
         CPersonState::kWalkToWayPoint,
         [](CPerson& p, PersonWalkTest& t) {
             return p.Hostile().IsAtHome() && p.Motion().GetWayList().size() == 2 &&
                    p.Motion().GetWayList()[0] == t.d;
         }},
        {"robber waits for the first click", "robber",
         [&](CPerson& p, PersonWalkTest& t) {
             // Before the level has started the idle timer must not move at all, so after 100
             // updates it is still exactly 0.
             t.level.status.started = false;
             testsupport::PersonAccess::IdleTimer(p) = 0;
             updates(p, 100);
         },
         CPersonState::kIdle, [](CPerson& p, PersonWalkTest&) { return p.Orders().GetIdleTimer() == 0.0f; }},
        {"cut-off worker rejoins and celebrates", "worker",
         [&](CPerson& p, PersonWalkTest& t) {
             p.PlaceAt(0, 0);
             // Being cut off depends on the level's answer about a route to the camp. CheckCutOff
             // sets the mark, and TryRejoin takes it off once there is a route again. The case
             // leaves the route in place, as it found it.
             t.level.routes.routeToCamp = false;
             p.CheckCutOff();
             EXPECT_TRUE(p.Orders().IsCutOff());
             EXPECT_TRUE(p.IsBusy(true));
             EXPECT_FALSE(p.TryRejoin());
             t.level.routes.routeToCamp = true;
             EXPECT_TRUE(p.TryRejoin());
         },
         CPersonState::kCelebrateRejoin, [](CPerson& p, PersonWalkTest&) { return !p.Orders().IsCutOff(); }},
    };
    for (const Case& k : cases) {
        // Only these five parts are fresh for each case. Changes to level.routes and level.persons
        // carry over, such as the happy path of the second case, so a new case must set what it
        // needs there or put it back.
        level.orders.calls.clear();
        level.scripts.calls.clear();
        level.resources.calls.clear();
        level.status = testsupport::FakeLevelStatus();
        level.win = testsupport::FakeLevelWin();
        // The wolf needs a post to return to, the way point with id 4; the other kinds are made
        // without links.
        auto person = Make(k.kind, std::string(k.kind) == "wolf" ? std::vector<int>{4} : std::vector<int>{});
        k.event(*person, *this);
        EXPECT_EQ(person->Orders().GetState(), k.expected) << k.what;
        EXPECT_TRUE(k.check(*person, *this)) << k.what;
    }
}

TEST_F(PersonWalkTest, BusyAndReassignableByStateAndKind) {
    TestTarget camp(0, 0, "camp");
    camp.campStanding = true;
    TestTarget tree(0, 0, "pine_tree");
    auto worker = Make("worker");
    EXPECT_FALSE(worker->IsBusy(false));
    // On the way to a standing camp a worker can still be called elsewhere; on the way to a tree
    // it is busy, though it can be reassigned.
    worker->WalkAlongPath({}, &camp, 100, 0);
    EXPECT_FALSE(worker->IsBusy(false));
    worker->WalkAlongPath({}, &tree, 100, 0);
    EXPECT_TRUE(worker->IsBusy(false));
    EXPECT_TRUE(worker->CanBeReassigned());
    testsupport::PersonAccess::State(*worker) = CPersonState::kPlayOnce;
    EXPECT_TRUE(worker->IsBusy(false));
    worker->StandStill(true);
    // The argument decides whether being stationed counts: with false the worker is busy, with
    // true it is free. A busy delay holds it back even with true.
    level.persons.stationed = true;
    EXPECT_TRUE(worker->IsBusy(false));
    EXPECT_FALSE(worker->IsBusy(true));
    worker->Orders().SetBusyDelay(0.5f);
    EXPECT_TRUE(worker->IsBusy(true));

    auto wolf = Make("wolf");
    EXPECT_FALSE(wolf->IsBusy(true));
    // For a wolf, being away from its post is what makes it busy.
    testsupport::PersonAccess::HomeFlag(*wolf) = false;
    EXPECT_TRUE(wolf->IsBusy(true));
    // A robber is busy from the moment it is made, without any order.
    auto robber = Make("robber");
    EXPECT_TRUE(robber->IsBusy(true));
    testsupport::PersonAccess::Engaged(*robber) = true;
    EXPECT_TRUE(robber->IsAtWork());
}

// The level finds the standing camp nearest by route; a worker walks there when it has stood
// idle long enough, runs there after a fright and walks there after rejoining, and goes inside.
TEST_F(PersonWalkTest, AWorkerGoesToTheStandingCampTheLevelFinds) {
    struct Case {
        const char* what;
        std::function<void(CPerson&)> start;
        const char* animation; // while on the way
    };
    const std::vector<Case> cases = {
        {"idle long enough", [](CPerson&) {}, "walk"},
        {"frightened", [](CPerson& p) { p.StartFright(300, 0); }, "run_fright"},
        {"rejoined",
         [this](CPerson& p) {
             // Cut off where it stands, then joined again.
             level.routes.routeToCamp = false;
             // Reads the route flag set just before, so the order of these steps matters: cut off
             // first, then route restored, then rejoined.
             p.CheckCutOff();
             EXPECT_TRUE(p.Orders().IsCutOff());
             level.routes.routeToCamp = true;
             EXPECT_TRUE(p.TryRejoin());
         },
         "walk"},
    };
    for (const Case& k : cases) {
        TestTarget camp(0, 0, "camp");
        camp.campStanding = true;
        // The route ends at this way point and the walk at the work point, both at (0, 0), which
        // is where the worker must stand in the end.
        camp.useWayPoints = {a};
        camp.workPoints = {CVector2(0, 0)};
        // The level keeps a bare pointer to this local camp. It is replaced in each round and
        // cleared after the loop, before the next worker is updated.
        level.routes.closestCamp = &camp;
        level.routes.closestCampRoute = {c, b, a};
        auto worker = Make("worker");
        worker->PlaceAt(128, 0);
        k.start(*worker);
        int updates = 0;
        // What comes before the walk differs: the idle wait, the fright or the celebration. The
        // loop runs through it, up to 1000 updates, and the assertion after it catches a walk that
        // never began.
        while (worker->Orders().GetState() != CPersonState::kWalkToTarget && updates < 1000) {
            worker->Update(nullptr);
            ++updates;
        }
        ASSERT_EQ(worker->Orders().GetState(), CPersonState::kWalkToTarget) << k.what;
        EXPECT_EQ(worker->GetTarget(), &camp) << k.what;
        EXPECT_EQ(worker->Look().GetAnimationName(), k.animation) << k.what;
        UpdateWhile(*worker, CPersonState::kWalkToTarget);
        EXPECT_EQ(worker->Orders().GetState(), CPersonState::kInside) << k.what;
        EXPECT_EQ(worker->GetPosition(), CVector2(0, 0)) << k.what;
        EXPECT_EQ(worker->Orders().GetShelter(), static_cast<CPersonShelter*>(&camp)) << k.what;
        // Here the person chose the camp itself and announced itself as a visitor at the start. In
        // the arrival test the walk began with a bare WalkAlongPath, and that call is absent.
        EXPECT_EQ(camp.calls,
                  (std::vector<std::string>{"AddVisitorOfKind worker", "ShowTutorialHint",
                                            "AddExpectedPerson worker", "RemoveVisitorOfKind worker"}))
            << k.what;
        // Done after the list is compared, since leaving the shelter adds a RemoveExpectedPerson
        // call, and while the camp still exists to receive it.
        worker->Remove();
    }
    // Without a standing camp an idle worker stays where it is.
    level.routes.closestCamp = nullptr;
    auto worker = Make("worker");
    worker->PlaceAt(128, 0);
    // Two seconds, four times the worker's stay_time of 0.5, so the idle wait has surely run out.
    for (int i = 0; i < 200; ++i)
        worker->Update(nullptr);
    EXPECT_EQ(worker->Orders().GetState(), CPersonState::kIdle);
    EXPECT_EQ(worker->GetPosition(), CVector2(128, 0));
}

} // namespace
} // namespace persontest
