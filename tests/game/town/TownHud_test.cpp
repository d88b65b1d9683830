// The town's HUD driven as the game drives it, through the widget manager: what the menu
// buttons do, the profiles button sliding into view while pointed at, and the line naming the
// profile that moves with it and is drawn over the rising star costs.
#include <gtest/gtest.h>

#include "TownEconomyFixture.h"

#include <utility>
#include <vector>

#include "framework/app/RubaAppBase.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/app/CGameApp.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/screens/widgets/RecordingGraphics.h"

namespace {

using Ruba::CTownBoard;

class TownHudTest : public ::testing::Test, public towntest::EconomyWorld {
protected:
    void SetUp() override {
        AddImage("images/town_hud/button_profiles", 200, 58, 0xFF806040u);
        AddImage("images/town_hud/button_play", 220, 72, 0xFF806040u);
        AddImage("images/town_hud/button_menu", 180, 56, 0xFF806040u);
        app.fonts[CFontSource::kMainMenuFont] = &font;
        app.texts[155] = u"Player ";
        Ann().SetFlag("stars_count", "10", false);
        Ann().SetFlag("building_builded_building_1", "yes", false);
        manager.SetScreenArea(IntRect(0, 0, 1024, 768), IntRect(0, 0, 1024, 768));
        OpenTown();
        town->Resize(0, 0, 1024, 768);
        manager.AddWidget(town.get());
    }
    void TearDown() override {
        manager.RemoveWidget(town.get());
        town.reset();
    }
    // Fixed updates of the whole widget tree, the town among it.
    void Frames(int count) {
        const testsupport::CurrentFolder here(folder_.path());
        for (int i = 0; i < count; ++i) {
            CScreenFader::GetInstance()->Update();
            manager.UpdateFrame();
        }
    }
    void Press(int id) {
        Ruba::CMyButton* button = town->Hud().GetButton(id);
        ASSERT_NE(button, nullptr) << id;
        const int x = button->GetX() + button->GetWidth() / 2;
        const int y = button->GetY() + button->GetHeight() - 5;
        manager.HandleMouseMove(x, y);
        manager.HandleMouseDown(x, y, 1);
        manager.HandleMouseUp(x, y, 1);
    }
    Ruba::CMyButton& Profiles() { return *town->Hud().GetButton(CTownHud::kProfilesButton); }

    Ruba::RubaAppBase application;
    Ruba::WidgetManager manager{&application};
    screentest::StubFont font;
};

TEST_F(TownHudTest, MenuButtonsOpenTheirDialogsOrEndTheGame) {
    struct Case {
        int id;
        std::vector<std::pair<bool, bool>> options; // the options dialogs asked for
        int profileLists;
        bool shutdown;
    } cases[] = {
        {CTownHud::kOptionsButton, {{true, false}}, 0, false},
        {CTownHud::kProfilesButton, {}, 1, false},
        {CTownHud::kExitButton, {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        app.optionsDialogs.clear();
        app.userManagerDialogs = 0;
        app.sounds.clear();
        Frames(1);
        Press(c.id);
        EXPECT_EQ(app.optionsDialogs, c.options);
        EXPECT_EQ(app.userManagerDialogs, c.profileLists);
        EXPECT_EQ(application.IsShuttingDown(), c.shutdown);
        ASSERT_FALSE(app.sounds.empty());
        EXPECT_EQ(app.sounds.back().name, "sounds/button_click");
        EXPECT_EQ(town->GetRequestedPath(), "");
    }
}

TEST_F(TownHudTest, TheProfilesButtonSlidesIntoViewWhilePointedAt) {
    Frames(1);
    ASSERT_EQ(Profiles().GetY(), -29);
    // Pointed at, it comes down 100 pixels a second: fully in view after 0.29 s.
    manager.HandleMouseMove(512, 10);
    Frames(28);
    EXPECT_LT(town->Hud().GetProfilesButtonY(), 0.0f);
    Frames(1);
    EXPECT_EQ(town->Hud().GetProfilesButtonY(), 0.0f);
    EXPECT_EQ(Profiles().GetY(), 0);
    Frames(50);
    EXPECT_EQ(Profiles().GetY(), 0);
    // Left, it goes back up at the same speed.
    manager.HandleMouseMove(512, 400);
    Frames(28);
    EXPECT_GT(town->Hud().GetProfilesButtonY(), -29.0f);
    Frames(1);
    EXPECT_EQ(town->Hud().GetProfilesButtonY(), -29.0f);
    EXPECT_EQ(Profiles().GetY(), -29);
}

TEST_F(TownHudTest, TheProfileLineFollowsTheButtonsLabelAndCoversTheStarCosts) {
    // A purchase leaves its rising star cost in the overlay.
    const Ruba::RubaImage* star = AddImage("images/buildings/star_cost", 12, 12, 0xFFFFD000u).image;
    ClickMill();
    ASSERT_EQ(town->Economy().GetFloatingTexts().size(), 1u);
    struct Case {
        bool over;
        bool down;
        int y; // the button at -29, the line 62 below its top, plus the label's offset
    } cases[] = {
        {false, false, 33},
        {true, false, 36}, // pointed at: the hover offset
        {true, true, 35},  // pressed with the pointer on it: the pressed offset
        {false, true, 36}, // held with the pointer gone: the hover offset again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.over) + " " + std::to_string(c.down));
        manager.HandleMouseMove(512, 10);
        if (c.down)
            manager.HandleMouseDown(512, 10, 1);
        if (!c.over)
            manager.HandleMouseMove(512, 400);
        ASSERT_EQ(Profiles().IsOver(), c.over);
        ASSERT_EQ(Profiles().IsDown(), c.down);
        screentest::RecordingGraphics graphics;
        town->DrawOverlay(graphics);
        int line = -1;
        int cost = -1;
        for (size_t i = 0; i < graphics.calls.size(); ++i) {
            const screentest::DrawCall& call = graphics.calls[i];
            if (call.kind == screentest::DrawCall::kText && call.text == u"Player Ann")
                line = static_cast<int>(i);
            if (call.kind == screentest::DrawCall::kImage && call.image == star)
                cost = static_cast<int>(i);
        }
        ASSERT_GE(line, 0);
        ASSERT_GE(cost, 0);
        EXPECT_EQ(graphics.calls[static_cast<size_t>(line)].y, c.y);
        EXPECT_LT(cost, line);
        if (c.down)
            manager.HandleMouseUp(512, 400, 1);
    }
}

} // namespace
