// The options dialog opened by the level's menu button on a level made here: the level variant
// (restart and back to town) on a level, the tutorial variant (restart only) on the tutorial
// level until it has been won once; the dialog's way out acting on the real level board.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/widgets/WidgetManager.h"
#include "game/foundation/app/CManagerDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/screens/dialogs/COptionsDialog.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/effects/CFloatingText.h"

namespace leveloptionstest {
namespace {

using levelboardtest::LevelBoardTest;
using Ruba::COptionsDialog;

constexpr int kOptionsDialog = 1;

// Opens the options dialog as the application does, on a full widget manager's dialog table,
// and keeps the variants asked for.
class OptionsOpener : public CDialogOpener {
public:
    OptionsOpener() : host(&manager, nullptr) {
        manager.SetScreenArea(IntRect(0, 0, 1280, 768), IntRect(0, 0, 1280, 768));
    }
    CDialogHost* GetDialogHost() const override { return const_cast<CManagerDialogHost*>(&host); }
    void ShowOptionsDialog(bool fromTown, bool townChoice) override {
        asked.push_back({fromTown, townChoice});
        auto* dialog = new COptionsDialog(back, fromTown, townChoice);
        dialog->Resize(430, 94, 420, 580);
        host.AddDialog(kOptionsDialog, dialog);
    }
    COptionsDialog* Open() { return dynamic_cast<COptionsDialog*>(host.GetDialog(kOptionsDialog)); }

    struct Variant {
        bool fromTown;
        bool townChoice;
    };
    Ruba::WidgetManager manager{nullptr};
    CManagerDialogHost host;
    Ruba::RubaImage* back = nullptr;
    std::vector<Variant> asked;
};

class LevelOptionsTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        opener.back = AddImage("images/test/options_back", 420, 580, levelboardtest::Palette().at('K')).image;
        previousOpener = CDialogOpener::Install(&opener);
        gReturnToTownFlag = false;
    }
    void TearDown() override {
        opener.host.RemoveDialog(kOptionsDialog);
        opener.manager.UpdateFrame();
        CDialogOpener::Install(previousOpener);
        gReturnToTownFlag = false;
        LevelBoardTest::TearDown();
    }
    // The level loaded and shown as the current board, its menu button pressed.
    COptionsDialog* OpenFromLevel(int id) {
        if (!Load(WriteLevel(
                id, "background='data/levels/level_3_back.xml'",
                "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")))
            return nullptr;
        app.currentBoard = board.get();
        board->OnButtonPress(Ruba::CGameBoard::kToMenuButton);
        return opener.Open();
    }
    // Presses the dialog's button once it is fully shown, then runs its closing fade.
    void PressAndClose(COptionsDialog* dialog, int id) {
        for (int i = 0; i < 45; ++i)
            opener.manager.UpdateFrame();
        dialog->OnButtonPress(id);
        for (int i = 0; i < 45 && opener.Open() != nullptr; ++i)
            opener.manager.UpdateFrame();
    }

    OptionsOpener opener;
    CDialogOpener* previousOpener = nullptr;
};

TEST_F(LevelOptionsTest, TheMenuButtonOpensTheVariantOfTheLevel) {
    struct Case {
        const char* name;
        int level;
        bool tutorialWon;
        bool townChoice;
    };
    const Case cases[] = {
        {"a level", 3, false, true},
        {"the tutorial level before its first win", 0, false, false},
        {"the tutorial level won before", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUserProfile player(u"player", nullptr);
        if (c.tutorialWon)
            player.StoreLevelResult(0, 2);
        app.activeProfile = &player;
        opener.asked.clear();
        COptionsDialog* dialog = OpenFromLevel(c.level);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(opener.asked.size(), 1u);
        EXPECT_FALSE(opener.asked[0].fromTown);
        EXPECT_EQ(opener.asked[0].townChoice, c.townChoice);
        EXPECT_NE(dialog->GetButton(COptionsDialog::kRestart), nullptr);
        EXPECT_EQ(dialog->GetButton(COptionsDialog::kCredits), nullptr);
        ASSERT_NE(dialog->GetButton(COptionsDialog::kTown), nullptr);
        EXPECT_EQ(dialog->GetButton(COptionsDialog::kTown)->IsVisible(), c.townChoice);
        // The level stands while the dialog is open.
        board->GetLevelState().SetStarted(true);
        const float play = board->GetLevelClock().GetPlayTime();
        Step(50);
        EXPECT_EQ(board->GetLevelClock().GetPlayTime(), play);
        opener.host.RemoveDialog(kOptionsDialog);
        opener.manager.UpdateFrame();
        board.reset();
        app.currentBoard = nullptr;
    }
}

// The options dialog holds the persons, the buildings and the level's dialogs still, but an
// amount just paid keeps rising and fading as it would: it is no part of the level's play.
TEST_F(LevelOptionsTest, PaidAmountsKeepRisingWhileTheOptionsDialogIsOpen) {
    ASSERT_NE(OpenFromLevel(3), nullptr);
    ASSERT_NE(board->GetContext().Dialogs().StartDialog("data/game_dialogs/none.xml", 0.0f), nullptr);
    board->GetLevelHud().ShowResourceChangeText(600.0f, 400.0f, -5, "wood", 0.0f);
    const auto& texts = std::as_const(*board).GetEffects().GetTexts();
    ASSERT_EQ(texts.size(), 1u);
    const CGameDialog* dialog = board->GetContext().Dialogs().GetOpenDialog();
    Step(50);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_LT(texts[0]->GetY(), 400.0f - 15.0f);
    EXPECT_GT(texts[0]->GetAlpha(), 0.0f);
    // A dialog without pages would end in its first update: it is still open.
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog(), dialog);
    // It fades out and goes in its time.
    Step(150);
    EXPECT_TRUE(texts.empty());
}

TEST_F(LevelOptionsTest, TheDialogsWayOutActsOnTheLevel) {
    struct Case {
        const char* name;
        int button;
        std::string request; // empty: the level's own file
        bool toTown;
        bool requests;
    };
    const Case cases[] = {
        {"close", COptionsDialog::kClose, "", false, false},
        {"restart", COptionsDialog::kRestart, "", false, true},
        {"town", COptionsDialog::kTown, "data/town/town.xml", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gReturnToTownFlag = false;
        profile.SetFlag("hard_mode", "no", false);
        COptionsDialog* dialog = OpenFromLevel(3);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(board->GetLevelState().IsHardMode());
        // The difficulty changes at once in the profile; the level reads it when the dialog goes.
        dialog->OnButtonPress(COptionsDialog::kHard);
        EXPECT_EQ(profile.GetFlag("hard_mode"), "yes");
        EXPECT_FALSE(board->GetLevelState().IsHardMode());
        PressAndClose(dialog, c.button);
        ASSERT_EQ(opener.Open(), nullptr);
        EXPECT_TRUE(board->GetLevelState().IsHardMode());
        const std::string expected = c.request.empty() ? board->GetBoardFile() : c.request;
        EXPECT_EQ(board->GetRequestedPath(), c.requests ? expected : std::string());
        EXPECT_EQ(gReturnToTownFlag, c.toTown);
        opener.manager.UpdateFrame();
        board.reset();
        app.currentBoard = nullptr;
    }
}

} // namespace
} // namespace leveloptionstest
