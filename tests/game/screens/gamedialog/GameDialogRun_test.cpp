// Running a dialog on the fixed update: fades and page timing, clicks and button presses, the
// tutorial markers, the yes/no question, letters, the end actions, and dialogs that must end
// even when what they wait for never comes.
#include <gtest/gtest.h>

#include "GameDialogFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "support/FakeLevel.h"

namespace gamedialogtest {
namespace {

using Task = testsupport::FakeGameDialogOwner::Task;

// Every fade moves by 2 dt an update as a float sum, so a fade from one end to the other
// takes 51 updates (fifty steps of 0.02f leave a crumb short of 1). The update that ends one
// stage is the first of the next (the box's last fade step already counts page time, and the
// update that ends a page starts its fade).
constexpr int kFade = 51;

// The first page of a new dialog, counted from the dialog's first update: the box is up in
// update 51, the page's elapsed time first reaches its 7 s in update 750 (700 float steps of
// 0.01 from the box's update on) and the page has faded out in update 800.
TEST_F(GameDialogTest, TheFirstPageRunsTheFloatSumsOfItsFadesAndItsTime) {
    auto dialog = OpenPages({"text='20' skip_by_click='0'", "text='20' skip_by_click='0'"});
    const CGameDialogPage& page = dialog->GetPage(0);
    EXPECT_EQ(page.duration, 7.0f);
    int boxUp = 0;
    int timeUp = 0;
    int fadedOut = 0;
    for (int update = 1; update <= 1000 && fadedOut == 0; ++update) {
        dialog->Update();
        if (boxUp == 0 && dialog->GetDialogAlpha() == 1.0f)
            boxUp = update;
        if (timeUp == 0 && page.elapsed >= 7.0f)
            timeUp = update;
        if (dialog->GetCurrentPageIndex() == 1)
            fadedOut = update;
    }
    EXPECT_EQ(boxUp, 51);
    EXPECT_EQ(timeUp, 750);
    EXPECT_EQ(fadedOut, 800);
    EXPECT_EQ(page.pageAlpha, 0.0f);
}

TEST_F(GameDialogTest, APageStaysItsDurationOnceShownThenFadesBeforeTheNext) {
    // 20 characters: 7 s; 100 characters: 15 s.
    auto dialog = OpenPages({"text='20' skip_by_click='0'", "text='100' skip_by_click='0'"});
    EXPECT_EQ(UpdatesToNextPage(*dialog), 800);
    EXPECT_EQ(dialog->GetPage(0).pageAlpha, 0.0f);
    // The next page's box is up already: its own time (0.15f x 100 is a crumb above 15, which
    // 1500 steps of 0.01f pass) and fade only.
    EXPECT_EQ(UpdatesToNextPage(*dialog), 1500 + (kFade - 1));
    // After the last page every fade falls; without a speaker the dialog then ends.
    EXPECT_EQ(UpdatesToEnd(*dialog), kFade);
}

TEST_F(GameDialogTest, TextTypesOutWhileTheBoxIsShownAndTheSpeakerStopsTalkingThen) {
    // 100 characters type out in 2.5 s: the float sum of the update steps reaches it in the
    // 251st update of typing, the first counted in the update the box is up.
    auto dialog = OpenPages({"text='100'"});
    const CGameDialogPage& page = dialog->GetPage(0);
    EXPECT_EQ(page.revealTime, 2.5f);
    Step(*dialog, kFade - 1);
    EXPECT_EQ(page.revealProgress, 0.0f);
    EXPECT_EQ(page.GetRevealShare(), 0.0f);
    Step(*dialog, 125);
    EXPECT_NEAR(page.GetRevealShare(), 0.5f, 1e-5f);
    EXPECT_FALSE(page.revealed);
    Step(*dialog, 125);
    EXPECT_FALSE(page.revealed);
    EXPECT_TRUE(page.IsRevealing());
    Step(*dialog, 1);
    EXPECT_TRUE(page.revealed);
    EXPECT_EQ(page.GetRevealShare(), 1.0f);
    EXPECT_FLOAT_EQ(dialog->GetPromptAlpha(), 1.0f);
}

TEST_F(GameDialogTest, ClicksAndButtonsCompleteTheTextAndEndThePage) {
    struct Case {
        const char* what;
        const char* page;
        std::function<void(CGameDialog&)> act;
        bool revealed;
        bool ended;
    } cases[] = {
        {"a click while typing completes the text", "text='100'",
         [](CGameDialog& d) { d.HandleMapInput(nullptr, true); }, true, false},
        {"a second click ends the page", "text='100'",
         [](CGameDialog& d) {
             d.HandleMapInput(nullptr, true);
             d.HandleMapInput(nullptr, true);
         },
         true, true},
        {"a hover brings the typing closer", "text='400'",
         [](CGameDialog& d) { d.HandleMapInput(nullptr, false); }, false, false},
        {"a board button while typing ends the page", "text='100'",
         [](CGameDialog& d) { d.OnButtonPressed(); }, false, true},
        {"a board button on a page not skipped by clicks completes its text", "text='100' skip_by_click='0'",
         [](CGameDialog& d) { d.OnButtonPressed(); }, true, false},
        {"a click on a page not skipped by clicks completes its text", "text='100' skip_by_click='0'",
         [](CGameDialog& d) { d.HandleMapInput(nullptr, true); }, true, false},
    };
    for (const Case& c : cases) {
        auto dialog = OpenPages({c.page, "text='20'"});
        Step(*dialog, kFade + 10);
        c.act(*dialog);
        const CGameDialogPage& page = dialog->GetPage(0);
        EXPECT_EQ(!page.IsRevealing(), c.revealed) << c.what;
        EXPECT_EQ(page.IsEnded(), c.ended) << c.what;
    }
    // 400 characters type out in 10 s; a hover leaves 4 s of it, and never goes back.
    auto dialog = OpenPages({"text='400'"});
    Step(*dialog, kFade + 10);
    dialog->HandleMapInput(nullptr, false);
    EXPECT_EQ(dialog->GetPage(0).revealProgress, 6.0f);
    Step(*dialog, 100);
    const float typed = dialog->GetPage(0).revealProgress;
    // A second of steps: within half a step of 7 s, not an update either way.
    EXPECT_NEAR(typed, 7.0f, 0.005f);
    dialog->HandleMapInput(nullptr, false);
    EXPECT_EQ(dialog->GetPage(0).revealProgress, typed);
}

TEST_F(GameDialogTest, MarkersDecideWhichMapObjectsEndThePageAndWhichAreAllowed) {
    testsupport::FakeLevel level;
    auto wolf = std::make_unique<CPerson>(level.context, nullptr, nullptr, "wolf", std::vector<int>{});
    MapObject hall("town_hall_2", "town_hall");
    MapObject camp("camp_big", "camp");
    MapObject mirror("fish_river_mirror", "fish_river");
    MapObject farm("farm", "farm");
    MapObject luggage("luggage_01", "luggage");
    MapObject stranger("tree_00", "tree_00");
    MapObject wolfTarget("wolf", "wolf");
    wolfTarget.linkedPerson = wolf.get();
    MapObject target("target", "target");

    struct Case {
        const char* marker;
        bool withTarget;
        CInteractionObj* object;
        bool click;
        bool blocked;
        bool ends;
        bool allowed;
    } cases[] = {
        {"tutorial_click_on_town_hall", false, &hall, false, false, true, false},
        {"tutorial_click_on_town_hall", false, &stranger, true, true, false, false},
        {"tutorial_click_on_research_point", true, &target, true, false, true, true},
        {"tutorial_click_on_research_point", true, &stranger, true, true, false, false},
        {"tutorial_click_on_main_building", false, &camp, true, false, true, true},
        {"tutorial_select_fish_river", false, &mirror, false, false, true, false},
        {"tutorial_select_gold_mine", true, &target, true, false, true, true},
        {"tutorial_select_farm", true, &target, true, false, true, false},
        {"tutorial_select_farm", true, &farm, true, true, false, true},
        {"tutorial_wolf", false, &wolfTarget, true, false, true, true},
        {"tutorial_wolf", false, &stranger, true, true, false, false},
        {"select_fish_river", false, &mirror, true, false, true, true},
        {"tutorial_golden_foundry", false, &stranger, true, true, false, false},
        {"minigame_tutorial", false, &luggage, true, false, true, false},
        {"minigame_tutorial", false, nullptr, true, true, false, false},
        {"close_by_click_on_interaction_obj", true, &target, true, false, true, true},
        {"close_by_click_on_interaction_obj", true, &target, false, true, false, true},
        // Markers that name no map objects, and none at all: the target alone, else modality.
        {"tutorial_buy_worker", false, &stranger, true, true, false, false},
        {"", true, &target, true, false, false, true},
        {"", true, &stranger, true, true, false, false},
        {"", false, &stranger, true, true, false, false},
    };
    for (const Case& c : cases) {
        // Fully typed, so that clicks do not end the page by themselves.
        auto dialog =
            OpenPages({std::string("text='20' skip_by_click='0' special_marker='") + c.marker + "'"});
        if (c.withTarget)
            dialog->GetPage(0).target = &target;
        Step(*dialog, kFade + 60);
        const std::string what = std::string(c.marker) + (c.click ? " click " : " hover ") +
                                 (c.object ? c.object->GetKindName() : std::string("nothing"));
        EXPECT_EQ(dialog->IsObjectAllowed(c.object), c.allowed) << what;
        EXPECT_EQ(dialog->HandleMapInput(c.object, c.click), c.blocked) << what;
        EXPECT_EQ(dialog->GetPage(0).IsEnded(), c.ends) << what;
    }

    // A page that is not modal lets everything through; a finished dialog too.
    auto open = OpenPages({"modal='0' skip_by_click='0'"});
    EXPECT_FALSE(open->HandleMapInput(&stranger, true));
    EXPECT_TRUE(open->IsObjectAllowed(&stranger));
    EXPECT_FALSE(open->IsObjectAllowed(nullptr));
    auto finished = OpenPages({"skip_by_click='0'"});
    finished->Finish(true);
    EXPECT_FALSE(finished->HandleMapInput(&stranger, true));
    EXPECT_TRUE(finished->IsObjectAllowed(&stranger));
}

TEST_F(GameDialogTest, GameEventsEndTheirTutorialPages) {
    MapObject goldMine("gold_mine_2", "gold_mine");
    MapObject fishRiver("fish_river_mirror", "fish_river");
    MapObject farm("farm", "farm");
    MapObject target("target", "target");
    struct Case {
        const char* marker;
        std::function<void(CGameDialog&)> event;
        bool ends;
    } cases[] = {
        {"tutorial_wolf", [](CGameDialog& d) { d.OnHeroActsOnWolf(); }, true},
        {"tutorial_select_farm", [](CGameDialog& d) { d.OnHeroActsOnWolf(); }, false},
        {"tutorial_click_add_worker", [&](CGameDialog& d) { d.OnWorkerAdded(&goldMine); }, true},
        {"tutorial_click_add_worker", [&](CGameDialog& d) { d.OnWorkerAdded(&fishRiver); }, true},
        {"tutorial_click_add_worker", [&](CGameDialog& d) { d.OnWorkerAdded(&farm); }, false},
        {"tutorial_click_add_worker_farm", [&](CGameDialog& d) { d.OnWorkerAdded(&farm); }, true},
        {"tutorial_click_add_worker_gold_mine", [&](CGameDialog& d) { d.OnWorkerAdded(&goldMine); }, true},
        {"tutorial_click_add_worker_coal_mine", [&](CGameDialog& d) { d.OnWorkerAdded(&goldMine); }, false},
        {"tutorial_click_add_worker_farm", [](CGameDialog& d) { d.OnWorkerAdded(nullptr); }, false},
        {"tutorial_buy_worker", [](CGameDialog& d) { d.OnWorkerHired(); }, true},
        {"tutorial_build_town_building_1", [](CGameDialog& d) { d.OnTownBuildingFinished("building_1"); },
         true},
        {"tutorial_build_town_building_1", [](CGameDialog& d) { d.OnTownBuildingFinished("building_2"); },
         false},
        {"close_by_click_on_interaction_obj", [&](CGameDialog& d) { d.OnObjectClicked(&target); }, true},
        {"close_by_click_on_interaction_obj", [&](CGameDialog& d) { d.OnObjectClicked(&farm); }, false},
        {"tutorial_yes_no", [](CGameDialog& d) { d.AnswerYes(); }, true},
        {"tutorial_wolf", [](CGameDialog& d) { d.AnswerYes(); }, false},
    };
    for (const Case& c : cases) {
        auto dialog =
            OpenPages({std::string("skip_by_time='0' skip_by_click='0' special_marker='") + c.marker + "'"});
        dialog->GetPage(0).target = &target;
        Step(*dialog, kFade + 10);
        c.event(*dialog);
        EXPECT_EQ(dialog->GetPage(0).IsEnded(), c.ends) << c.marker;
    }
}

TEST_F(GameDialogTest, YesNoButtonsFadeWithTheQuestionAndNoSkipsTheTutorial) {
    auto dialog =
        OpenPages({"text='20' need_yesno_buttons='1' special_marker='tutorial_yes_no' skip_by_time='0'",
                   "text='20' skip_by_time='0'"},
                  "position='428 100' enable_level_task_id_on_end='4 5'");
    // A question page applies the end goals as it starts.
    EXPECT_EQ(owner.tasks, (std::vector<Task>{{4, false}, {5, true}}));
    dialog->SetYesNoButtons(&yes, &no);
    EXPECT_EQ(yes.GetX(), 350);
    EXPECT_EQ(yes.GetY(), 215);
    EXPECT_EQ(no.GetX(), 595);
    EXPECT_TRUE(yes.IsVisible());
    EXPECT_TRUE(yes.IsHide());
    EXPECT_FALSE(yes.IsMouseVisible());
    // The question fades in from the update the box is up, and the buttons follow it one
    // update later.
    Step(*dialog, kFade + kFade - 1);
    EXPECT_LT(yes.GetAlpha(), 1.0f);
    Step(*dialog, 1);
    EXPECT_EQ(yes.GetAlpha(), 1.0f);
    EXPECT_TRUE(no.IsMouseVisible());

    // Yes moves to the next page, and the buttons fade out with it.
    dialog->AnswerYes();
    UpdatesToNextPage(*dialog);
    // The buttons follow the question's fade one update later.
    Step(*dialog, kFade + 1);
    EXPECT_EQ(yes.GetAlpha(), 0.0f);
    EXPECT_FALSE(yes.IsMouseVisible());
    // No only answers the question.
    dialog->AnswerNo();
    EXPECT_FALSE(dialog->IsFinished());
    EXPECT_EQ(profile.GetFlag("tutorial_skiped"), "");

    auto asked = OpenPages({"need_yesno_buttons='1' special_marker='tutorial_yes_no'", "text='20'"});
    asked->SetYesNoButtons(&yes, &no);
    asked->AnswerNo();
    EXPECT_TRUE(asked->IsFinished());
    EXPECT_EQ(profile.GetFlag("tutorial_skiped"), "yes");
    EXPECT_EQ(UpdatesToEnd(*asked), 1);

    // The buttons go back hidden and out of the way with the dialog.
    dialog.reset();
    asked.reset();
    EXPECT_FALSE(yes.IsVisible());
    EXPECT_EQ(no.GetX(), -100);
    EXPECT_FALSE(skip.IsVisible());
    EXPECT_FALSE(skip.IsMouseVisible());
}

TEST_F(GameDialogTest, LetterPagesHideTheBoxAndTheSpeakerAndBringThemBack) {
    AddImage("images/speaker", 20, 20, 0xFFFF0000u);
    AddImage("images/dialogs/letter_back", 40, 30, 0xFFFFFFFFu);
    folder.write("data/game_dialogs/pastor.xml",
                 "<scene><Object image='images/speaker' pos='10 20'/></scene>");
    auto dialog = OpenPages({"text='20' skip_by_click='0'", "text='20' letter_phrase='1' skip_by_click='0'",
                             "text='20' skip_by_click='0'"},
                            "person_xml='data/game_dialogs/pastor.xml'");
    Ruba::CBaseBoard* speaker = dialog->GetSpeakerScene();
    ASSERT_NE(speaker, nullptr);
    UpdatesToNextPage(*dialog);
    // The speaker follows the letter one update later.
    Step(*dialog, kFade + 1);
    EXPECT_EQ(dialog->GetDialogAlpha(), 0.0f);
    EXPECT_EQ(dialog->GetLetterAlpha(), 1.0f);
    EXPECT_EQ(speaker->GetBoardAlpha(), 0.0f);
    EXPECT_FALSE(skip.IsMouseVisible());
    // The letter page's time runs once the letter is up.
    EXPECT_GT(dialog->GetPage(1).elapsed, 0.0f);

    UpdatesToNextPage(*dialog);
    Step(*dialog, kFade + 1);
    EXPECT_EQ(dialog->GetDialogAlpha(), 1.0f);
    EXPECT_EQ(dialog->GetLetterAlpha(), 0.0f);
    EXPECT_EQ(speaker->GetBoardAlpha(), 1.0f);
    EXPECT_TRUE(skip.IsMouseVisible());
}

TEST_F(GameDialogTest, StartAndEndGoalsRunOnceWhileTheOwnerIsOnTheScreen) {
    auto dialog =
        OpenPages({"text='20'"}, "enable_level_task_id_on_start='1 2' enable_level_task_id_on_end='3'");
    // The box is fully up in update 51; the start goals come in the update after.
    Step(*dialog, kFade);
    EXPECT_TRUE(owner.tasks.empty());
    Step(*dialog, 1);
    EXPECT_EQ(owner.tasks, (std::vector<Task>{{1, false}, {2, true}}));
    dialog->Finish(false);
    dialog->Finish(false);
    dialog.reset();
    EXPECT_EQ(owner.tasks, (std::vector<Task>{{1, false}, {2, true}, {3, false}}));

    // Closed before it was fully shown: both lists still run, the end ones first.
    owner.tasks.clear();
    OpenPages({"text='20'"}, "enable_level_task_id_on_start='1' enable_level_task_id_on_end='3'").reset();
    EXPECT_EQ(owner.tasks, (std::vector<Task>{{3, false}, {1, false}}));

    // Not while the owner is being replaced, and never on the town map.
    owner.tasks.clear();
    owner.current = false;
    OpenPages({"text='20'"}, "enable_level_task_id_on_start='1' enable_level_task_id_on_end='3'").reset();
    owner.current = true;
    owner.town = true;
    OpenPages({"text='20'"}, "enable_level_task_id_on_start='1' enable_level_task_id_on_end='3'").reset();
    EXPECT_TRUE(owner.tasks.empty());
}

TEST_F(GameDialogTest, OpeningADialogOverAnotherKeepsTheFirstOnesEndGoals) {
    // The owner keeps one dialog; a new one replaces it, and the old one's goals still come.
    std::unique_ptr<CGameDialog> open = OpenPages({"text='20'"}, "enable_level_task_id_on_end='7'");
    Step(*open, 10);
    open = OpenPages({"text='20'"}, "enable_level_task_id_on_end='8'");
    EXPECT_EQ(owner.tasks, (std::vector<Task>{{7, false}}));
    open.reset();
    EXPECT_EQ(owner.tasks, (std::vector<Task>{{7, false}, {8, false}}));
}

TEST_F(GameDialogTest, LastActionsOfParticularFiles) {
    // Skipping the tree tutorial marks the tutorial skipped; finishing it otherwise does not.
    Open("lelel_0_tree_builded.xml", "<d><p/></d>")->Finish(false);
    EXPECT_EQ(profile.GetFlag("tutorial_skiped"), "");
    Open("lelel_0_tree_builded.xml", "<d><p/></d>")->Finish(true);
    EXPECT_EQ(profile.GetFlag("tutorial_skiped"), "yes");
    // The robber tutorial wakes the robber when it goes; the boat dialog revives its boat.
    OpenPages({"special_marker='tutorial_robber'"}).reset();
    OpenPages({"", "special_marker='tutorial_robber'"}).reset();
    Open("level_25_inidian_restored.xml", "<d><p/></d>").reset();
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"WakeActiveRobber", "Revive boat_level_25"}));
    // A board that is no level revives it too.
    owner.calls.clear();
    owner.town = true;
    Open("level_25_inidian_restored.xml", "<d><p/></d>", /*town=*/true).reset();
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"Revive boat_level_25"}));
}

TEST_F(GameDialogTest, PersonsUpdateOnlyOnPagesThatAskForIt) {
    auto dialog = OpenPages({"skip_by_click='0'", "need_persons_update='1'"});
    EXPECT_FALSE(dialog->AllowsPersonsUpdate());
    dialog->GetPage(0).End();
    UpdatesToNextPage(*dialog);
    EXPECT_TRUE(dialog->AllowsPersonsUpdate());
    auto finished = OpenPages({""});
    finished->Finish(true);
    EXPECT_TRUE(finished->AllowsPersonsUpdate());
}

// A page that neither time nor a click moves on waits for its event. Where no skip button is
// there to end the dialog (a town dialog) it would wait for good, so its time ends it when the
// event cannot come, and a bounded wait when it could; a level's text page waits for as long as
// it takes, since its skip button is always there.
TEST_F(GameDialogTest, PagesThatWaitForWhatCannotComeEndOnlyWithoutASkipButton) {
    struct Case {
        const char* what;
        const char* page;
        bool answerButtons;
        int updatesToEnd; // after the box is up
    } cases[] = {
        // No marker and neither time nor clicks: nothing could end it, so its time does.
        {"no marker", "text='20' skip_by_time='0' skip_by_click='0'", false, 700},
        {"a marker of no event",
         "text='20' skip_by_time='0' skip_by_click='0' special_marker='dont_scale_arrow'", false, 700},
        // A marker that needs the page's target, without one.
        {"a target marker without target",
         "text='20' skip_by_time='0' skip_by_click='0' special_marker='tutorial_select_gold_mine'", false,
         700},
        {"the tutorial question without buttons",
         "text='20' skip_by_time='0' skip_by_click='0' special_marker='tutorial_yes_no'", false, 700},
        // An event that could come but does not: the wait is bounded.
        {"a wolf that never comes",
         "text='20' skip_by_time='0' skip_by_click='0' special_marker='tutorial_wolf'", false, 12000},
        {"the question not answered",
         "text='20' skip_by_time='0' skip_by_click='0' special_marker='tutorial_yes_no'", true, 12000},
    };
    for (const bool town : {false, true}) {
        owner.town = town;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            auto dialog = Open("test.xml", std::string("<dialog><page ") + c.page + "/></dialog>", town);
            if (c.answerButtons)
                dialog->SetYesNoButtons(&yes, &no);
            Step(*dialog, kFade - 1);
            if (town)
                EXPECT_EQ(UpdatesToNextPage(*dialog), c.updatesToEnd + (kFade - 1));
            else
                EXPECT_EQ(UpdatesToNextPage(*dialog, 20000), 20001) << "the page waits on";
        }
    }
}

TEST_F(GameDialogTest, LevelDialogsEndOnceTheirSpeakerHasFadedOrWithoutOne) {
    AddImage("images/speaker", 20, 20, 0xFFFF0000u);
    folder.write("data/game_dialogs/cherif.xml",
                 "<scene><Object image='images/speaker' pos='10 20'/></scene>");
    // The speaker's own fade-out, as its scene runs it.
    Ruba::CBaseBoard scene("data/game_dialogs/cherif.xml", false);
    scene.LoadObjects("data/game_dialogs/cherif.xml");
    scene.BeginHide();
    int speakerFade = 0;
    while (scene.GetBoardAlpha() > 0.0f && speakerFade < 1000) {
        scene.Update();
        ++speakerFade;
    }
    ASSERT_GT(speakerFade, 1);

    auto spoken = OpenPages({"text='20'"}, "person_xml='data/game_dialogs/cherif.xml'");
    Step(*spoken, kFade + 1);
    ASSERT_EQ(spoken->GetSpeakerScene()->GetBoardAlpha(), 1.0f);
    spoken->Finish(true);
    // The box fades, then the speaker, which starts to hide in the box's last update.
    EXPECT_EQ(UpdatesToEnd(*spoken), kFade + speakerFade);

    // A speaker whose fade stalls (the game window is in the background, which pauses boards)
    // is waited for a bounded time.
    // The wait counts from the box's last update and first reaches its second, a float sum of
    // update steps, 100 updates after it.
    auto stalled = OpenPages({"text='20'"}, "person_xml='data/game_dialogs/cherif.xml'");
    Step(*stalled, kFade + 1);
    stalled->Finish(true);
    app.active = false;
    EXPECT_EQ(UpdatesToEnd(*stalled), kFade + 100);
    app.active = true;

    // A missing speaker file leaves the speaker scene empty; it fades all the same.
    auto unseen = OpenPages({"text='20'"}, "person_xml='data/game_dialogs/missing.xml'");
    Step(*unseen, kFade + 1);
    unseen->Finish(true);
    EXPECT_EQ(UpdatesToEnd(*unseen), kFade + speakerFade);

    // No speaker named: the dialog ends with its box.
    auto silent = OpenPages({"text='20'"});
    Step(*silent, kFade);
    silent->Finish(true);
    EXPECT_EQ(UpdatesToEnd(*silent), kFade);
}

TEST_F(GameDialogTest, AddWorkerArrowsPointAboveTheButtonOrStayWhereTheyAre) {
    AddImage("images/arrow", 10, 10, 0xFF0000FFu);
    const std::string page =
        "arrow_image='images/arrow' arrow_pos='428 50' special_marker='tutorial_click_add_worker_gold_river'";
    auto unplaced = OpenPages({page});
    EXPECT_FLOAT_EQ(unplaced->GetPage(0).arrow->GetCentre().x, 300.0f);
    EXPECT_FLOAT_EQ(unplaced->GetPage(0).arrow->GetCentre().y, 50.0f);
    owner.hasActionButton = true;
    owner.actionButtonX = 640.0f;
    owner.actionButtonY = 500.0f;
    auto placed = OpenPages({page});
    EXPECT_FLOAT_EQ(placed->GetPage(0).arrow->GetCentre().x, 640.0f);
    EXPECT_FLOAT_EQ(placed->GetPage(0).arrow->GetCentre().y, 410.0f);
    EXPECT_EQ(owner.buttonsAsked, (std::vector<int>{0, 0}));
}

TEST_F(GameDialogTest, TownDialogsFollowTheCameraAndMirrorAtTheScreenEdge) {
    AddImage("images/dialogs/back_town", 300, 100, 0xFFFFFFFFu);
    AddImage("images/dialogs/back_town_mirrored", 300, 100, 0xFFFFFFFFu);
    owner.town = true;
    auto dialog = Open("town_dialogs/person.xml", "<d><p/></d>", true);
    EXPECT_EQ(skip.GetX(), app.width);
    gSceneScaleX = gSceneScaleY = 2.0f;
    gSceneShiftX = 10.0f;
    dialog->MoveTo(100.0f, 20.0f, IntRect());
    float x = 0.0f;
    float y = 0.0f;
    dialog->GetBackPosition(x, y);
    EXPECT_FLOAT_EQ(x, (100.0f + 64.0f) * 2.0f + 10.0f - 64.0f);
    EXPECT_FLOAT_EQ(y, (20.0f + 180.0f) * 2.0f - 180.0f);
    EXPECT_FALSE(dialog->IsMirrored());
    gSceneScaleX = gSceneScaleY = 1.0f;
    gSceneShiftX = 0.0f;
    // Past the right edge the box turns to the other side, and stays so.
    dialog->MoveTo(800.0f, 20.0f, IntRect());
    EXPECT_TRUE(dialog->IsMirrored());
    dialog->GetBackPosition(x, y);
    EXPECT_FLOAT_EQ(x, 800.0f + 64.0f - 274.0f);
    dialog->MoveTo(100.0f, 20.0f, IntRect());
    EXPECT_TRUE(dialog->IsMirrored());

    // Over the panel it turns only when it then stays clear of the left edge.
    auto other = Open("town_dialogs/person.xml", "<d><p/></d>", true);
    other->MoveTo(100.0f, 20.0f, IntRect(0, 0, 200, 768));
    EXPECT_FALSE(other->IsMirrored());
    auto turned = Open("town_dialogs/person.xml", "<d><p/></d>", true);
    turned->MoveTo(400.0f, 20.0f, IntRect(500, 0, 200, 768));
    EXPECT_TRUE(turned->IsMirrored());
    turned->GetBackPosition(x, y);
    EXPECT_FLOAT_EQ(x, 400.0f + 64.0f - 274.0f);
}

} // namespace
} // namespace gamedialogtest
