// The town's one in-game dialog: opened over another, passed clicks and the skip button,
// starting the next level when its file asks for it, and going with the board.
#include <gtest/gtest.h>

#include "TownFixture.h"

#include <string>

#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

using Ruba::CTownBoard;

constexpr const char* kTalk = "data/game_dialogs/talk.xml";
constexpr const char* kPlay = "data/game_dialogs/play.xml";

class TownDialogTest : public ::testing::Test, public towntest::TownWorld {
protected:
    void SetUp() override {
        app.texts[20] = std::u16string(20, u'a');
        AddImage("images/town/ground", 40, 40, 0xFF804020u);
        folder_.write(kTalk, "<d><p text='20' skip_by_click='0'/></d>");
        folder_.write(kPlay, "<d start_game_on_end='1'><p text='20' skip_by_click='0'/></d>");
        // Past the first visit, whose mayor opens his tutorial at once.
        Build("building_1");
        Open("<Object image=\"images/town/ground\" pos=\"0 0\" render_queue=\"0\"/>");
    }
    bool OpenDialog(const std::string& file, bool townFlag) {
        const testsupport::CurrentFolder here(folder_.path());
        return Dialog().Open(file, townFlag);
    }
    // Updates until the town dialog has gone; the updates taken, or limit + 1.
    int UpdatesToClose(int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Step(1);
            if (!Dialog().IsOpen())
                return i;
        }
        return limit + 1;
    }
};

TEST_F(TownDialogTest, ADialogEndsOnTheSkipButtonAndStartsTheNextLevelWhenItsFileSaysSo) {
    struct Case {
        const char* file;
        bool townFlag;
        bool startsLevel;
    };
    const Case cases[] = {
        {kTalk, true, false},
        {kTalk, false, false},
        {kPlay, true, true},
        {kPlay, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.townFlag ? " town" : " level"));
        Reopen();
        EXPECT_FALSE(Dialog().IsOpen());
        ASSERT_TRUE(OpenDialog(c.file, c.townFlag));
        ASSERT_TRUE(Dialog().IsOpen());
        EXPECT_EQ(Dialog().Slot().Get()->IsTownDialog(), c.townFlag);
        Step(5);
        EXPECT_TRUE(Dialog().IsOpen());
        town->OnButtonPress(CTownHud::kSkipButton);
        EXPECT_TRUE(Dialog().Slot().Get()->IsFinished());
        ASSERT_LE(UpdatesToClose(), 1000);
        EXPECT_EQ(town->GetRequestedPath(), c.startsLevel ? profile->GetNextLevelFile() : "");
    }
}

TEST_F(TownDialogTest, ANewDialogReplacesTheOpenOneAndClosingLeavesNone) {
    ASSERT_TRUE(OpenDialog(kPlay, true));
    CGameDialog* first = Dialog().Slot().Get();
    ASSERT_TRUE(OpenDialog(kTalk, true));
    EXPECT_NE(Dialog().Slot().Get(), first);
    EXPECT_EQ(Dialog().Slot().Get()->GetFile(), kTalk);
    // The replaced dialog does not start the game.
    town->OnButtonPress(CTownHud::kSkipButton);
    ASSERT_LE(UpdatesToClose(), 1000);
    EXPECT_EQ(town->GetRequestedPath(), "");

    ASSERT_TRUE(OpenDialog(kPlay, true));
    Dialog().Slot().Close();
    EXPECT_FALSE(Dialog().IsOpen());
    Step(5);
    EXPECT_EQ(town->GetRequestedPath(), "");
    // Nothing open: clicks and the skip button find nothing to pass on.
    town->OnMouseDown(100, 100, 1);
    town->OnMouseUp(100, 100, 1);
    town->OnButtonPress(CTownHud::kSkipButton);
    EXPECT_FALSE(Dialog().IsOpen());
}

TEST_F(TownDialogTest, TheBoardGoesWithItsDialogOpen) {
    // A dialog shows the skip button it borrows while it stands and takes it away when it goes.
    ASSERT_TRUE(OpenDialog(kTalk, false));
    Ruba::CMyButton* skip = town->Hud().GetButton(CTownHud::kSkipButton);
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->IsVisible());
    Dialog().Slot().Close();
    EXPECT_FALSE(skip->IsVisible());
    EXPECT_FALSE(skip->IsMouseVisible());
    // Going with the board, a dialog that would start the next level starts nothing, and it
    // goes while the skip button it hides still exists (checked under the sanitizers).
    ASSERT_TRUE(OpenDialog(kPlay, false));
    Step(3);
    town->OnMouseDown(100, 100, 1);
    EXPECT_TRUE(skip->IsVisible());
    EXPECT_EQ(town->GetRequestedPath(), "");
    app.switches.clear();
    town.reset();
    EXPECT_TRUE(app.switches.empty());
}

// The dialog that brings the gangsters' boat back revives the boat of the board it is shown on:
// on the town, the town's own scene object, once the dialog has faded in, or as it goes when it
// goes sooner. Another dialog leaves the boat gone.
TEST_F(TownDialogTest, TheBoatDialogBringsTheTownsBoatBack) {
    constexpr const char* kBoat = "data/game_dialogs/level_25_inidian_restored.xml";
    folder_.write(kBoat, "<d><p text='20' skip_by_click='0'/></d>");
    AddImage("images/town/boat_level_25", 40, 20, 0xFF604020u);
    struct Case {
        const char* file;
        bool replacedAtOnce; // another dialog takes its place before it has faded in
        bool revived;
    } cases[] = {
        {kBoat, false, true},
        {kBoat, true, true},
        {kTalk, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.replacedAtOnce ? " replaced" : ""));
        Open("<Object image=\"images/town/ground\" pos=\"0 0\" render_queue=\"0\"/>"
             "<Object image=\"images/town/boat_level_25\" pos=\"200 300\" render_queue=\"1\"/>");
        Ruba::CDrawableObject* boat = town->FindDrawableByName("boat_level_25");
        ASSERT_NE(boat, nullptr);
        boat->SetLifeTime(0.0f);
        ASSERT_FALSE(boat->IsAlive());
        ASSERT_TRUE(OpenDialog(c.file, true));
        if (c.replacedAtOnce) {
            EXPECT_FALSE(boat->IsAlive());
            ASSERT_TRUE(OpenDialog(kTalk, true));
        } else {
            // Not while it fades in.
            for (int i = 0; i < 1000 && Dialog().Slot().Get()->GetDialogAlpha() < 1.0f; ++i) {
                EXPECT_FALSE(boat->IsAlive());
                Step(1);
            }
            // Fully shown in the last update; the update after brings the boat back.
            ASSERT_EQ(Dialog().Slot().Get()->GetDialogAlpha(), 1.0f);
            EXPECT_FALSE(boat->IsAlive());
            Step(1);
        }
        EXPECT_EQ(boat->IsAlive(), c.revived);
        // Back, it stays.
        Step(5);
        EXPECT_EQ(boat->IsAlive(), c.revived);
    }
}

} // namespace
