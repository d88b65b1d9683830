// Where a town dialog's arrow points on either screen width. The town shows its scene unmoved
// on both (its camera pans over it), while a level moves its scene 128 pixels left on the
// 1024-wide screen and its dialogs' arrows and boxes with it. A town arrow moved the level's
// way would point 128 pixels beside the building it is laid out on.
#include <gtest/gtest.h>

#include "../../town/TownEconomyFixture.h"

#include "game/foundation/globals/GameGlobals.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/town/buildings/CTownBuilding.h"
#include "game/town/dialog/CTownDialog.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/CurrentFolder.h"

namespace {

class TownDialogArrowTest : public ::testing::Test, public towntest::EconomyWorld {};

TEST_F(TownDialogArrowTest, OnEitherScreenWidthATownArrowPointsAtItsBuilding) {
    app.texts[20] = u"Build here";
    AddImage("images/dialogs/arrow_tutorial", 10, 10, 0xFFFF0000u);
    // building_1's site stands at (100, 400), 60 by 40; the arrow is laid out on it.
    const char* file = "data/game_dialogs/town_dialogs/building_1_site.xml";
    folder_.write(file,
                  "<d><p text='20' arrow_image='images/dialogs/arrow_tutorial' arrow_pos='130 420'/></d>");
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "1280 wide" : "1024 wide");
        app.wideScreen = wide;
        OpenTown();
        {
            const testsupport::CurrentFolder here(folder_.path());
            ASSERT_TRUE(Dialog().Open(file, true));
        }
        const CGameDialogPage* page = Dialog().Slot().Get()->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->arrow);
        const CVector2 tip = page->arrow->GetCentre();
        EXPECT_FLOAT_EQ(tip.x, 130.0f);
        EXPECT_FLOAT_EQ(tip.y, 420.0f);
        // The pointer where the arrow stands is over the building it points at.
        gMouseX = static_cast<int>(tip.x);
        gMouseY = static_cast<int>(tip.y);
        EXPECT_TRUE(Building("building_1")->IsMouseOver());
        // 128 pixels to the left (the level's shift) there is no building.
        gMouseX = static_cast<int>(tip.x) - 128;
        EXPECT_FALSE(Building("building_1")->IsMouseOver());
        Dialog().Slot().Close();
    }
}

} // namespace
