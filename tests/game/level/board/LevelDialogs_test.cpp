// The level board's in-game dialogs on a level made here: dialogs started at once, after a
// delay and replaced; what the board does when one ends, per level; the questions world
// objects ask while one is open; and the board and its dialog going in either order.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/level/hud/CLevelHud.h"
#include "game/level/population/CLevelPopulation.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/producers/CResourceProducer.h"

namespace leveldialogstest {
namespace {

using levelboardtest::LevelBoardTest;

constexpr const char* kTalk = "data/game_dialogs/talk.xml";
constexpr const char* kLater = "data/game_dialogs/later.xml";
constexpr const char* kLatest = "data/game_dialogs/latest.xml";
// A goal far from met keeps a level in play; a level without goals is won at once.
constexpr const char* kOpenGoal =
    "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>";

class LevelDialogsTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        app.texts[20] = std::u16string(20, u'a');
        for (const char* file : {kTalk, kLater, kLatest})
            folder.write(file, "<d><p text='20' skip_by_click='0'/></d>");
    }
    // Loaded, and one update of the shown level on.
    bool LoadLevel(int id, const std::string& attributes = "", const std::string& children = kOpenGoal) {
        if (!Load(WriteLevel(id, "background='data/levels/level_3_back.xml' " + attributes, children)))
            return false;
        Step(1);
        return true;
    }
    // Updates until no dialog is open; the updates taken, or limit + 1.
    int UpdatesToClose(int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Step(1);
            if (board->GetContext().Dialogs().GetOpenDialog() == nullptr)
                return i;
        }
        return limit + 1;
    }
};

TEST_F(LevelDialogsTest, DialogsOpenAtOnceOrAfterTheirDelayAndANewerDelayedOneReplacesTheWaiting) {
    ASSERT_TRUE(LoadLevel(3));
    CGameDialog* talk = board->GetContext().Dialogs().StartDialog(kTalk, 0.0f);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog(), talk);
    EXPECT_EQ(talk->GetFile(), kTalk);
    EXPECT_TRUE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);

    // Delayed: nothing opens now; the newer delayed dialog takes the waiting one's place.
    EXPECT_EQ(board->GetContext().Dialogs().StartDialog(kLater, 2.0f), nullptr);
    EXPECT_EQ(board->GetContext().Dialogs().StartDialog(kLatest, 0.5f), nullptr);
    EXPECT_EQ(board->GetLevelDialogs().Slot().GetDelayedCount(), 1u);
    // 0.5 s dropped by the float update step is 0 or less in the 51st update.
    Step(50);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(), kTalk);
    Step(1);
    ASSERT_TRUE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(), kLatest);
    EXPECT_EQ(board->GetLevelDialogs().Slot().GetDelayedCount(), 0u);
    // The replaced delayed dialog never opens.
    Step(300);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(), kLatest);

    // Started at once over the open one: it replaces it.
    CGameDialog* again = board->GetContext().Dialogs().StartDialog(kTalk, 0.0f);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog(), again);
    EXPECT_EQ(again->GetFile(), kTalk);
}

TEST_F(LevelDialogsTest, WhileADialogShowsItsPageDecidesWhatPersonsAndTheSelectionMayDo) {
    ASSERT_TRUE(LoadLevel(3));
    CBuilding* camp = board->GetLevelStructures().GetMainBuilding();
    ASSERT_NE(camp, nullptr);
    CLevelDialogs& dialogs = board->GetLevelDialogs();
    // Without a dialog everything may go on.
    EXPECT_TRUE(dialogs.IsDialogPageDone());
    EXPECT_TRUE(board->GetContext().Dialogs().IsDialogPageDone());
    // The tutorial calls find no dialog and do nothing.
    board->GetContext().Dialogs().EndWolfTutorialPage();
    dialogs.EndAddWorkerTutorialPage(camp);

    // Where the pointer selects, a selection the pointer has left goes after 0.8 s, unless the
    // open dialog's page points at it or is modal.
    const bool selectsByPointer = gSelectBuildingByMouseOver;
    gSelectBuildingByMouseOver = true;
    enum class Page { kNone, kModal, kNotModal, kAimedAtTheSelection };
    struct Case {
        const char* what;
        Page page;
        bool kept;
    };
    const Case cases[] = {
        {"without a dialog it goes", Page::kNone, false},
        {"a modal page keeps it", Page::kModal, true},
        {"a page that is not modal lets it go", Page::kNotModal, false},
        {"a page aimed at it keeps it", Page::kAimedAtTheSelection, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->GetLevelState().SetStarted(true);
        ClickAt(40, 40);
        ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), camp);
        if (c.page != Page::kNone) {
            CGameDialog* dialog = board->GetContext().Dialogs().StartDialog(kTalk, 0.0f);
            ASSERT_NE(dialog, nullptr);
            dialog->GetPage(0).modal = c.page == Page::kModal;
            if (c.page == Page::kAimedAtTheSelection)
                dialog->GetPage(0).target = camp;
        }
        board->OnMouseMove(100, 140);
        Step(100);
        EXPECT_EQ(board->GetOrderDesk().GetSelectedObject() == camp, c.kept);
        board->GetLevelDialogs().Slot().Close();
        board->GetOrderDesk().SetSelectedObject(nullptr);
    }
    gSelectBuildingByMouseOver = selectsByPointer;
}

TEST_F(LevelDialogsTest, TheEndOfADialogIsHandledByLevelAndBySteadyState) {
    struct Case {
        int level;
        bool goalsDone;
        bool placeholderProfile; // "tech_user" is "yes"
        bool hintFades;
        std::vector<int> createUserDialogs;
    };
    const Case cases[] = {
        {0, false, true, false, {}},
        // Level 0 won: the end of a dialog other than its closing one only makes way for the
        // closing one, whose end leads on (LevelWinTest).
        {0, true, true, false, {}},
        {0, true, false, false, {}},
        {3, false, false, false, {}},
        {3, true, true, false, {}},
        // Before the first click these levels show their start hint again, won or not.
        {7, false, false, true, {}},
        {24, false, false, true, {}},
        {25, true, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.goalsDone ? " won" : "")
                                          << (c.placeholderProfile ? " placeholder" : ""));
        app.createUserDialogs.clear();
        profile.SetFlag("tech_user", "no", false);
        ASSERT_TRUE(LoadLevel(c.level, "", c.goalsDone ? "" : kOpenGoal));
        // Set once loaded: the loading screen itself waits for a placeholder to be named.
        profile.SetFlag("tech_user", c.placeholderProfile ? "yes" : "no", false);
        ASSERT_EQ(board->GetContext().Progress().AreAllGoalsDone(), c.goalsDone);
        Ruba::CDrawableObject* hint = board->GetLevelDialogs().GetStartHint();
        ASSERT_NE(hint, nullptr);
        ASSERT_FALSE(hint->Fade().IsFadingIn());
        ASSERT_NE(board->GetContext().Dialogs().StartDialog(kTalk, 0.0f), nullptr);
        board->GetContext().Dialogs().GetOpenDialog()->Finish(false);
        ASSERT_LE(UpdatesToClose(), 1000);
        EXPECT_EQ(hint->Fade().IsFadingIn(), c.hintFades);
        EXPECT_EQ(app.createUserDialogs, c.createUserDialogs);
        // Once the level has started the hint stays as it is.
        if (c.hintFades) {
            ASSERT_TRUE(LoadLevel(c.level));
            board->GetLevelState().SetStarted(true);
            ASSERT_NE(board->GetContext().Dialogs().StartDialog(kTalk, 0.0f), nullptr);
            board->GetContext().Dialogs().GetOpenDialog()->Finish(false);
            ASSERT_LE(UpdatesToClose(), 1000);
            EXPECT_FALSE(board->GetLevelDialogs().GetStartHint()->Fade().IsFadingIn());
        }
    }
}

// A level dialog ends once its speaker scene has faded out after the box, also when the scene
// file it names is missing, empty, or left unread as out of the data folder: the speaker scene
// is then empty, but it fades like any other (and the skip button with it). Only a dialog that
// names no speaker ends with its box.
// One page of 20 letters (7 s), counted from the update after the start, as float sums of 2 x
// 0.01 a fade step and 0.01 a page step: the box is up in update 51, the page's time is up in
// update 750 and its text has faded in update 800; the box is gone in update 851, and the
// speaker scene, up since update 51 and hiding from then on, in update 902.
TEST_F(LevelDialogsTest, ALevelDialogEndsWhenItsSpeakerSceneHasFadedEvenWithoutAFigure) {
    folder.write("data/game_dialogs/figure.xml",
                 "<scene><Object image='images/test/camp_look' center_pos='10 10'/></scene>");
    folder.write("data/game_dialogs/nobody.xml", "<scene/>");
    const std::string outside = folder.path() + "/data/game_dialogs/figure.xml";
    struct Case {
        const char* what;
        std::string root; // the dialog file's root attributes
        int figures;      // objects of the speaker scene; -1: no speaker scene
        int endsIn;
    };
    const Case cases[] = {
        {"no speaker named", "", -1, 851},
        {"a speaker", "person_xml='data/game_dialogs/figure.xml'", 1, 902},
        {"a missing speaker file", "person_xml='data/game_dialogs/gone.xml'", 0, 902},
        {"a speaker file without objects", "person_xml='data/game_dialogs/nobody.xml'", 0, 902},
        {"an empty speaker name", "person_xml=''", 0, 902},
        {"a speaker file out of the data folder", "person_xml='" + outside + "'", 0, 902},
    };
    ASSERT_TRUE(LoadLevel(3));
    board->OnAttachedToManager(nullptr); // shown: its buttons are made
    Ruba::CMyButton* skip = board->GetLevelHud().GetHudButton(CLevelHud::kSkipButton);
    ASSERT_NE(skip, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("data/game_dialogs/spoken.xml",
                     "<d " + c.root + "><p text='20' skip_by_click='0'/></d>");
        CGameDialog* dialog = board->GetContext().Dialogs().StartDialog("data/game_dialogs/spoken.xml", 0.0f);
        ASSERT_NE(dialog, nullptr);
        Ruba::CBaseBoard* speaker = dialog->GetSpeakerScene();
        EXPECT_EQ(speaker == nullptr, c.figures < 0);
        if (speaker != nullptr) {
            EXPECT_EQ(static_cast<int>(speaker->GetObjects().size()), c.figures);
        }
        Step(51);
        EXPECT_EQ(skip->GetAlpha(), speaker != nullptr ? 1.0f : 0.0f)
            << "the skip button shows with the speaker";
        EXPECT_EQ(UpdatesToClose() + 51, c.endsIn);
    }
}

// Clicks the player makes while a page types out: one on the map shows the rest of the text
// and leaves the page up (only a second click turns it, so nothing goes unread), while a press
// of one of the board's buttons ends a click-to-continue page at once. A page that does not
// turn by click is only completed, by either, and stays its time.
TEST_F(LevelDialogsTest, ClicksWhileAPageTypesOutShowItWholeBeforeTheyTurnIt) {
    app.texts[21] = std::u16string(200, u'b'); // types out in 5 s, stays 30 s
    folder.write("data/game_dialogs/read.xml",
                 "<d><p text='21'/><p text='21'/><p text='21' skip_by_click='0'/></d>");
    ASSERT_TRUE(LoadLevel(3));
    board->GetLevelState().SetStarted(true);
    CGameDialog* dialog = board->GetContext().Dialogs().StartDialog("data/game_dialogs/read.xml", 0.0f);
    ASSERT_NE(dialog, nullptr);
    // An empty spot of the map, away from every object of the scene.
    const int mapX = 900;
    const int mapY = 650;
    // Until the box is up and the page has typed for a second.
    auto typing = [&](int index) {
        for (int i = 0; i < 400 && dialog->GetCurrentPageIndex() != index; ++i)
            Step(1);
        ASSERT_EQ(dialog->GetCurrentPageIndex(), index);
        Step(160);
        ASSERT_TRUE(dialog->GetPage(index).IsRevealing());
    };

    typing(0);
    ClickAt(mapX, mapY);
    EXPECT_FALSE(dialog->GetPage(0).IsRevealing()) << "the rest of the text is shown";
    EXPECT_FALSE(dialog->GetPage(0).IsEnded());
    Step(300);
    EXPECT_EQ(dialog->GetCurrentPageIndex(), 0) << "the page stays for the reader";
    ClickAt(mapX, mapY);
    EXPECT_TRUE(dialog->GetPage(0).IsEnded());

    typing(1);
    board->OnButtonPress(9999);
    EXPECT_TRUE(dialog->GetPage(1).IsEnded()) << "a board button turns the page at once";

    typing(2);
    ClickAt(mapX, mapY);
    ClickAt(mapX, mapY);
    board->OnButtonPress(9999);
    EXPECT_FALSE(dialog->GetPage(2).IsRevealing());
    EXPECT_FALSE(dialog->GetPage(2).IsEnded());
    EXPECT_TRUE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
}

// The player closes the start dialog's last page and at once clicks a tree: the page still
// fades away for half a second and is still the dialog's, which takes the click; once every
// page is shown the click is the map's and sends the settler. A page that another follows takes
// the click while it fades all the same.
TEST_F(LevelDialogsTest, AClickWhileTheLastPageFadesIsTheDialogsAndAfterItTheMaps) {
    folder.write("data/game_dialogs/start.xml",
                 "<d start_game_on_end='1'><p text='20' skip_by_time='0'/></d>");
    folder.write(
        "data/game_dialogs/two.xml",
        "<d start_game_on_end='1'><p text='20' skip_by_time='0'/><p text='20' skip_by_time='0'/></d>");
    for (const char* file : {"data/game_dialogs/start.xml", "data/game_dialogs/two.xml"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(LoadLevel(3, std::string("wood='0' workers_at_main_building='1' dialog='") + file + "'"));
        ClickAt(900, 650); // the first click opens the start dialog
        CGameDialog* dialog = board->GetContext().Dialogs().GetOpenDialog();
        ASSERT_NE(dialog, nullptr);
        Step(200); // shown and typed out
        ASSERT_FALSE(dialog->GetPage(0).IsRevealing());
        ClickAt(900, 650);
        ASSERT_TRUE(dialog->GetPage(0).IsEnded());
        Step(5);
        ASSERT_EQ(board->GetContext().Dialogs().GetOpenDialog(), dialog) << "the page still fades";
        CResourceProducer* tree = board->GetLevelStructures().GetProducers()[0];
        auto dialogClicks = [&] {
            return std::count_if(app.sounds.begin(), app.sounds.end(),
                                 [](const auto& sound) { return sound.name == "sounds/dialog_click"; });
        };
        app.sounds.clear();
        ClickAt(150, 40);
        EXPECT_FALSE(board->GetPopulation().IsTargetedByPerson(tree));
        EXPECT_EQ(dialogClicks(), 1);
        board.reset();
    }

    // With the one page gone the map takes the click, while the box still fades.
    ASSERT_TRUE(LoadLevel(3, "wood='0' workers_at_main_building='1' dialog='data/game_dialogs/start.xml'"));
    ClickAt(900, 650);
    CGameDialog* dialog = board->GetContext().Dialogs().GetOpenDialog();
    ASSERT_NE(dialog, nullptr);
    Step(200);
    ClickAt(900, 650);
    ASSERT_TRUE(StepUntil([&] { return dialog->GetCurrentPage() == nullptr; }, 200));
    ASSERT_EQ(board->GetContext().Dialogs().GetOpenDialog(), dialog) << "the box still fades";
    ClickAt(150, 40);
    EXPECT_TRUE(board->GetPopulation().IsTargetedByPerson(board->GetLevelStructures().GetProducers()[0]));
}

// A switch to a board file that does not read is refused before the level lets go of
// anything: the level fades back in whole, still on the screen for its dialogs, and a dialog
// that ends later enables the goal it names.
TEST_F(LevelDialogsTest, ARefusedSwitchLeavesTheLevelWholeForTheDialogsThatFollow) {
    folder.write("data/game_dialogs/enable.xml",
                 "<d enable_level_task_id_on_end='2'><p text='20' skip_by_click='0'/></d>");
    ASSERT_TRUE(
        LoadLevel(3, "gold='10'",
                  "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/>"
                  "<g type='collect_n_resources' need_name='gold' need_count='5' enabled='0'/></goals>"));
    board->GetLevelState().SetStarted(true);
    app.switchSucceeds = false;
    board->RequestBoard("data/levels/missing.xml", 0.0f);
    Step(200);
    EXPECT_EQ(app.refusedSwitches, std::vector<std::string>{"data/levels/missing.xml"});
    EXPECT_TRUE(board->GetRequestedPath().empty());
    EXPECT_TRUE(CScreenFader::GetInstance()->IsIdle());

    ASSERT_NE(board->GetContext().Dialogs().StartDialog("data/game_dialogs/enable.xml", 0.0f), nullptr);
    ASSERT_LE(UpdatesToClose(), 1000);
    Step(1);
    const auto& goals = board->GetLevelGoals().GetGoals();
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_TRUE(goals[1].enabled);
    EXPECT_TRUE(goals[1].done);
    EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
}

TEST_F(LevelDialogsTest, TheBoardAndItsDialogGoInEitherOrder) {
    // The dialog ends and goes first, then the board.
    ASSERT_TRUE(LoadLevel(3));
    ASSERT_NE(board->GetContext().Dialogs().StartDialog(kTalk, 0.0f), nullptr);
    board->GetContext().Dialogs().GetOpenDialog()->Finish(false);
    ASSERT_LE(UpdatesToClose(), 1000);
    board.reset();

    // The board goes with a dialog open and another waiting.
    ASSERT_TRUE(LoadLevel(3));
    ASSERT_NE(board->GetContext().Dialogs().StartDialog(kTalk, 0.0f), nullptr);
    EXPECT_EQ(board->GetContext().Dialogs().StartDialog(kLater, 1.0f), nullptr);
    Step(3);
    board.reset();

    // Left for another board: the dialog is finished, then deleted when the board is left.
    ASSERT_TRUE(LoadLevel(3));
    ASSERT_NE(board->GetContext().Dialogs().StartDialog(kTalk, 0.0f), nullptr);
    board->RequestBoard("data/town/town.xml", 0.0f);
    EXPECT_TRUE(board->GetContext().Dialogs().GetOpenDialog()->IsFinished());
    board->OnLeave();
    EXPECT_FALSE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
    board.reset();
}

} // namespace
} // namespace leveldialogstest
