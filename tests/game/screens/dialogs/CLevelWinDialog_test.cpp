#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include <algorithm>

#include "game/foundation/app/CDialogFactory.h"
#include "game/screens/dialogs/CLevelWinDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/objects/CDrawableObject.h"

using dialogtest::DialogEnvironment;
using dialogtest::RecordingBoard;
using Ruba::CLevelWinDialog;

namespace {

class CLevelWinDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        back = env.Image("images/statistic/statistics", 360, 500);
        env.Image("images/options_dialog/button_ok", 120, 44);
        env.services.texts[157] = u"WIN";
        env.services.currentBoard = &board;
    }
    CLevelWinDialog* OpenWin(int stars, float delay) {
        return env.Open(kDialogLevelWin, new CLevelWinDialog(back, 4, stars, delay), 360, 500);
    }
    // Updates of the board until the sound plays; -1 when it never does within the limit.
    int UpdatesUntilSound(const std::string& name, int limit) {
        for (int update = 1; update <= limit; ++update) {
            board.Update();
            for (const auto& call : env.services.sounds)
                if (call.name == name)
                    return update;
        }
        return -1;
    }

    DialogEnvironment env;
    RecordingBoard board{"data/levels/level_4.xml"};
    Ruba::RubaImage* back = nullptr;
};

TEST_F(CLevelWinDialogTest, StarsChooseTheGradeWordItsAnimationDelayAndItsSound) {
    struct Case {
        int stars;
        const char* word;
        int wordDelayUpdates;
        // The update in which the sound's delay, show delay + word delay stepped down by 0.01
        // in float, first reaches 0.
        int soundUpdate;
    };
    const Case cases[] = {{3, "excellent", 235, 286},
                          {2, "well_done", 190, 241},
                          {1, "good", 145, 196},
                          {0, "complete", 100, 151},
                          {-1, "complete", 55, 106}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        EXPECT_EQ(CLevelWinDialog::GradeWord(c.stars), c.word);
    }
    // The word's sound plays show delay + 1 s + 0.45 s per star after the dialog is built.
    for (const Case& c : {cases[0], cases[3]}) {
        SCOPED_TRACE(c.word);
        env.services.sounds.clear();
        auto* dialog = OpenWin(c.stars, 0.5f);
        Ruba::CDrawableObject* word = dialog->GetWordAnimation();
        ASSERT_NE(word, nullptr);
        EXPECT_NE(word->GetName().find(c.word), std::string::npos) << word->GetName();
        EXPECT_NEAR(word->GetStartDelay(), c.wordDelayUpdates * 0.01f, 1e-4);
        EXPECT_EQ(UpdatesUntilSound(std::string("sounds/statistic/") + c.word, 400), c.soundUpdate);
        env.host.RemoveDialog(kDialogLevelWin);
        env.Step(1);
    }
}

TEST_F(CLevelWinDialogTest, WaitsOutItsDelayHiddenThenFadesInAndRunsTheWord) {
    auto* dialog = OpenWin(2, 0.3f);
    screentest::RecordingGraphics graphics;
    EXPECT_FALSE(dialog->GetContinueButton()->IsVisible());
    env.Step(1);
    EXPECT_FALSE(dialog->GetRestartButton()->IsVisible());
    EXPECT_FALSE(dialog->IsShowDelayOver());
    dialog->Draw(graphics);
    EXPECT_TRUE(graphics.calls.empty());
    // The board's flying stars draw above everything, at full strength, during the delay too.
    dialog->DrawOverlay(graphics);
    EXPECT_EQ(board.fadingDraws, 1);
    EXPECT_TRUE(board.fadingFades.empty());

    // 0.3 s dropped by the float update step is 0 or less in the 31st update.
    env.Step(29);
    EXPECT_FALSE(dialog->IsShowDelayOver());
    EXPECT_FALSE(dialog->GetRestartButton()->IsVisible());
    env.Step(1);
    EXPECT_TRUE(dialog->IsShowDelayOver());
    EXPECT_TRUE(dialog->GetRestartButton()->IsVisible());
    EXPECT_TRUE(dialog->GetContinueButton()->IsVisible());
    EXPECT_EQ(dialog->GetFadeTime(), 0.0f);
    // Fading in: the back image at the fade's alpha, the buttons at the same alpha and deaf.
    env.Step(20);
    dialog->Draw(graphics);
    const auto images = graphics.Of(screentest::DrawCall::kImage);
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images[0].image, back);
    EXPECT_EQ(images[0].color.alpha, 127);
    EXPECT_TRUE(images[0].colorize);
    EXPECT_FLOAT_EQ(dialog->GetRestartButton()->GetAlpha(), 0.5f);
    EXPECT_FALSE(dialog->GetRestartButton()->IsMouseVisible());
    // Fading in, the flying stars stay at full strength.
    ASSERT_FALSE(board.fadingFades.empty());
    EXPECT_EQ(board.fadingFades.back(), 1.0f);
    // The word animation waits for the end of the fade-in before its own delay counts.
    EXPECT_NEAR(dialog->GetWordAnimation()->GetStartDelay(), 1.9f, 1e-4);
    env.Step(30);
    dialog->Draw(graphics);
    EXPECT_TRUE(dialog->GetRestartButton()->IsMouseVisible());
    // The fade's time passes 0.4 s in its 41st update; the delay counts in the 9 after.
    EXPECT_NEAR(dialog->GetWordAnimation()->GetStartDelay(), 1.9f - 9 * 0.01f, 1e-4);
}

TEST_F(CLevelWinDialogTest, TitleIsLetterSpacedAndCentred) {
    auto* dialog = OpenWin(1, 0.0f);
    env.Step(50);
    screentest::RecordingGraphics graphics;
    dialog->Draw(graphics);
    const auto texts = graphics.Of(screentest::DrawCall::kText);
    ASSERT_EQ(texts.size(), 3u);
    // Width 18 and three letters: the first at 180 - (18 + 12) / 2.
    const int expected[] = {165, 177, 189};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i].x, expected[i]);
        EXPECT_EQ(texts[i].y, 100);
    }
    EXPECT_EQ(texts[0].text, u"W");
}

TEST_F(CLevelWinDialogTest, ButtonsSitCentredNearTheBottomContinueAboveRestart) {
    auto* dialog = OpenWin(3, 0.0f);
    const int x = dialog->GetX() + 180 - 60;
    EXPECT_EQ(dialog->GetRestartButton()->GetX(), x);
    EXPECT_EQ(dialog->GetRestartButton()->GetY(), dialog->GetY() + 500 - 83);
    EXPECT_EQ(dialog->GetContinueButton()->GetY(), dialog->GetY() + 500 - 139);
    EXPECT_EQ(dialog->GetRestartButton()->GetWidth(), 120);
    EXPECT_EQ(dialog->GetRestartButton()->GetHeight(), 44);
}

TEST_F(CLevelWinDialogTest, ChoicesFadeOutThenSwitchTheBoard) {
    struct Case {
        int button;
        std::string target;
        bool returnToTown;
    };
    const Case cases[] = {{CLevelWinDialog::kRestartButton, board.GetBoardFile(), false},
                          {CLevelWinDialog::kContinueButton, "data/town/town.xml", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        board.requests.clear();
        board.fadingResets = 0;
        gReturnToTownFlag = false;
        auto* dialog = OpenWin(2, 0.0f);
        env.Step(45);
        Ruba::CMyButton* button = c.button == CLevelWinDialog::kRestartButton ? dialog->GetRestartButton()
                                                                              : dialog->GetContinueButton();
        screentest::RecordingGraphics graphics;
        dialog->Draw(graphics);
        env.Click(button->GetX() + 5, button->GetY() + 5);
        EXPECT_TRUE(dialog->IsClosing());
        // A second choice during the fade changes nothing.
        dialog->OnButtonRelease(CLevelWinDialog::kContinueButton + CLevelWinDialog::kRestartButton -
                                c.button);
        EXPECT_EQ(dialog->GetTargetBoard(), c.target);
        EXPECT_EQ(gReturnToTownFlag, c.returnToTown);

        // The stars fade out with the dialog: their fade is given in the updates; the
        // draws only draw them.
        board.fadingFades.clear();
        env.Step(20);
        ASSERT_EQ(board.fadingFades.size(), 20u);
        EXPECT_NEAR(board.fadingFades.back(), 0.5f, 1e-5);
        env.Step(20);
        EXPECT_NEAR(board.fadingFades.back(), 0.0f, 1e-5);
        const size_t given = board.fadingFades.size();
        const int draws = board.fadingDraws;
        dialog->Draw(graphics);
        dialog->DrawOverlay(graphics);
        EXPECT_EQ(board.fadingFades.size(), given);
        EXPECT_EQ(board.fadingDraws, draws + 1);
        EXPECT_TRUE(board.requests.empty());
        env.Step(1);
        EXPECT_EQ(board.requests, (std::vector<std::string>{c.target}));
        EXPECT_EQ(board.delays, (std::vector<float>{0.0f}));
        EXPECT_EQ(board.fadingResets, 1);
        EXPECT_EQ(env.host.GetDialog(kDialogLevelWin), nullptr);
        env.Step(1);
        board.delays.clear();
    }
    // The level-result dialog plays no button sounds.
    for (const std::string& name : env.SoundNames())
        EXPECT_EQ(name.rfind("sounds/button_", 0), std::string::npos) << name;
}

TEST_F(CLevelWinDialogTest, StandsStillWhileTheWindowIsInTheBackground) {
    auto* dialog = OpenWin(1, 0.2f);
    env.services.active = false;
    env.Step(100);
    EXPECT_EQ(dialog->GetShowDelay(), 0.2f);
    // The delay's 20 updates, then 10 of the fade.
    env.services.active = true;
    env.Step(30);
    EXPECT_FLOAT_EQ(dialog->GetFadeTime(), 0.1f);
    const float fade = dialog->GetFadeTime();
    env.services.active = false;
    env.Step(100);
    EXPECT_EQ(dialog->GetFadeTime(), fade);
}

TEST_F(CLevelWinDialogTest, WithoutABoardNothingIsRequestedOrDrawnAbove) {
    env.services.currentBoard = nullptr;
    auto* dialog = OpenWin(0, 0.0f);
    EXPECT_TRUE(dialog->GetTargetBoard().empty());
    env.Step(45);
    dialog->OnButtonRelease(CLevelWinDialog::kRestartButton);
    env.Step(41);
    EXPECT_EQ(env.host.GetDialog(kDialogLevelWin), nullptr);
    EXPECT_TRUE(board.requests.empty());
    EXPECT_TRUE(board.fadingFades.empty());
    EXPECT_EQ(board.fadingDraws, 0);
}

} // namespace
