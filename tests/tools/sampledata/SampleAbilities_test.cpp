// The rainy heath's abilities on a level board from the sample data's own level file, game
// settings and dialogs, with the HUD's pictures made in memory at their real sizes: the
// buttons it offers each have a use and a tooltip, and the first-use tutorial's arrow, drawn,
// ends just under the button it points at on either screen width.
#include <gtest/gtest.h>

#include "SampleBoardFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/level/abilities/GameAbility.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

using namespace sampledatatest;

constexpr uint32_t kArrowWhite = 0xFFFFFFFFu;
// The top of the part of the screen the tests look at, above the buttons' lower edge.
constexpr int kTop = 60;

class SampleAbilities : public SampleBoardTest {
protected:
    void SetUp() override {
        SampleBoardTest::SetUp();
        // The ability buttons red, the arrow white, both at their real sizes.
        ForEachPictureSize("images/hud", [&](const std::string& name, int width, int height) {
            if (name.rfind("images/hud/button_", 0) == 0)
                AddImage(name, width, height, levelboardtest::Palette().at('R'));
        });
        ForEachPictureSize("images/dialogs", [&](const std::string& name, int width, int height) {
            if (name == "images/dialogs/arrow_tutorial")
                AddImage(name, width, height, kArrowWhite);
        });
        profile.SetFlag("hard_mode", "yes", false);
        profile.SetFlag("tutorial_lose_star_shown", "yes", false);
    }

    void LoadHeath(int width) {
        board.reset();
        app.width = width;
        ASSERT_TRUE(OpenPastTip("data/levels/level_40.xml"));
        board->Resize(0, 0, width, 768);
        board->GetLevelState().SetStarted(true);
    }
};

TEST_F(SampleAbilities, TheHeathOffersOnlyAbilitiesWithAUseEachWithItsTooltip) {
    LoadHeath(1280);
    std::vector<std::string> names;
    for (const GameAbility& ability : board->GetLevelAbilities().GetAbilities()) {
        names.push_back(ability.name);
        EXPECT_GE(ability.tooltipText, 0) << ability.name;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"drop_resources", "fast_run", "fast_work", "froze_time"}));
}

// The arrow bobs; over its whole swing its tip stays below the button and comes within a few
// pixels of it.
TEST_F(SampleAbilities, TheFirstUseTutorialsArrowEndsJustUnderItsButton) {
    for (const int width : {1024, 1280}) {
        SCOPED_TRACE(width);
        for (const char* flag : {"was_fast_run_dialog", "was_fast_work_dialog", "was_froze_time_dialog",
                                 "was_drop_resources_dialog"})
            profile.SetFlag(flag, "no", false);
        LoadHeath(width);
        ASSERT_TRUE(
            StepUntil([&] { return board->GetContext().Dialogs().GetOpenDialog() != nullptr; }, 3000));
        CGameDialog* dialog = board->GetContext().Dialogs().GetOpenDialog();
        ASSERT_GT(dialog->GetPageCount(), 0);
        ASSERT_TRUE(dialog->GetPage(0).arrow);
        const float arrowX = dialog->GetPage(0).arrow->GetCentre().x;
        const Ruba::CMyButton* pointed = nullptr;
        for (const auto& button : board->GetLevelHud().GetAbilityButtons())
            if (static_cast<float>(button->GetX()) + static_cast<float>(button->GetWidth()) / 2.0f == arrowX)
                pointed = button.get();
        ASSERT_NE(pointed, nullptr) << dialog->GetFile();
        const int x = static_cast<int>(arrowX);
        // The page and its arrow fade in first.
        Step(100);
        const int buttonBottom = pointed->GetY() + pointed->GetHeight();
        int highest = 768;
        int lowest = 0;
        // A little over one swing of the arrow's bob, drawn every few updates.
        for (int frame = 0; frame < 30; ++frame) {
            Step(4);
            // The small window shows the screen from (x - 100, kTop) on.
            drawFrame([&](Ruba::Graphics& graphics) {
                graphics.Translate(100 - x, -kTop);
                board->Draw(graphics);
            });
            int tip = -1;
            for (int row = 0; row < graphicstest::kHeight && tip < 0; ++row)
                if (pixel(100, row) == kArrowWhite)
                    tip = kTop + row;
            ASSERT_GE(tip, 0) << "no arrow drawn under x " << x;
            highest = std::min(highest, tip);
            lowest = std::max(lowest, tip);
        }
        EXPECT_GE(highest, buttonBottom) << dialog->GetFile();
        EXPECT_LE(lowest, buttonBottom + 24) << dialog->GetFile();
    }
}

} // namespace
