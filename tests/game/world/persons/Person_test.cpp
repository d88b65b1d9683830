/*
 * Builds persons of various kinds and checks what construction, placing, animation picking and
 * frame events leave in them. Tests that need settings, image frames, random values or way points
 * set them up before the person is made, since construction already reads them. Each test then
 * drives one step by hand, often putting a frame, target or position straight into the person
 * through PersonAccess, and reads the result from its Look, Orders, Motion or Hostile part. The
 * fake app and level supply the inputs and record the sounds, images and random bounds asked for.
 * No person's own update runs here, so time moves only where kept sounds are updated directly.
 */
#include <gtest/gtest.h>

#include "PersonFixture.h"

#include "game/world/persons/CPerson.h"

#include <algorithm>

#include "game/foundation/profiles/CUserProfile.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/PersonAccess.h"

namespace persontest {
namespace {

using Kind = CPersonKind;

// Names match by exact case: "Wolf" is as unknown as "cow". An unknown name still builds a person,
// which idles on its stay frames like the others.
TEST_F(PersonTest, KindNamesGiveTheirKindsAndOthersNone) {
    struct Case {
        const char* name;
        Kind kind;
    };
    const Case cases[] = {{"main_person", Kind::kMainHero},
                          {"sheriff", Kind::kSheriff},
                          {"gangster", Kind::kGangster},
                          {"worker", Kind::kWorker},
                          {"bear", Kind::kBear},
                          {"robber", Kind::kRobber},
                          {"wolf", Kind::kWolf},
                          {"Wolf", Kind::kOther},
                          {"cow", Kind::kOther}};
    for (const Case& c : cases) {
        EXPECT_EQ(PersonKindFromName(c.name), c.kind) << c.name;
        auto person = Make(c.name);
        EXPECT_EQ(person->IsWolf(), c.kind == Kind::kWolf) << c.name;
        EXPECT_EQ(person->IsWorker(), c.kind == Kind::kWorker) << c.name;
        EXPECT_EQ(person->Orders().GetState(), CPersonState::kIdle);
        EXPECT_EQ(testsupport::PersonAccess::Current(*person), &person->Look().GetStay());
    }
}

// The male flag moves the hero from the main_person settings entry to gg_man. Both entries are
// present with different speeds, so a speed of 3 rather than 2 proves which one was read.
TEST_F(PersonTest, AMaleProfileGivesTheHeroTheManFolderAndIcon) {
    CUserProfile profile(u"Ann", nullptr);
    profile.SetFlag("male", "yes", false);
    app.activeProfile = &profile;
    Settings(
        "<g><person_settings><gg_man walk_speed='3'/><main_person walk_speed='2'/></person_settings></g>");
    // The profile and settings must be in place before this call, because the folder, the speed
    // and the icon are all settled during construction.
    auto hero = Make("main_person");
    EXPECT_EQ(hero->Look().GetWalkSpeed(), 3.0f);
    EXPECT_NE(
        std::find(app.imagesAsked.begin(), app.imagesAsked.end(), "images/buildings/main_person_man_icon"),
        app.imagesAsked.end());
    // Any other kind keeps its own folder; a folder the file does not name gets the defaults.
    auto worker = Make("worker");
    // The settings have no worker entry, so this is the built-in speed, and the male profile has
    // no effect on it.
    EXPECT_EQ(worker->Look().GetWalkSpeed(), 1.0f);
}

TEST_F(PersonTest, SettingsChooseWalkAndRunSpeedAndUnusableSpeedsFallBack) {
    Settings("<g><person_settings>"
             "<worker walk_speed='2' run_speed='4'/>"
             "<wolf walk_speed='0' run_speed='-3'/>"
             "</person_settings></g>");
    auto worker = Make("worker");
    EXPECT_EQ(worker->Look().GetWalkSpeed(), 2.0f);
    worker->Look().LoadWalkAnimations("run_fright");
    EXPECT_EQ(worker->Look().GetWalkSpeed(), 4.0f);
    // The speed is still the 4 set by run_fright after this load; it does not drop back to the
    // walk speed of 2.
    worker->Look().LoadWalkAnimations("sneak");
    EXPECT_EQ(worker->Look().GetWalkSpeed(), 4.0f);
    // A speed that would never get a walker anywhere is the built-in one.
    auto wolf = Make("wolf");
    EXPECT_EQ(wolf->Look().GetWalkSpeed(), 1.0f);
    // A negative run speed is refused just as the zero walk speed is, so running also ends at 1
    // and the wolf never walks backwards.
    wolf->Look().LoadWalkAnimations("run");
    EXPECT_EQ(wolf->Look().GetWalkSpeed(), 1.0f);
}

// Each word takes the one after it as its value. A value that cannot be used leaves the default,
// which is no shift and a cost of 10, and does not stop the words after it from being read.
TEST_F(PersonTest, PropertyWordsAreTakenOutOfTheObject) {
    struct Case {
        const char* words;
        CVector2 shift;
        int cost;
    };
    // The first row leaves the cost at its default, and the second sets both. The rest are
    // refusals: "12x" is not cut down to 12, -4 is below the range, a shift word at the end has no
    // value, and the twenty-digit number overflows.
    const Case cases[] = {
        {"wolf_use_point_shift up", {0, -50}, 10},
        {"wolf_use_point_shift left feed_bear_cost 25", {-50, 0}, 25},
        {"other wolf_use_point_shift sideways feed_bear_cost 12x", {0, 0}, 10},
        {"feed_bear_cost -4 wolf_use_point_shift", {0, 0}, 10},
        {"feed_bear_cost 99999999999999999999", {0, 0}, 10},
    };
    for (const Case& c : cases) {
        // A new object for each row, because construction empties the property text.
        Ruba::CDrawableObject object("", nullptr);
        object.propertyText = c.words;
        CPerson person(level.context, nullptr, &object, "bear", {});
        EXPECT_EQ(person.Hostile().GetUsePointShift(), c.shift) << c.words;
        EXPECT_EQ(person.Hostile().GetFeedCost(), c.cost) << c.words;
        // The text is emptied even when every value in it was refused.
        EXPECT_TRUE(object.propertyText.empty());
    }
}

// The order of draws is part of the behaviour: all persons share one stream, so an added or
// swapped draw changes every value after it.
TEST_F(PersonTest, ConstructionDrawsItsRandomValuesInOrder) {
    Frames("images/persons/wolf/stay/stay_", 6);
    // The first wolf takes 1.0, 2.5 and 0.1. The first becomes a happy time of 3, the second is
    // the starting frame as drawn, below the six stay frames, and the third gives a speed factor
    // of 1.
    app.randomFloats = {1.0f, 2.5f, 0.1f, 3.0f, 0.05f};
    auto wolf = Make("wolf");
    EXPECT_EQ(app.randomFloatBounds, (std::vector<float>{4.0f, 6.0f, 0.2f}));
    EXPECT_EQ(wolf->Orders().GetHappyTime(), 3.0f);
    EXPECT_EQ(wolf->Look().GetFrame(), 2.5f);
    EXPECT_FLOAT_EQ(wolf->Look().GetAnimSpeedFactor(), 1.0f);
    // A second wolf takes the next values of the stream.
    auto second = Make("wolf");
    // The second wolf spends 3.0 on its happy time, which leaves 0.05 for its starting frame.
    EXPECT_EQ(second->Look().GetFrame(), 0.05f);

    // The bounds pile up over all persons made, so they are cleared to see the robber's draws
    // alone.
    app.randomFloatBounds.clear();
    app.randomFloats = {0.0f, 7.0f};
    auto robber = Make("robber");
    // The robber has no stay frames here and draws no starting frame. Its second draw, 7, goes
    // into the idle timer, which starts below zero so that a new robber does not set out at once.
    EXPECT_EQ(app.randomFloatBounds, (std::vector<float>{4.0f, gRobberCoolDownTime}));
    EXPECT_EQ(robber->Orders().GetIdleTimer(), -17.0f);
}

TEST_F(PersonTest, WorkersCountTheirWinDelayAndBearsAndWolvesTakeTheirWayPoints) {
    CWayPoint* a = Node(0, 0, 1);
    CWayPoint* b = Node(100, 0, 2);
    CWayPoint* c = Node(300, 0, 3);
    level.persons.workers = 3;
    // The delay grows with the workers in the level: a count of 3 gives 1.5.
    EXPECT_FLOAT_EQ(Make("worker")->Orders().GetWinDelay(), 1.5f);
    // No node has the id 9, so it is passed over and the bear keeps only b. Two lines below, a
    // single id leaves the list empty although its node exists.
    EXPECT_EQ(Make("bear", {2, 9})->Motion().GetWayList(), (std::vector<CWayPoint*>{b}));
    EXPECT_EQ(Make("bear", {2, 1})->GetFirstLinkedObject(), b);
    EXPECT_TRUE(Make("bear", {2})->Motion().GetWayList().empty());

    auto wolf = Make("wolf", {3});
    // The wolf is about 14 from b and 90 from a. It is moved onto b, and b goes in front of the
    // linked c, so its route starts where it stands.
    wolf->PlaceAt(90, 10);
    EXPECT_EQ(wolf->Motion().GetWayList(), (std::vector<CWayPoint*>{b, c}));
    EXPECT_EQ(wolf->GetPosition(), CVector2(100, 0));

    auto bear = Make("bear");
    // Placing a bear blocks the way point beside it, here a, and the bear remembers which one it
    // blocked.
    bear->PlaceAt(5, 5);
    EXPECT_EQ(bear->Motion().GetBlockedWayPoint(), a);
    EXPECT_TRUE(a->blocked);

    auto sheriff = Make("sheriff");
    // Unlike the wolf, the sheriff stays on the exact spot given, which is also its home; the near
    // way point c only enters its list.
    sheriff->PlaceAt(290, 20);
    EXPECT_EQ(sheriff->Motion().GetHomePoint(), CVector2(290, 20));
    EXPECT_EQ(sheriff->Motion().GetWayList(), (std::vector<CWayPoint*>{c}));
    EXPECT_EQ(sheriff->GetPosition(), CVector2(290, 20));
    EXPECT_EQ(sheriff->Look().GetIdleSpeedFactor(), 0.55f);
}

TEST_F(PersonTest, WrapAnimationLoopsHoldsOrPlaysTheQueuedOne) {
    auto person = Make("worker");
    CFrameAnimation looped;
    looped.frames.resize(4);
    CFrameAnimation loopFrom2 = looped;
    loopFrom2.loopFrame = 2;
    CFrameAnimation loopPastEnd = looped;
    loopPastEnd.loopFrame = 9;
    CFrameAnimation once = looped;
    once.looped = false;
    CFrameAnimation empty;
    struct Case {
        CFrameAnimation* animation;
        float frame;
        bool ended;
        float after;
    };
    // All but the last animation have 4 frames, so 3.5 has not ended. A plain loop keeps the
    // remainder: 4.25 gives 0.25 and 13 gives 1. A loop frame is entered exactly, so 4.5 gives 2
    // and the half is dropped, and one past the end counts as 0. An animation that does not loop
    // holds its last frame, 3, and one without frames stays at 0.
    const Case cases[] = {
        {&looped, 3.5f, false, 3.5f},   {&looped, 4.25f, true, 0.25f},    {&looped, 13.0f, true, 1.0f},
        {&loopFrom2, 4.5f, true, 2.0f}, {&loopPastEnd, 4.0f, true, 0.0f}, {&once, 6.0f, true, 3.0f},
        {&empty, 0.3f, true, 0.0f},
    };
    for (const Case& c : cases) {
        testsupport::PersonAccess::Current(*person) = c.animation;
        testsupport::PersonAccess::Frame(*person) = c.frame;
        EXPECT_EQ(person->Look().WrapAnimation(), c.ended) << c.frame;
        EXPECT_FLOAT_EQ(person->Look().GetFrame(), c.after) << c.frame;
    }
    // At the end a queued animation takes over with its name and no cycle is reported.
    testsupport::PersonAccess::Current(*person) = &looped;
    // Attention starts at once and stay is queued behind it, so the next wrap has something to
    // change to.
    person->Look().PlayAttention();
    EXPECT_EQ(person->Look().GetAnimationName(), "attention");
    testsupport::PersonAccess::Frame(*person) =
        0.5f; // the attention animation has no frames: it ends at once
    EXPECT_FALSE(person->Look().WrapAnimation());
    EXPECT_EQ(testsupport::PersonAccess::Current(*person), &person->Look().GetStay());
    EXPECT_EQ(person->Look().GetAnimationName(), "stay");
    EXPECT_FALSE(person->Look().HasQueued());
}

// The direction runs from the worker to the target at the origin. Y grows downwards, so a worker
// at (0, 100) faces up. Left has no frames of its own: it plays the right ones with mirror -1.
TEST_F(PersonTest, ActionsFaceTheTargetInFourOrEightDirections) {
    // chop_tree has right_up frames, so it is faced in eight directions; fishing has none.
    for (const char* dir : {"down", "up", "right", "right_up", "right_down"})
        Frames(std::string("images/persons/worker/interaction/chop_tree/") + dir + "/interaction_", 3);
    for (const char* dir : {"down", "up", "right"})
        Frames(std::string("images/persons/worker/interaction/fishing/") + dir + "/interaction_", 3);
    // Five frames instead of three, so the count checked at the end shows that weeding's down
    // frames were used.
    Frames("images/persons/worker/interaction/weeding/down/interaction_", 5);
    auto worker = Make("worker");
    TestTarget target(0, 0, "pine_tree");
    testsupport::PersonAccess::Target(*worker) = &target;
    struct Case {
        const char* action;
        CVector2 from;
        CDirection direction;
        int mirror;
        const CFrameAnimation* (*frames)(const CDirectionalAnimation&);
    };
    // These give the address of one direction inside the worker's own animation set, so the test
    // compares which frames are playing and not merely equal contents.
    const auto up = [](const CDirectionalAnimation& a) -> const CFrameAnimation* { return &a.up; };
    const auto right = [](const CDirectionalAnimation& a) -> const CFrameAnimation* { return &a.right; };
    const auto rightUp = [](const CDirectionalAnimation& a) -> const CFrameAnimation* { return &a.rightUp; };
    const auto down = [](const CDirectionalAnimation& a) -> const CFrameAnimation* { return &a.down; };
    // Fishing from (-50, 100) has no diagonal to use, so the longer distance decides: 100 up beats
    // 50 across. From (100, 10) the sideways distance wins and it faces left.
    const Case cases[] = {
        {"chop_tree", {0, 100}, kDirUp, 1, up},
        {"chop_tree", {-100, 0}, kDirRight, 1, right},
        {"chop_tree", {100, 0}, kDirLeft, -1, right},
        {"chop_tree", {-100, 100}, kDirRightUp, 1, rightUp},
        {"chop_tree", {100, 100}, kDirLeftUp, -1, rightUp},
        {"fishing", {-50, 100}, kDirUp, 1, up},
        {"chop_tree", {0, -100}, kDirDown, 1, down},
        {"fishing", {100, 10}, kDirLeft, -1, right},
        {"weeding", {100, 10}, kDirLeft, -1, right},
    };
    for (const Case& c : cases) {
        testsupport::PersonAccess::Position(*worker) = c.from;
        // Starts away from 0 so that the rewind to the first frame can be seen.
        testsupport::PersonAccess::Frame(*worker) = 2.0f;
        EXPECT_EQ(worker->PickAnimationFrames(c.action, false), c.direction) << c.action;
        EXPECT_EQ(worker->Look().GetMirror(), c.mirror) << c.action;
        EXPECT_EQ(worker->Look().GetFrame(), 0.0f);
        EXPECT_EQ(testsupport::PersonAccess::Current(*worker),
                  c.frames(worker->Look().GetInteractionAnimations().at(c.action)))
            << c.action;
    }
    // weeding has only down frames; every facing plays them.
    EXPECT_EQ(testsupport::PersonAccess::Current(*worker)->Count(), 5);
    // An unknown action gives no direction, and neither does a person without a target, so callers
    // must expect kDirNone.
    EXPECT_EQ(worker->PickAnimationFrames("no_such_action", false), kDirNone);
    testsupport::PersonAccess::Target(*worker) = nullptr;
    EXPECT_EQ(worker->PickAnimationFrames("chop_tree", false), kDirNone);
}

TEST_F(PersonTest, AForcedDirectionWordWinsAndAnUnknownOneKeepsTheFrames) {
    auto worker = Make("worker");
    TestTarget target(0, 0, "pine_tree");
    target.forcesDirection = true;
    testsupport::PersonAccess::Target(*worker) = &target;
    // From here the target lies straight up, so right, left and down can only come from the forced
    // word.
    testsupport::PersonAccess::Position(*worker) = CVector2(0, 100);
    struct Case {
        const char* word;
        CDirection direction;
        int mirror;
    };
    const Case cases[] = {
        {"right", kDirRight, 1}, {"left", kDirLeft, -1}, {"up", kDirUp, 1}, {"down", kDirDown, 1}};
    for (const Case& c : cases) {
        target.forcedDirection = c.word;
        EXPECT_EQ(worker->PickAnimationFrames("", false), c.direction) << c.word;
        EXPECT_EQ(worker->Look().GetMirror(), c.mirror) << c.word;
    }
    const CFrameAnimation* before = testsupport::PersonAccess::Current(*worker);
    target.forcedDirection = "north";
    EXPECT_EQ(worker->PickAnimationFrames("", false), kDirNone);
    EXPECT_EQ(testsupport::PersonAccess::Current(*worker), before);
    // Without the force the word is not read.
    target.forcesDirection = false;
    // The word is still "north", yet the position decides again.
    EXPECT_EQ(worker->PickAnimationFrames("", false), kDirUp);
}

TEST_F(PersonTest, FrameEventsPlaySoundsAndKeepALoopedOneUntilTheAnimationChanges) {
    Settings("<g><interaction_actions><worker>"
             "<a frame='2' anim_name='chop_tree' action_name='play_sound' action_param='sounds/chop'/>"
             "<a frame='2' anim_name='chop_tree' action_name='play_sound' action_param='sounds/saw' "
             "action_param_2='looped'/>"
             "<a frame='3' anim_name='chop_tree' action_name='spawn_action_particle'/>"
             "<a frame='2' anim_name='fishing' action_name='play_sound' action_param='sounds/fish'/>"
             "</worker></interaction_actions></g>");
    auto worker = Make("worker");
    // Events are chosen by animation name and frame together. At frame 2 of chop_tree the fishing
    // sound and the frame 3 particle stay out.
    testsupport::PersonAccess::AnimationName(*worker) = "chop_tree";
    worker->FireFrameEvents(2);
    worker->FireFrameEvents(2); // the looped sound is kept once
    // The first call starts chop and saw; the second starts chop again but not saw, which is
    // already kept. That makes three.
    ASSERT_EQ(app.sounds.size(), 3u);
    EXPECT_EQ(app.sounds[0].name, "sounds/chop");
    EXPECT_FALSE(app.sounds[0].looped);
    EXPECT_EQ(app.sounds[0].volume, 100);
    EXPECT_EQ(app.sounds[0].maxInstances, 2);
    EXPECT_EQ(app.sounds[1].name, "sounds/saw");
    EXPECT_TRUE(app.sounds[1].looped);
    EXPECT_EQ(app.sounds[2].name, "sounds/chop");
    ASSERT_EQ(worker->Look().Sounds().GetKept().size(), 1u);
    EXPECT_TRUE(worker->Look().Sounds().Has("sounds/saw"));
}

TEST_F(PersonTest, AKeptSoundFadesOnceItsAnimationEnds) {
    CPersonSounds sounds;
    sounds.KeepLooped("sounds/saw", "chop_tree");
    sounds.KeepLooped("sounds/saw", "chop_tree"); // kept once
    ASSERT_EQ(sounds.GetKept().size(), 1u);
    ASSERT_EQ(app.sounds.size(), 1u);
    EXPECT_TRUE(app.sounds[0].looped);

    // While the animation plays the sound keeps its volume; after it fades at 2 per second and
    // stops at 0: 1 stepped down by 0.02 in float reaches 0 at the 51st update.
    const int channel = sounds.GetKept()[0].channel;
    sounds.Update(0.01f, "chop_tree");
    EXPECT_EQ(app.channelVolumes.count(channel), 0u);
    int updates = 0;
    // The limit of 1000 makes a sound that never fades fail the count below instead of hanging the
    // test.
    while (!sounds.GetKept().empty() && updates < 1000) {
        sounds.Update(0.01f, "stay");
        ++updates;
    }
    // Exact arithmetic would need 50 steps. Rounding leaves a tiny rest above 0 after the 50th, so
    // a different step or order of subtraction may change this number.
    EXPECT_EQ(updates, 51);
    EXPECT_EQ(app.stoppedChannels, (std::vector<int>{channel}));
}

TEST_F(PersonTest, StoppingAllSoundsStopsEveryKeptChannel) {
    Settings(
        "<g><interaction_actions><wolf>"
        "<a frame='1' anim_name='stay' action_name='play_sound' action_param='a' action_param_2='looped'/>"
        "<a frame='1' anim_name='stay' action_name='play_sound' action_param='b' action_param_2='looped'/>"
        "</wolf></interaction_actions></g>");
    {
        // The inner block destroys the wolf before the check, as it is the end of the person that
        // stops its looped sounds. The events belong to stay, the animation a new person already
        // plays.
        auto wolf = Make("wolf");
        wolf->FireFrameEvents(1);
        EXPECT_EQ(wolf->Look().Sounds().GetKept().size(), 2u);
    }
    EXPECT_EQ(app.stoppedChannels.size(), 2u);
}

// The target's name is tried as an ending of the action name. The settings know chop_tree_oak, so
// the oak gets it; nothing is known for the pine, which falls back to chop_tree.
TEST_F(PersonTest, ActionNamesDurationsAndStayAtWork) {
    Settings("<g><person_settings><worker frame_rate='10' interaction_wth_hero_time='7'/></person_settings>"
             "<interaction_actions><worker><a frame='1' anim_name='chop_tree_oak' action_name='x'/></worker>"
             "</interaction_actions></g>");
    auto worker = Make("worker");
    TestTarget oak(0, 0, "oak");
    TestTarget pine(0, 0, "pine");
    testsupport::PersonAccess::Target(*worker) = &oak;
    worker->SelectInteractionAnimName();
    EXPECT_EQ(worker->Look().GetAnimationName(), "chop_tree_oak");
    testsupport::PersonAccess::Target(*worker) = &pine;
    worker->SelectInteractionAnimName();
    EXPECT_EQ(worker->Look().GetAnimationName(), "chop_tree");

    // A looped animation has no end of its own, so its duration is the interaction time from the
    // settings.
    EXPECT_EQ(worker->Look().GetActionDuration(), 7.0f); // stay loops
    CFrameAnimation once;
    once.frames.resize(20);
    once.looped = false;
    testsupport::PersonAccess::Current(*worker) = &once;
    // Replaces the factor set at construction, so the duration is exactly 20 frames at 10 a
    // second, or 2 seconds.
    testsupport::PersonAccess::AnimSpeedFactor(*worker) = 1.0f;
    EXPECT_FLOAT_EQ(worker->Look().GetActionDuration(), 2.0f);

    worker->Look().PlayStayAtWork();
    EXPECT_TRUE(worker->Look().IsStayingAtWork());
    EXPECT_EQ(worker->Look().GetAnimationName(), "stay");
    // The target is still the pine, so resuming brings back the plain chop_tree.
    worker->ResumeActionAnimation();
    EXPECT_FALSE(worker->Look().IsStayingAtWork());
    EXPECT_EQ(worker->Look().GetAnimationName(), "chop_tree");
}

} // namespace
} // namespace persontest
