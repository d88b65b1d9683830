// The ability buttons on a level board: made with the HUD in their row at the top, charging
// only while the level is played, presses in each state, the speed factors the world reads,
// the frozen clock, the first-use tutorial pointing at its button, the pulse of charged
// buttons and the charge and run bars drawn over the buttons.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/app/CGameApp.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/roles/CLevelStatus.h"
#include "support/BlockFont.h"

namespace levelabilitiestest {
namespace {

using levelboardtest::LevelBoardTest;
using levelboardtest::Palette;
using Ruba::CGameBoard;

// fast_run charges in 1 s and runs 2 s; fast_work charges in 3 s; froze_time (hard mode only)
// charges in 1 s and runs 4 s; drop_resources comes from level 5 on.
const std::string kAbilitySettingsXml =
    levelboardtest::SettingsXmlWith("", "<abilities>"
                                        "<fast_run charge_time='1' work_time='2' available_level='0'/>"
                                        "<fast_work charge_time='3' available_level='0'/>"
                                        "<froze_time charge_time='1' work_time='4' available_level='0'/>"
                                        "<drop_resources available_level='5'/>"
                                        "</abilities>");

constexpr int kRun = 200;
constexpr int kWork = 201;
constexpr int kFrozeTime = 202;

class LevelAbilityButtonsTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        LoadGameSettings(folder.write("data/game_settings.xml", kAbilitySettingsXml));
        // Buttons 40 x 20: red when charged, yellow while disabled, the run bar green.
        for (const char* base :
             {"images/hud/button_run", "images/hud/button_work", "images/hud/button_froze_time"}) {
            const std::string name = base;
            AddImage(name, 40, 20, Palette().at('R'));
            AddImage(name + "_over", 40, 20, Palette().at('R'));
            AddImage(name + "_down", 40, 20, Palette().at('R'));
            AddImage(name + "_disabled", 40, 20, Palette().at('Y'));
            AddImage(name + "_gold", 40, 20, Palette().at('G'));
        }
    }
    // Level 3 with a goal out of reach, attached, the tutorials already seen unless asked.
    void LoadLevel(bool hardMode, bool tutorialsSeen = true) {
        profile.SetFlag("hard_mode", hardMode ? "yes" : "no", false);
        for (const char* flag : {"was_fast_run_dialog", "was_fast_work_dialog", "was_froze_time_dialog"})
            profile.SetFlag(flag, tutorialsSeen ? "yes" : "no", false);
        ASSERT_TRUE(Load(WriteLevel(
            3, "background='data/levels/level_3_back.xml' min_butterlys_count='0' max_butterlys_count='0'",
            "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")));
        board->OnAttachedToManager(nullptr);
    }
    Ruba::CMyButton* Button(int id) { return board->GetLevelHud().GetAbilityButton(id); }
    const GameAbility& Ability(int id) { return *board->GetLevelAbilities().FindByButton(id); }
    CLevelStatus& Status() { return board->GetContext().Status(); }
};

TEST_F(LevelAbilityButtonsTest, ButtonsAreMadeOnceInARowAtTheTopHiddenAndDisabled) {
    struct Case {
        bool hardMode;
        std::vector<int> xs; // of the buttons 200, 201, ... on the 1280-pixel screen
    };
    const Case cases[] = {{false, {576, 640}}, {true, {544, 608, 672}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hardMode);
        LoadLevel(c.hardMode);
        EXPECT_EQ(board->GetLevelAbilities().GetAbilities().size(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i) {
            Ruba::CMyButton* button = Button(200 + static_cast<int>(i));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetX(), c.xs[i]);
            EXPECT_EQ(button->GetY(), 41);
            EXPECT_EQ(button->GetWidth(), 40);
            EXPECT_EQ(button->GetHeight(), 20);
            EXPECT_TRUE(button->IsHide());
            EXPECT_TRUE(button->IsDisabled());
        }
        EXPECT_EQ(Button(200 + static_cast<int>(c.xs.size())), nullptr);
        Ruba::CMyButton* first = Button(kRun);
        board->OnAttachedToManager(nullptr);
        EXPECT_EQ(Button(kRun), first);
    }
}

TEST_F(LevelAbilityButtonsTest, PressesInEachStateAndTheFactorsTheWorldReads) {
    LoadLevel(false);
    // Before the first click nothing charges.
    Step(300);
    EXPECT_TRUE(Button(kRun)->IsDisabled());
    EXPECT_EQ(Ability(kRun).chargeTimer, 0.0f);
    board->GetLevelState().SetStarted(true);
    struct Row {
        const char* state;
        int updates; // before the press
        int press;
        bool runEnabled;
        bool workEnabled;
        float runFactor; // after the press and one more update
    };
    // fast_run's second of charge is a float sum of 0.01 s steps, which reaches 1 in the 101st
    // update (computed in float).
    const Row rows[] = {
        {"fast_run charging", 50, kRun, false, false, 1.0f},
        {"fast_run charged", 50, kRun, false, false, 1.01f},
        {"fast_run running", 50, kRun, false, false, 1.52f},
        {"fast_work charging", 0, kWork, false, false, 1.53f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        Step(row.updates);
        board->OnButtonPress(row.press);
        EXPECT_EQ(!Button(kRun)->IsDisabled(), row.runEnabled);
        EXPECT_EQ(!Button(kWork)->IsDisabled(), row.workEnabled);
        Step(1);
        EXPECT_FLOAT_EQ(Status().GetFastRunMultiplier(), row.runFactor);
        EXPECT_FLOAT_EQ(Status().GetWorkSpeedFactor(), 1.0f);
    }
    // fast_run's use cost fast_work a second of its charge: it kept the 0.01 s it had beyond
    // that, has charged 53 updates since, and is charged 3 s after the use.
    EXPECT_NEAR(Ability(kWork).chargeTimer, 0.54f, 1e-4f);
    Step(246);
    EXPECT_TRUE(Button(kWork)->IsDisabled());
    Step(1);
    EXPECT_FALSE(Button(kWork)->IsDisabled());
    board->OnButtonPress(kWork);
    Step(100);
    EXPECT_NEAR(Status().GetWorkSpeedFactor(), 2.0f, 1e-5f);
    Step(1);
    EXPECT_FLOAT_EQ(Status().GetWorkSpeedFactor(), 2.0f);
    EXPECT_FLOAT_EQ(Status().GetFastWorkMultiplier(), 2.0f);
}

TEST_F(LevelAbilityButtonsTest, FrozeTimeStopsTheHardModeClockAtOnce) {
    LoadLevel(true);
    board->GetLevelState().SetStarted(true);
    Step(101);
    ASSERT_FALSE(Button(202)->IsDisabled());
    const float before = board->GetLevelClock().GetPlayTime();
    board->OnButtonPress(202);
    EXPECT_TRUE(board->GetLevelClock().IsFrozen());
    // 4 s of 0.01 s steps run out in the 401st update (computed in float).
    Step(400);
    EXPECT_EQ(board->GetLevelClock().GetPlayTime(), before);
    Step(1);
    EXPECT_FALSE(board->GetLevelClock().IsFrozen());
    Step(100);
    EXPECT_GT(board->GetLevelClock().GetPlayTime(), before);
}

TEST_F(LevelAbilityButtonsTest, TheFirstChargeOpensItsTutorialPointingAtTheButtonOnce) {
    AddImage("images/test/arrow", 10, 10, Palette().at('G'));
    app.texts[20] = u"ab";
    folder.write(
        "data/game_dialogs/tutorial_fast_run.xml",
        "<d><p text='20' skip_by_click='0' arrow_image='images/test/arrow' arrow_pos='300 90'/></d>");
    LoadLevel(false, false);
    board->GetLevelState().SetStarted(true);
    Step(101);
    CGameDialog* dialog = board->GetContext().Dialogs().GetOpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(profile.GetFlag("was_fast_run_dialog"), "yes");
    const Ruba::CDrawableObject& arrow = *dialog->GetPage(0).arrow;
    EXPECT_FLOAT_EQ(arrow.GetCentre().x, 596.0f); // the middle of the button at 576
    EXPECT_FLOAT_EQ(arrow.GetCentre().y, 90.0f);
    // While the dialog is open nothing charges.
    const float workCharge = Ability(kWork).chargeTimer;
    Step(200);
    EXPECT_EQ(Ability(kWork).chargeTimer, workCharge);
    dialog->Finish(true);
    for (int i = 0; i < 500 && board->GetContext().Dialogs().GetOpenDialog() != nullptr; ++i)
        Step(1);
    ASSERT_EQ(board->GetContext().Dialogs().GetOpenDialog(), nullptr);
    // Used and charged again: no second tutorial.
    board->OnButtonPress(kRun);
    Step(400);
    EXPECT_FALSE(Button(kRun)->IsDisabled());
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog(), nullptr);
}

// Two abilities charged in the same update: their tutorials come one after the other, each
// marked seen only as it opens, each pointing at its own button and waiting for the player.
TEST_F(LevelAbilityButtonsTest, TutorialsOfAbilitiesChargedTogetherComeOneAfterTheOther) {
    AddImage("images/test/arrow", 10, 10, Palette().at('G'));
    app.texts[20] = u"ab";
    for (const char* name : {"fast_run", "froze_time"})
        folder.write(
            std::string("data/game_dialogs/tutorial_") + name + ".xml",
            "<d><p text='20' skip_by_time='0' arrow_image='images/test/arrow' arrow_pos='300 90'/></d>");
    LoadLevel(true, false);
    board->GetLevelState().SetStarted(true);
    Step(101);
    ASSERT_FALSE(Button(kRun)->IsDisabled());
    ASSERT_FALSE(Button(kFrozeTime)->IsDisabled());
    struct Shown {
        const char* file;
        const char* flag;
        float arrowX; // the middle of the ability's button
    };
    const Shown order[] = {
        {"data/game_dialogs/tutorial_fast_run.xml", "was_fast_run_dialog", 564.0f},
        {"data/game_dialogs/tutorial_froze_time.xml", "was_froze_time_dialog", 692.0f},
    };
    EXPECT_NE(profile.GetFlag(order[1].flag), "yes") << "not seen before it opens";
    for (const Shown& shown : order) {
        SCOPED_TRACE(shown.file);
        CGameDialog* dialog = board->GetContext().Dialogs().GetOpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetFile(), shown.file);
        EXPECT_EQ(profile.GetFlag(shown.flag), "yes");
        EXPECT_FLOAT_EQ(dialog->GetPage(0).arrow->GetCentre().x, shown.arrowX);
        // Left alone it stays; the player closes it.
        Step(3000);
        ASSERT_EQ(board->GetContext().Dialogs().GetOpenDialog(), dialog);
        board->OnButtonPress(CGameBoard::kSkipButton);
        ASSERT_TRUE(StepUntil(
            [&] {
                const CGameDialog* open = board->GetContext().Dialogs().GetOpenDialog();
                return open == nullptr || open->GetFile() != shown.file;
            },
            300));
    }
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog(), nullptr);
    // Nothing is left waiting: no tutorial opens after the last.
    Step(10);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog(), nullptr);
}

TEST_F(LevelAbilityButtonsTest, OnlyChargedButtonsPulseEveryFiveSeconds) {
    LoadLevel(false);
    board->GetLevelState().SetStarted(true);
    // fast_run is used at 2.5 s: it runs until 4.5 s and is charged again at 5.5 s, while
    // fast_work (its charge 1 s shorter) is charged from 4 s on. The first pulse comes 5 s
    // after the loading.
    Step(250);
    board->OnButtonPress(kRun);
    int updates = 250;
    while (updates < 600 && Button(kWork)->GetPulseRepeats() == 0) {
        Step(1);
        ++updates;
    }
    // 5 s less 0.01 s steps in float is 0 or less after the 500th update (computed in float).
    EXPECT_EQ(updates, 500);
    EXPECT_FALSE(Button(kWork)->IsDisabled());
    EXPECT_TRUE(Button(kRun)->IsDisabled());
    EXPECT_EQ(Button(kRun)->GetPulseRepeats(), 0);
}

TEST_F(LevelAbilityButtonsTest, ChargeAndRunBarsAreDrawnOverTheButtons) {
    // A screen 208 pixels wide puts fast_run's button at x = 40 (and fast_work's at 104), where
    // the frame sees it; whatever translation is set, the buttons are drawn where they stand.
    app.width = 208;
    LoadLevel(false);
    board->GetLevelState().SetStarted(true);
    ASSERT_EQ(Button(kRun)->GetX(), 40);
    auto buttonRow = [&] {
        drawFrame([&](Ruba::Graphics& graphics) {
            graphics.TranslateF(-30.0f, -20.0f);
            board->GetLevelHud().DrawAbilityButtons(graphics);
        });
        // The fifth row of cells (y 45), from x 45 to x 85: fast_run's 40 pixels and what lies
        // right of it.
        return Frame().substr(4 * 21 + 4, 5);
    };
    struct Row {
        int updates;
        const char* cells;
    };
    const Row rows[] = {
        {0, "YYYY."},  // nothing charged: the disabled picture
        {50, "RRYY."}, // half charged: 16 pixels of the charge bar from 3 pixels in
        {51, "RRRR."}, // charged (in the 101st update): the normal picture
    };
    for (const Row& row : rows) {
        Step(row.updates);
        EXPECT_EQ(buttonRow(), row.cells) << row.updates;
    }
    board->OnButtonPress(kRun);
    EXPECT_EQ(buttonRow(), "GGGG.");
    Step(100); // half the run time left: 20 pixels of the run bar
    EXPECT_EQ(buttonRow(), "GGYY.");
}

TEST_F(LevelAbilityButtonsTest, ATooltipFadesInAboveItsButtonAfterHalfASecondOfHover) {
    testsupport::BlockFont font;
    app.fonts[CFontSource::kHintFont] = &font;
    app.texts[230] = u"ab"; // 20 pixels wide in the block font
    for (const char* piece : {"left", "middle", "right"})
        AddImage(std::string("images/hud/info_panels/resources_dialog_01_") + piece, 10, 26,
                 Palette().at('G'));
    app.width = 208; // fast_run's button at (40, 41), 40 x 20
    LoadLevel(false);
    // The row of cells at y 15, from x 35 to x 75: the panel spans x 40 to 80 from y 13.
    auto tooltipRow = [&] {
        drawFrame([&](Ruba::Graphics& graphics) { board->DrawOverlay(graphics); });
        return Frame().substr(1 * 21 + 3, 5);
    };
    gMouseX = 50;
    gMouseY = 50;
    struct Row {
        int updates;
        const char* cells;
    };
    const Row rows[] = {
        {45, "....."},  // under half a second of hover: nothing yet
        {100, ".GGGG"}, // faded in from then on
    };
    for (const Row& row : rows) {
        for (int i = 0; i < row.updates; ++i) {
            Button(kRun)->Update();
            Step(1);
        }
        EXPECT_EQ(tooltipRow(), row.cells) << row.updates;
    }
    // The pointer leaves: the tooltip fades out in half a second.
    gMouseX = 0;
    for (int i = 0; i < 50; ++i) {
        Button(kRun)->Update();
        Step(1);
    }
    EXPECT_EQ(tooltipRow(), ".....");
}

TEST_F(LevelAbilityButtonsTest, AnAbilityWithoutATextShowsItsTooltipPanelEmpty) {
    // fast_res has no tooltip text: hovered long enough, its panel still shows, asked 20 pixels
    // wide from x 114 (the button's centre less 10) and drawn as its three pieces, 30 wide.
    LoadGameSettings(folder.write(
        "data/game_settings.xml",
        levelboardtest::SettingsXmlWith("", "<abilities>"
                                            "<fast_run charge_time='1' work_time='2' available_level='0'/>"
                                            "<fast_res available_level='0'/>"
                                            "</abilities>")));
    for (const char* suffix : {"", "_over", "_down", "_disabled", "_gold"})
        AddImage(std::string("images/hud/button_res") + suffix, 40, 20, Palette().at('R'));
    testsupport::BlockFont font;
    app.fonts[CFontSource::kHintFont] = &font;
    for (const char* piece : {"left", "middle", "right"})
        AddImage(std::string("images/hud/info_panels/resources_dialog_01_") + piece, 10, 26,
                 Palette().at('G'));
    app.width = 208; // fast_res's button at (104, 41), 40 x 20
    LoadLevel(false);
    constexpr int kRes = 201;
    ASSERT_EQ(Button(kRes)->GetX(), 104);
    // The row of cells at y 15, from x 105 to x 145: the panel spans x 114 to 144 from y 13.
    auto tooltipRow = [&] {
        drawFrame([&](Ruba::Graphics& graphics) { board->DrawOverlay(graphics); });
        return Frame().substr(1 * 21 + 10, 5);
    };
    gMouseX = 120;
    gMouseY = 50;
    for (int i = 0; i < 150; ++i) {
        Button(kRes)->Update();
        Step(1);
    }
    EXPECT_EQ(tooltipRow(), ".GGG.");
}

} // namespace
} // namespace levelabilitiestest
