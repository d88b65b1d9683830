// Wolves, bears and robbers on a level made here, met by the hero and the sheriff through the
// board's own input and updates: the targets the level makes for them, a click that sends the
// hero to scare a wolf or feed a bear, the hero taking on a wolf on his way, the wolf and
// robber tutorials, robbers raiding and the sheriff's runs.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/WidgetManager.h"
#include "game/level/hud/CLevelHud.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonState.h"
#include "game/world/persons/CPersonsInteractionObj.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CWayPoint.h"

namespace levelhostilestest {
namespace {

using levelboardtest::LevelBoardTest;

// Robbers rest a second between raids; the hero's actions on the hostiles last half a second.
const char* kHostileSettingsXml =
    "<settings robber_cool_down_time='1'>"
    "<resource_producers_settings><tree_00 resource_name='wood' resource_count='5' interaction_time='1' "
    "can_be_robber_target='1'/></resource_producers_settings>"
    "<buildings_settings><camp build_time='0.1'/><sheriff_house build_time='0.1'/></buildings_settings>"
    "<person_settings><wolf interaction_wth_hero_time='0.5'/><bear interaction_wth_hero_time='0.5'/>"
    "<robber interaction_wth_hero_time='0.5'/></person_settings>"
    "</settings>";

// The main path runs along y = 300 from the camp's way point (1, x = 100) to 9 (x = 900), a
// node every 100 pixels; 11 hangs below 5 and 12 below 3.
std::string Scene(const std::string& extras) {
    std::string scene =
        "<board>"
        "<Object image='images/test/back' center_pos='640 384' render_queue='0'/>"
        "<Object image='images/buildings/camp/stay/camp' center_pos='100 240' render_queue='1'/>";
    for (int id = 1; id <= 9; ++id) {
        std::string links = std::to_string(id - 1) + " " + std::to_string(id + 1);
        if (id == 1)
            links = "2";
        else if (id == 9)
            links = "8";
        else if (id == 5)
            links += " 11";
        else if (id == 3)
            links += " 12";
        scene += "<Object image='images/path' id='" + std::to_string(id) + "' linked_to_id='" + links +
                 "' center_pos='" + std::to_string(id * 100) + " 300'/>";
    }
    scene += "<Object image='images/path' id='11' linked_to_id='5' center_pos='500 400'/>"
             "<Object image='images/path' id='12' linked_to_id='3' center_pos='300 420'/>";
    return scene + extras + "</board>";
}

// A wolf at node 5 whose retreat is 11; the hero scares it from 50 pixels above it.
const char* kWolf =
    "<Object image='images/persons/wolf/stay/stay_0000' center_pos='520 330' linked_to_id='11' "
    "command_2='wolf_use_point_shift up'/>";
// A bear on node 8, fed from node 7 and leaving for node 9.
const char* kBear = "<Object image='images/persons/bear/stay/stay_down/stay_down_0000' center_pos='800 310' "
                    "linked_to_id='7 9' command_2='feed_bear_cost 7'/>";
// A robber at home on node 12.
const char* kRobber = "<Object image='images/persons/robber/stay/stay_0000' center_pos='300 430'/>";
// A tree on node 2, one on node 7 and one past the bear on node 9.
const char* kNearTree = "<Object image='images/tree_00' center_pos='200 240' render_queue='1'/>";
const char* kMiddleTree = "<Object image='images/tree_00' center_pos='700 240' render_queue='1'/>";
const char* kFarTree = "<Object image='images/tree_00' center_pos='900 240' render_queue='1'/>";
const char* kSheriffHouse =
    "<Object image='images/buildings/sheriff_house/stay/sheriff_house_stay' center_pos='600 380'/>";

class LevelHostilesTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        LoadGameSettings(folder.write("data/game_settings.xml", kHostileSettingsXml));
        AddImage("images/arrow", 10, 10, levelboardtest::Palette().at('R'));
        app.texts[20] = u"Scare the wolf off";
        manager.SetScreenArea(IntRect(0, 0, app.width, 768), IntRect(0, 0, app.width, 768));
    }
    void TearDown() override {
        if (board)
            manager.RemoveWidget(board.get());
        LevelBoardTest::TearDown();
    }
    void LoadLevel(const std::string& extras, const std::string& attributes = "food='20'") {
        folder.write("data/levels/level_3_back.xml", Scene(extras));
        // A goal out of reach keeps the level running.
        ASSERT_TRUE(Load(
            WriteLevel(3,
                       "background='data/levels/level_3_back.xml' workers_at_main_building='1' "
                       "min_butterlys_count='0' max_butterlys_count='0' " +
                           attributes,
                       "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")));
        // On the widget manager, covering the screen, as the game puts it there.
        manager.AddWidget(board.get());
        board->Resize(0, 0, app.width, 768);
    }
    // Fixed updates of the widget tree, the board among it, as the game runs them: the sheriff
    // looks for robbers by the manager's count.
    void Step(int updates) {
        for (int i = 0; i < updates; ++i) {
            CScreenFader::GetInstance()->Update();
            manager.UpdateFrame();
        }
    }
    CPerson* First(bool (CPerson::*is)() const) {
        for (CPerson* person : board->GetPopulation().GetPersons())
            if ((person->*is)())
                return person;
        return nullptr;
    }
    CPerson* Hero() { return First(&CPerson::IsMainHero); }
    CPerson* Worker() { return First(&CPerson::IsWorker); }
    CPerson* Wolf() { return First(&CPerson::IsWolf); }
    CPerson* Bear() { return First(&CPerson::IsBear); }
    CPerson* Robber() { return First(&CPerson::IsRobber); }
    CPerson* Sheriff() { return First(&CPerson::IsSheriff); }
    CWayPoint* Node(int id) { return board->GetWayGraphs().FindWayPointById(id); }
    void Click(const CVector2& at) { ClickAt(static_cast<int>(at.x), static_cast<int>(at.y)); }
    // Updates until the condition holds; false when it did not within the limit.
    template <typename Condition> bool StepUntil(Condition done, int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Step(1);
        }
        return done();
    }

    Ruba::WidgetManager manager{nullptr};
};

TEST_F(LevelHostilesTest, EachHostileStandsOnItsWayPointsAndIsTheHerosTargetThere) {
    LoadLevel(std::string(kWolf) + kBear + kRobber);
    struct Case {
        const char* kind;
        CPerson* person;
        const char* interaction;
        CVector2 workPoint;
        int useWayPoint;
        CVector2 standsAt;
    };
    const Case cases[] = {
        // The wolf stands on the way point nearest it, is scared from above (its shift) and
        // reached from its post.
        {"wolf", Wolf(), "scare_wolf", CVector2(500, 250), 5, CVector2(500, 300)},
        // The bear is fed at its first linked way point and stays where it was put.
        {"bear", Bear(), "feeding", CVector2(700, 300), 7, CVector2(800, 310)},
        // The robber goes home to its way point, where the hero meets it.
        {"robber", Robber(), "scare_wolf", CVector2(300, 420), 12, CVector2(300, 420)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(c.person, nullptr);
        CInteractionObj* target = c.person->GetPersonTarget();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->GetInteractionName(), c.interaction);
        EXPECT_EQ(target->workPoints, std::vector<CVector2>{c.workPoint});
        EXPECT_EQ(target->useWayPoints, std::vector<CWayPoint*>{Node(c.useWayPoint)});
        EXPECT_EQ(c.person->GetPosition(), c.standsAt);
    }
    // The bear blocks the way point it stands on, and stands for what blocks it there.
    EXPECT_EQ(Bear()->Hostile().GetFeedCost(), 7);
    EXPECT_TRUE(Node(8)->blocked);
    EXPECT_EQ(Node(8)->building, Bear()->GetPersonTarget());
}

TEST_F(LevelHostilesTest, AClickOnAWolfSendsTheHeroWhoScaresItOffToItsRetreat) {
    LoadLevel(kWolf);
    CPerson* wolf = Wolf();
    CPerson* hero = Hero();
    CInteractionObj* target = wolf->GetPersonTarget();
    Click(wolf->GetPosition());
    EXPECT_EQ(hero->GetTarget(), target);
    EXPECT_EQ(hero->Orders().GetState(), CPersonState::kWalkToTarget);
    // He walks to the wolf's work point and plays his scare there while the wolf cowers.
    ASSERT_TRUE(StepUntil([&] { return hero->Orders().GetState() == CPersonState::kWork; }));
    EXPECT_EQ(hero->GetPosition(), CVector2(500, 250));
    EXPECT_EQ(hero->Look().GetAnimationName(), "scare_wolf");
    Step(1);
    EXPECT_EQ(wolf->Orders().GetState(), CPersonState::kActedOn);
    EXPECT_EQ(wolf->Look().GetAnimationName(), "wolf_feared");
    // Half a second later the wolf runs to its retreat and the hero stands.
    ASSERT_TRUE(StepUntil([&] { return wolf->Orders().GetState() == CPersonState::kWalkToWayPoint; }, 100));
    EXPECT_FALSE(wolf->Hostile().IsAtHome());
    EXPECT_EQ(hero->Orders().GetState(), CPersonState::kIdle);
    EXPECT_EQ(profile.GetFlag("hero_was_interact_with_wolf"), "yes");
    ASSERT_TRUE(StepUntil([&] { return wolf->Orders().GetState() == CPersonState::kIdle; }));
    EXPECT_EQ(wolf->GetPosition(), CVector2(500, 400));
    // A wolf away from its post is no target: a click on it sends nobody.
    Click(wolf->GetPosition());
    EXPECT_EQ(hero->GetTarget(), nullptr);
    EXPECT_EQ(hero->Orders().GetState(), CPersonState::kIdle);
    // It rests there its whole stay time (1.5 s), however long it had idled at its post before
    // the scare, and only then walks back: its idle timer, a float sum of 0.01 s steps, reaches
    // 1.5 s at the 151st update.
    int away = 0;
    while (wolf->Orders().GetState() == CPersonState::kIdle && away < 1000) {
        Step(1);
        ++away;
    }
    EXPECT_EQ(away, 151);
    EXPECT_TRUE(wolf->Hostile().IsAtHome());
    ASSERT_TRUE(StepUntil([&] { return wolf->Orders().GetState() == CPersonState::kIdle; }));
    EXPECT_EQ(wolf->GetPosition(), CVector2(500, 300));
    // Back at its post it can be scared off again.
    Click(wolf->GetPosition());
    EXPECT_EQ(hero->GetTarget(), target);
}

TEST_F(LevelHostilesTest, TheHeroOnHisWayTakesOnAWolfAndEndsTheWolfTutorial) {
    folder.write("data/game_dialogs/tutorial_wolf.xml",
                 "<d><p text='20' special_marker='tutorial_wolf' skip_by_time='0' skip_by_click='0' "
                 "arrow_image='images/arrow' arrow_pos='10 10'/></d>");
    LoadLevel(std::string(kWolf) + kBear + kMiddleTree);
    CPerson* wolf = Wolf();
    CPerson* bear = Bear();
    CPerson* hero = Hero();
    CPerson* worker = Worker();
    // The worker is sent to the tree past the wolf, then the hero to the bear past it too: the
    // bear's food is paid when he is sent.
    Click(CVector2(700, 240));
    ASSERT_EQ(worker->Orders().GetState(), CPersonState::kWalkToTarget);
    Click(bear->GetPosition());
    ASSERT_EQ(hero->GetTarget(), bear->GetPersonTarget());
    EXPECT_EQ(board->GetLevelStock().GetStock().Food(), 13);
    // The wolf clicked while he is on his way waits in the order queue.
    Click(wolf->GetPosition());
    EXPECT_TRUE(board->GetOrderDesk().IsQueued(wolf->GetPersonTarget()));
    // The worker comes near the wolf first: it takes fright and the wolf tutorial opens with its
    // arrow over the wolf.
    ASSERT_TRUE(StepUntil([&] { return worker->Orders().IsFrightened(); }, 1000));
    CGameDialog* dialog = board->GetContext().Dialogs().GetOpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetFile(), "data/game_dialogs/tutorial_wolf.xml");
    ASSERT_TRUE(dialog->GetPage(0).arrow);
    EXPECT_EQ(dialog->GetPage(0).arrow->GetCentre(), CVector2(500, 220));
    // Coming within reach, the hero turns to the wolf and the bear's food comes back.
    ASSERT_TRUE(StepUntil([&] { return hero->GetTarget() == wolf->GetPersonTarget(); }, 1000));
    EXPECT_EQ(board->GetLevelStock().GetStock().Food(), 20);
    // Taking the wolf on himself, he takes its waiting order out of the queue.
    EXPECT_FALSE(board->GetOrderDesk().IsQueued(wolf->GetPersonTarget()));
    EXPECT_FALSE(dialog->GetPage(0).IsEnded());
    // Acting on the wolf ends the tutorial page.
    ASSERT_TRUE(StepUntil([&] { return wolf->Orders().GetState() == CPersonState::kActedOn; }, 1000));
    EXPECT_TRUE(dialog->GetPage(0).IsEnded());
    ASSERT_TRUE(StepUntil([&] { return wolf->Orders().GetState() == CPersonState::kWalkToWayPoint; }, 100));
    EXPECT_EQ(profile.GetFlag("hero_was_interact_with_wolf"), "yes");
}

// The wolf tutorial opened while the hero is already scaring another wolf off: when he has
// done so the tutorial's page stays 5 s longer, for the player to see what he did.
TEST_F(LevelHostilesTest, TheWolfTutorialShownWhileTheHeroScaresAWolfOffStaysFiveSecondsLonger) {
    std::string settings = kHostileSettingsXml;
    const std::string quick = "<wolf interaction_wth_hero_time='0.5'/>";
    settings.replace(settings.find(quick), quick.size(), "<wolf interaction_wth_hero_time='20'/>");
    LoadGameSettings(folder.write("data/game_settings.xml", settings));
    app.texts[21] = std::u16string(200, u'w'); // 30 s
    folder.write("data/game_dialogs/tutorial_wolf.xml",
                 "<d><p text='21' special_marker='tutorial_wolf' skip_by_click='0'/></d>");
    // A second wolf on the branch below node 3, by a tree there.
    LoadLevel(std::string(kWolf) + "<Object image='images/persons/wolf/stay/stay_0000' center_pos='310 440'/>"
                                   "<Object image='images/tree_00' center_pos='300 470' render_queue='1'/>");
    CPerson* scared = Wolf();
    CPerson* hero = Hero();
    Click(scared->GetPosition());
    ASSERT_TRUE(StepUntil([&] { return scared->Orders().GetState() == CPersonState::kActedOn; }, 2000));
    // The worker sent to the tree takes fright at the other wolf: its tutorial opens.
    Click(CVector2(300, 470));
    ASSERT_TRUE(StepUntil([&] { return board->GetContext().Dialogs().GetOpenDialog() != nullptr; }, 1500));
    CGameDialog* dialog = board->GetContext().Dialogs().GetOpenDialog();
    ASSERT_EQ(dialog->GetFile(), "data/game_dialogs/tutorial_wolf.xml");
    EXPECT_FLOAT_EQ(dialog->GetPage(0).duration, 30.0f);
    ASSERT_TRUE(
        StepUntil([&] { return scared->Orders().GetState() == CPersonState::kWalkToWayPoint; }, 2500));
    EXPECT_EQ(hero->Orders().GetState(), CPersonState::kIdle);
    ASSERT_EQ(board->GetContext().Dialogs().GetOpenDialog(), dialog);
    EXPECT_FALSE(dialog->GetPage(0).IsEnded());
    EXPECT_FLOAT_EQ(dialog->GetPage(0).duration, 35.0f);
}

TEST_F(LevelHostilesTest, ABearIsFedOnlyWithItsFoodAtHandThenItLeavesAndTheWayPastItOpens) {
    LoadLevel(std::string(kBear) + kFarTree, "food='3'");
    CPerson* bear = Bear();
    CPerson* hero = Hero();
    CPersonsInteractionObj* target = bear->Hostile().GetPersonTarget();
    // Without its food the bear takes no order: it shows what is missing.
    Click(bear->GetPosition());
    EXPECT_TRUE(bear->Panels().IsMissingFoodShown());
    EXPECT_EQ(bear->Panels().GetMissingFoodText(), u"4");
    EXPECT_EQ(hero->GetTarget(), nullptr);
    EXPECT_EQ(board->GetLevelStock().GetStock().Food(), 3);
    // The tree past it cannot be reached: the route from the camp is shown with the bear in
    // the way.
    EXPECT_EQ(board->GetOrderDesk().GetRouteTrailCount(), 0u);
    Click(CVector2(900, 240));
    EXPECT_EQ(Worker()->GetTarget(), nullptr);
    EXPECT_EQ(board->GetOrderDesk().GetRouteTrailCount(), 1u);
    EXPECT_NE(target->GetAnimation(), nullptr);
    // Food picked up clears the shortage once there is enough.
    CSpawnedResource* item = board->GetLevelStock().SpawnResource(400, 500, "food", "test", 5, 1, 0.0f);
    Step(30);
    Click(item->GetItemObject()->GetCentre());
    EXPECT_EQ(board->GetLevelStock().GetStock().Food(), 8);
    EXPECT_FALSE(bear->Panels().IsMissingFoodShown());
    // Now the hero is sent; the food is paid once, whatever the clicks and updates after.
    Click(bear->GetPosition());
    EXPECT_EQ(hero->GetTarget(), target);
    EXPECT_EQ(board->GetLevelStock().GetStock().Food(), 1);
    ASSERT_TRUE(StepUntil([&] { return bear->Orders().GetState() == CPersonState::kActedOn; }));
    EXPECT_EQ(hero->Look().GetAnimationName(), "feeding");
    EXPECT_EQ(hero->GetPosition(), CVector2(700, 300));
    ASSERT_TRUE(StepUntil([&] { return bear->Orders().IsRemoved(); }));
    EXPECT_FALSE(Node(8)->blocked);
    EXPECT_EQ(board->GetLevelStock().GetStock().Food(), 1);
    // The way past it is open: a worker goes to the far tree.
    Step(100);
    Click(CVector2(900, 240));
    EXPECT_EQ(Worker()->GetTarget(), board->GetLevelStructures().GetProducers().front());
}

TEST_F(LevelHostilesTest, AHostileClickedWhileTheHeroIsBusyWaitsInTheOrderQueue) {
    LoadLevel(std::string(kWolf) + kBear);
    CPerson* wolf = Wolf();
    CPerson* bear = Bear();
    CPerson* hero = Hero();
    CInteractionObj* feeding = bear->GetPersonTarget();
    Click(wolf->GetPosition());
    ASSERT_EQ(hero->GetTarget(), wolf->GetPersonTarget());
    // The bear's order waits for the hero; its food is taken when it is queued, once.
    Click(bear->GetPosition());
    EXPECT_TRUE(board->GetOrderDesk().IsQueued(feeding));
    EXPECT_EQ(board->GetLevelStock().GetStock().Food(), 13);
    // A second click takes the order back with its food; a third queues it again.
    Click(bear->GetPosition());
    EXPECT_FALSE(board->GetOrderDesk().IsQueued(feeding));
    EXPECT_EQ(board->GetLevelStock().GetStock().Food(), 20);
    Click(bear->GetPosition());
    EXPECT_TRUE(board->GetOrderDesk().IsQueued(feeding));
    EXPECT_EQ(board->GetLevelStock().GetStock().Food(), 13);
    // Once the wolf is scared off the queue sends the hero on to the bear.
    ASSERT_TRUE(StepUntil([&] { return hero->GetTarget() == feeding; }));
    EXPECT_EQ(wolf->Orders().GetState(), CPersonState::kWalkToWayPoint);
    EXPECT_FALSE(board->GetOrderDesk().IsQueued(feeding));
    ASSERT_TRUE(StepUntil([&] { return bear->Orders().IsRemoved(); }));
    EXPECT_EQ(board->GetLevelStock().GetStock().Food(), 13);
}

TEST_F(LevelHostilesTest, ARobberRaidsAWorkplaceAndTheHeroSentAfterItSendsItHome) {
    profile.SetFlag("was_robber_tutorial", "yes", false);
    LoadLevel(std::string(kRobber) + kNearTree);
    CPerson* robber = Robber();
    CPerson* hero = Hero();
    CResourceProducer* tree = board->GetLevelStructures().GetProducers().front();
    // Robbers stay home until the level has started; then one rests and goes raiding.
    Step(2000);
    EXPECT_EQ(robber->Orders().GetState(), CPersonState::kIdle);
    Click(CVector2(640, 700));
    ASSERT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kWalkToTarget; }, 7000));
    EXPECT_EQ(robber->GetTarget(), tree);
    EXPECT_FALSE(robber->Hostile().IsAtHome());
    ASSERT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kRobbing; }, 1000));
    // While it walks and robs it cannot be clicked; once it stands at its loot, it can.
    Click(robber->GetPosition());
    EXPECT_EQ(hero->GetTarget(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kIdle; }, 100));
    EXPECT_FALSE(robber->Hostile().IsAtHome());
    // Sent after the raiding robber, the hero stops it and makes it run home.
    Click(robber->GetPosition());
    EXPECT_EQ(hero->GetTarget(), robber->GetPersonTarget());
    ASSERT_TRUE(StepUntil([&] { return robber->Hostile().IsEngaged(); }, 1000));
    // Within reach he takes it on: it stands, and he stops 55 pixels from it.
    EXPECT_EQ(robber->Orders().GetState(), CPersonState::kIdle);
    const CWalkPath::Point& end = hero->Motion().GetWalkPath()->GetCorners().back();
    EXPECT_NEAR(std::hypot(end.x - robber->GetPosition().x, end.y - robber->GetPosition().y), 55.0f, 0.5f);
    ASSERT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kActedOn; }, 1000));
    EXPECT_EQ(robber->Look().GetAnimationName(), "fright");
    ASSERT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kWalkToWayPoint; }, 100));
    EXPECT_TRUE(robber->Hostile().IsAtHome());
    ASSERT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kIdle; }, 1000));
    EXPECT_EQ(robber->GetPosition(), CVector2(300, 420));
    EXPECT_EQ(board->GetLevelStock().GetItemCount(), 0u);
}

// The hero on his way to a bear passes a robber standing at its loot: he takes it on, and the
// order the player gave for it meanwhile leaves the queue, so he is not sent to it twice.
TEST_F(LevelHostilesTest, TheHeroOnHisWayTakesOnARobberWhoseOrderWaitsInTheQueue) {
    profile.SetFlag("was_robber_tutorial", "yes", false);
    LoadLevel(std::string(kRobber) + kNearTree + kBear);
    CPerson* robber = Robber();
    CPerson* hero = Hero();
    CPerson* bear = Bear();
    Click(CVector2(640, 700));
    ASSERT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kRobbing; }, 7000));
    ASSERT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kIdle; }, 100));
    CInteractionObj* robberTarget = robber->GetPersonTarget();
    Click(bear->GetPosition());
    ASSERT_EQ(hero->GetTarget(), bear->GetPersonTarget());
    Click(robber->GetPosition());
    EXPECT_TRUE(board->GetOrderDesk().IsQueued(robberTarget));
    ASSERT_TRUE(StepUntil([&] { return robber->Hostile().IsEngaged(); }, 1000));
    EXPECT_EQ(hero->GetTarget(), robberTarget);
    EXPECT_FALSE(board->GetOrderDesk().IsQueued(robberTarget));
    // He sends it home and is then free: nothing sends him after it again.
    ASSERT_TRUE(
        StepUntil([&] { return robber->Orders().GetState() == CPersonState::kWalkToWayPoint; }, 1000));
    ASSERT_TRUE(StepUntil([&] { return hero->Orders().GetState() == CPersonState::kIdle; }, 1000));
    Step(100);
    EXPECT_NE(hero->GetTarget(), robberTarget);
}

TEST_F(LevelHostilesTest, TheSheriffRunsAfterARobberInViewWhoVanishesLeavingItsLoot) {
    profile.SetFlag("was_robber_tutorial", "yes", false);
    LoadLevel(std::string(kRobber) + kNearTree + kSheriffHouse);
    CPerson* robber = Robber();
    CPerson* sheriff = Sheriff();
    ASSERT_NE(sheriff, nullptr);
    EXPECT_TRUE(board->GetContext().Sheriff().IsPresent());
    const auto stock = board->GetLevelStock().GetStock();
    Click(CVector2(640, 700));
    ASSERT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kWalkToTarget; }, 7000));
    // Two seconds in view, and the sheriff is on his way to it.
    ASSERT_TRUE(StepUntil([&] { return sheriff->GetTarget() == robber->GetPersonTarget(); }, 400));
    EXPECT_GE(robber->Hostile().GetRobberOnScreenTime(), 2.0f);
    ASSERT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kActedOn; }, 1000));
    EXPECT_EQ(robber->Look().GetAnimationName(), "arrest");
    ASSERT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kVanish; }, 100));
    ASSERT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kIdle; }, 200));
    // It took nothing from the stores: what it drops where it was caught is five items of one
    // resource, counted as the robber's; and it is back home.
    EXPECT_EQ(board->GetLevelStock().GetStock(), stock);
    ASSERT_EQ(board->GetLevelStock().GetItemCount(), 5u);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(board->GetLevelStock().GetItem(i).GetResourceName(),
                  board->GetLevelStock().GetItem(0).GetResourceName());
    EXPECT_EQ(board->GetLevelStock().GetProducedTotal("robber"), 5);
    EXPECT_EQ(robber->GetPosition(), CVector2(300, 420));
    EXPECT_TRUE(robber->Hostile().IsAtHome());
    // The sheriff goes home once he has stood a while.
    ASSERT_TRUE(StepUntil([&] {
        return sheriff->Hostile().IsAtHome() && sheriff->Orders().GetState() == CPersonState::kIdle;
    }));
    EXPECT_EQ(sheriff->GetPosition(), CVector2(600, 380));
}

TEST_F(LevelHostilesTest, TheFirstRobberInViewStopsAndTheRobberTutorialPointsAtIt) {
    folder.write("data/game_dialogs/tutorial_robber.xml",
                 "<d><p text='20' special_marker='tutorial_robber' arrow_image='images/arrow' "
                 "arrow_pos='10 10'/></d>");
    // A second tree for the raid the robber takes up after the one it was stopped on.
    LoadLevel(std::string(kRobber) + kNearTree + kMiddleTree);
    CPerson* robber = Robber();
    Click(CVector2(640, 700));
    ASSERT_TRUE(StepUntil([&] { return board->GetContext().Dialogs().GetOpenDialog() != nullptr; }, 7000));
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(),
              "data/game_dialogs/tutorial_robber.xml");
    // It was on its way and stands where it was seen.
    EXPECT_EQ(robber->Orders().GetState(), CPersonState::kIdle);
    EXPECT_FALSE(robber->Hostile().IsAtHome());
    ASSERT_TRUE(board->GetContext().Dialogs().GetOpenDialog()->GetPage(0).arrow);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetPage(0).arrow->GetCentre(),
              CVector2(robber->GetPosition().x, robber->GetPosition().y - 120.0f));
    EXPECT_EQ(profile.GetFlag("was_robber_tutorial"), "yes");
    EXPECT_FALSE(board->GetLevelDialogs().IsRobberTutorialPending());
    // It waits while the player reads; once the player closes the tutorial it takes up its
    // raid at once instead of resting all over again.
    Step(300);
    EXPECT_EQ(robber->Orders().GetState(), CPersonState::kIdle);
    board->OnButtonPress(CLevelHud::kSkipButton);
    ASSERT_TRUE(StepUntil([&] { return board->GetContext().Dialogs().GetOpenDialog() == nullptr; }, 300));
    EXPECT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kWalkToTarget; }, 2));
}

// A dialog that falls due in the update the robber first comes into view opens first; the
// robber tutorial, which is shown once per player, waits for its end instead of being
// replaced unseen.
TEST_F(LevelHostilesTest, ADialogDueAsTheRobberComesIntoViewLetsTheRobberTutorialWait) {
    folder.write("data/game_dialogs/tutorial_robber.xml",
                 "<d><p text='20' special_marker='tutorial_robber' need_persons_update='1'/></d>");
    folder.write("data/game_dialogs/talk.xml", "<d><p text='20'/></d>");
    LoadLevel(std::string(kRobber) + kNearTree);
    CPerson* robber = Robber();
    Click(CVector2(640, 700));
    ASSERT_TRUE(StepUntil([&] { return robber->Orders().GetState() == CPersonState::kWalkToTarget; }, 7000));
    ASSERT_EQ(board->GetContext().Dialogs().GetOpenDialog(), nullptr);
    // Due in the next update, the one in which the robber is seen.
    ASSERT_EQ(board->GetContext().Dialogs().StartDialog("data/game_dialogs/talk.xml", 0.01f), nullptr);
    Step(1);
    ASSERT_NE(board->GetContext().Dialogs().GetOpenDialog(), nullptr);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(), "data/game_dialogs/talk.xml");
    EXPECT_TRUE(board->GetLevelDialogs().IsRobberTutorialPending());
    EXPECT_NE(profile.GetFlag("was_robber_tutorial"), "yes");
    // Closed by the player, it makes way for the tutorial.
    board->OnButtonPress(CLevelHud::kSkipButton);
    ASSERT_TRUE(StepUntil(
        [&] {
            const CGameDialog* open = board->GetContext().Dialogs().GetOpenDialog();
            return open != nullptr && open->GetFile() == "data/game_dialogs/tutorial_robber.xml";
        },
        300));
    EXPECT_EQ(profile.GetFlag("was_robber_tutorial"), "yes");
}

} // namespace
} // namespace levelhostilestest
