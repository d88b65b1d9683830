// The level's action buttons on their own: a refresh marked for later waits for the update
// that runs it and runs once, the pointer counts as over a button only while the button is
// shown in full, the look-ups between actions and buttons, and presses with nothing selected
// that order nothing.
#include <gtest/gtest.h>

#include "support/FakeRouteMeasureWorld.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/level/actions/CLevelActionButtons.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/routes/CLevelWayGraphs.h"
#include "game/level/stock/CLevelStock.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "support/FakeActionButtonLevel.h"
#include "support/FakeGameServices.h"
#include "support/FakeLevel.h"
#include "support/FakeStockLevel.h"
#include "support/RecordingLevelStage.h"
#include "support/SilentBuildingEffects.h"

namespace actionbuttonstest {
namespace {

using Calls = std::vector<std::string>;

// The index in this list decides the button's id (index + 1), its place in the row and its slot in
// hud. kActionUpgrade has to stay out, because the look-up test uses it as an action that has no
// button.
constexpr std::array<int, 3> kActions = {kActionAddWorker, kActionBuyWorker, kActionBuyFood1};

// Each test gets a real CLevelActionButtons over test doubles, and the doubles' call log shows
// what a press or a refresh asked of the level. The declaration order matters: members are built
// from top to bottom, so the level, structures, stock and measures stand before the buttons object
// that takes them. The constructor body runs last and registers the widgets.
class LevelActionButtonsTest : public ::testing::Test {
protected:
    LevelActionButtonsTest() {
        // The HUD's buttons, side by side and fully shown, as a selected building leaves them.
        for (size_t i = 0; i < kActions.size(); ++i) {
            hud[i] = std::make_unique<Ruba::CMyButton>(static_cast<int>(i) + 1, nullptr);
            // Left edges fall at 100, 150 and 200. With a width of 40 there is a gap of 10 pixels
            // between neighbours, so a point just past one button is not yet on the next.
            hud[i]->Resize(100 + 50 * static_cast<int>(i), 200, 40, 30);
            hud[i]->SetVisible(true);
            hud[i]->SetAlpha(1.0f);
            hud[i]->SetMouseVisible(true);
            buttons.AddActionButton(kActions[i], hud[i].get());
        }
    }
    // The pointer position is global and outlives the fixture, so it goes back to (0, 0), which
    // lies outside the row, before another test runs.
    ~LevelActionButtonsTest() override {
        gMouseX = 0;
        gMouseY = 0;
    }

    testsupport::FakeGameServices services;
    testsupport::FakeActionButtonLevel world;
    testsupport::FakeLevel level;
    // A level without buildings.
    testsupport::RecordingLevelStage stage;
    testsupport::SilentBuildingEffects buildingEffects;
    CLevelStructures structures{stage, level.context, {buildingEffects}, {level.routes}};
    testsupport::FakeStockLevel stockLevel;
    CLevelStock stock{{stockLevel, stockLevel, stockLevel, level.context, stockLevel, level.persons,
                       level.progress, level.status}};
    // The routes of a level without way points or persons.
    CLevelWayGraphs graphs;
    testsupport::FakeRouteMeasureWorld noPersons;
    CLevelRouteMeasures measures{graphs, {level.status, structures, noPersons, stock}};
    // Owns the widgets, while the buttons object is handed raw pointers. Being declared before it,
    // the widgets are destroyed after it.
    std::array<std::unique_ptr<Ruba::CMyButton>, kActions.size()> hud;
    // One world fills the last four roles, so calls through any of them would land in the same
    // log, in order.
    CLevelActionButtons buttons{{level.status, level.progress, level.persons, level.resources, structures,
                                 measures, world, world, world, world}};
};

TEST_F(LevelActionButtonsTest, ARefreshMarkedForLaterRunsOnceAtTheUpdateThatRefreshes) {
    struct Case {
        const char* what;
        void (*mark)(CLevelActionButtons&);
    };
    const Case cases[] = {
        {"a refresh asked for later", [](CLevelActionButtons& b) { b.UpdateWorkerButtons(true); }},
        {"a change of the stock, twice",
         [](CLevelActionButtons& b) {
             // Two marks before one update must still give a single refresh, so this case expects
             // the same one-entry log as the other.
             b.OnStockChanged();
             b.OnStockChanged();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left the buttons out of the mouse's reach and fading out. Without this
        // reset the checks made before the refresh would see that old state.
        for (const auto& button : hud) {
            button->SetMouseVisible(true);
            button->SetAlpha(1.0f);
            button->FadeIn(1.0f);
        }
        world.calls.clear();
        c.mark(buttons);
        EXPECT_TRUE(world.calls.empty()) << "marking asks nothing of the level";
        for (const auto& button : hud) {
            EXPECT_TRUE(button->IsMouseVisible());
            EXPECT_FALSE(button->IsFadingOut());
        }
        buttons.RefreshWorkerButtonsIfDirty();
        // Nothing is selected: every button leaves the mouse and fades out.
        EXPECT_EQ(world.calls, Calls({"selection"}));
        for (const auto& button : hud) {
            EXPECT_FALSE(button->IsMouseVisible());
            EXPECT_TRUE(button->IsFadingOut());
        }
        // With the log emptied, a second call that records nothing shows that the first one used
        // up the mark.
        world.calls.clear();
        buttons.RefreshWorkerButtonsIfDirty();
        EXPECT_TRUE(world.calls.empty()) << "a refresh runs once per mark";
    }
}

// The edges are half open: a button at 100 that is 40 wide takes x 100 to 139, and one at 200 that
// is 30 high takes y 200 to 229. So (139, 229) counts as inside and x 140 does not.
TEST_F(LevelActionButtonsTest, ThePointerIsOverAButtonOnlyWhileTheButtonIsShownInFull) {
    struct Case {
        const char* what;
        bool visible;
        float alpha;
        int x, y;
        bool over;
    };
    const Case cases[] = {
        {"inside the first button", true, 1.0f, 100, 200, true},
        {"at its far corner", true, 1.0f, 139, 229, true},
        {"just past its right edge", true, 1.0f, 140, 210, false},
        {"just above it", true, 1.0f, 120, 199, false},
        {"inside but hidden", false, 1.0f, 120, 210, false},
        {"inside while fading", true, 0.5f, 120, 210, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the first button stands under these points.
        hud[0]->SetVisible(c.visible);
        hud[0]->SetAlpha(c.alpha);
        // The query is answered from the global pointer position: no mouse event is sent and no
        // widget is updated in between.
        gMouseX = c.x;
        gMouseY = c.y;
        EXPECT_EQ(buttons.IsMouseOverActionButton(), c.over);
    }
}

TEST_F(LevelActionButtonsTest, ActionsAndTheirButtonsAreFoundBothWays) {
    for (size_t i = 0; i < kActions.size(); ++i) {
        SCOPED_TRACE(kActions[i]);
        EXPECT_EQ(buttons.GetActionButton(kActions[i]), hud[i].get());
        EXPECT_EQ(buttons.GetActionIdOfButton(hud[i].get()), kActions[i]);
        // The centre is the corner plus half the size. For the second button that is 150 + 20 =
        // 170 across and 200 + 15 = 215 down.
        EXPECT_EQ(buttons.GetActionButtonCenter(kActions[i]),
                  CVector2(static_cast<float>(120 + 50 * static_cast<int>(i)), 215.0f));
        EXPECT_EQ(buttons.GetActionButtonWidth(kActions[i]), 40);
        EXPECT_EQ(buttons.GetActionButtonHeight(kActions[i]), 30);
    }
    // An action without a button, and a button of no action.
    Ruba::CMyButton other(9, nullptr);
    EXPECT_EQ(buttons.GetActionButton(kActionUpgrade), nullptr);
    EXPECT_EQ(buttons.GetActionButtonCenter(kActionUpgrade), CVector2());
    EXPECT_EQ(buttons.GetActionButtonWidth(kActionUpgrade), 0);
    EXPECT_EQ(buttons.GetActionButtonHeight(kActionUpgrade), 0);
    EXPECT_EQ(buttons.GetActionIdOfButton(&other), kActionNone);
    EXPECT_EQ(buttons.GetActionButtonTitle(&other), std::u16string());
}

TEST_F(LevelActionButtonsTest, PressesWithNothingSelectedOrderNothing) {
    struct Case {
        const char* what;
        void (*press)(CLevelActionButtons&, Ruba::CMyButton*);
        float alphaAfter; // of every button
    };
    const Case cases[] = {
        {"add a worker: the buttons vanish at once",
         [](CLevelActionButtons& b, Ruba::CMyButton* button) { b.PressAddWorker(button); }, 0.0f},
        {"hire", [](CLevelActionButtons& b, Ruba::CMyButton* button) { b.PressBuyWorker(button); }, 1.0f},
        {"a disabled button's click",
         [](CLevelActionButtons& b, Ruba::CMyButton*) { EXPECT_FALSE(b.OnDisabledActionButtonClick()); },
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The add-worker case leaves the buttons at alpha 0, which would spoil the expected 1.0 of
        // the cases after it.
        for (const auto& button : hud)
            button->SetAlpha(1.0f);
        world.calls.clear();
        // The second button is passed in each case, yet the alpha is checked on the whole row: a
        // press that hides the buttons hides them all, not just the one pressed.
        c.press(buttons, hud[1].get());
        EXPECT_EQ(world.calls, Calls({"selection"}));
        for (const auto& button : hud)
            EXPECT_EQ(button->GetAlpha(), c.alphaAfter);
        EXPECT_EQ(buttons.GetWorkerHireProgress(), 0.0f);
        buttons.UpdateWorkerHire();
        buttons.RefreshWorkerButtonsIfDirty();
        // The log is not cleared after the press, so it must still hold that single entry. A
        // marked refresh would have asked for the selection again and added a second one.
        EXPECT_EQ(world.calls, Calls({"selection"})) << "no hire runs and no refresh is marked";
    }
}

} // namespace
} // namespace actionbuttonstest
