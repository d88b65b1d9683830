// The stand-in town: the return flags it takes, its buttons and where they lead.
#include <gtest/gtest.h>

#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/screens/townstandin/CTownStandIn.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/objects/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

using Ruba::CTownStandIn;

// Each test builds its towns from one board file in a temporary folder, with the scene world
// supplying the images and recording the sounds played.
class TownStandInTest : public ::testing::Test, public scenetest::SceneWorld {
protected:
    void SetUp() override {
        // The sizes matter to the expected positions: 220 by 72 puts Play at x 512 - 110 = 402 and
        // y 768 - 72 = 696.
        AddImage("images/town_hud/button_play", 220, 72, 0xFF806040u);
        AddImage("images/town_hud/button_profiles", 200, 58, 0xFF806040u);
        AddImage("images/town_hud/button_menu", 180, 56, 0xFF806040u);
        AddImage("images/town_hud/more_games", 150, 44, 0xFF806040u);
        file = folder.write("town.xml", "<board level_type=\"town_board\"/>");
    }
    // The fader, flags and settings are global, so whatever a test leaves in them would carry over
    // into the next one.
    void TearDown() override {
        CScreenFader::DestroyInstance();
        gSkipTownLoading = gReturnToTownFlag = false;
        ResetGameSettings();
    }
    testsupport::TempFolder folder;
    std::string file;
};

TEST_F(TownStandInTest, TakesAndClearsTheReturnFlags) {
    gSkipTownLoading = true;
    gReturnToTownFlag = true;
    // The flags must be set before this line, since construction takes them over and clears the
    // globals; the town's own record of them stays true.
    CTownStandIn town(file);
    EXPECT_EQ(town.GetBoardKind(), 3);
    EXPECT_TRUE(town.CameWithSkipLoading());
    EXPECT_TRUE(town.CameWithReturnFlag());
    EXPECT_FALSE(gSkipTownLoading);
    EXPECT_FALSE(gReturnToTownFlag);
}

TEST_F(TownStandInTest, ButtonsStandWhereTheTownHasThemAndLeadOn) {
    struct Case {
        int id;
        int x;
        int y;
        const char* request; // nullptr: no board is asked for
    } cases[] = {
        {CTownStandIn::kPlay, 512 - 110, 768 - 72, "data/select_level/select_level.xml"},
        {CTownStandIn::kMoreGames, 0, 0, "data/credits/credits.xml"},
        {CTownStandIn::kProfiles, 512 - 100, 0, nullptr},
        {CTownStandIn::kOptions, 512 - 406, 687, nullptr},
        {CTownStandIn::kExit, 512 + 227, 687, nullptr},
    };
    gShowMoreGames = true;
    for (const Case& c : cases) {
        // The sound list is shared by all cases, so without this the count of one click would fail
        // from the second case on.
        app.sounds.clear();
        CTownStandIn town(file);
        town.OnAttachedToManager(nullptr);
        Ruba::CMyButton* button = town.GetButton(c.id);
        ASSERT_NE(button, nullptr) << c.id;
        EXPECT_EQ(button->GetX(), c.x) << c.id;
        EXPECT_EQ(button->GetY(), c.y) << c.id;
        town.OnButtonPress(c.id);
        EXPECT_EQ(town.GetRequestedPath(), c.request ? c.request : "") << c.id;
        ASSERT_EQ(app.sounds.size(), 1u) << c.id;
        EXPECT_EQ(app.sounds[0].name, "sounds/button_click");
        // Nothing more while a switch is pending.
        if (c.request != nullptr) {
            // Only the More Games case can reveal a replaced request, as Play would ask for the
            // same path again.
            town.OnButtonPress(CTownStandIn::kPlay);
            EXPECT_EQ(town.GetRequestedPath(), c.request);
        }
    }
    gShowMoreGames = false;
    CTownStandIn town(file);
    town.OnAttachedToManager(nullptr);
    // With the setting off the button still exists and is merely hidden.
    EXPECT_FALSE(town.GetButton(CTownStandIn::kMoreGames)->IsVisible());
}

} // namespace
