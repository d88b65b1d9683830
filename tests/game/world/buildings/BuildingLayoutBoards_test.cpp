#include "game/world/buildings/CBuildingLayoutBoards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/CurrentFolder.h"
#include "support/TempFolder.h"

namespace {

// Layout files of one building type in a data folder made for the test.
class LayoutBoardsTest : public ::testing::Test {
protected:
    LayoutBoardsTest() {
        folder.write("data/buildings/store/stay/back.xml",
                     "<board>"
                     "<Object image='images/buildings/store/store_0000' center_pos='40 50'/>"
                     "<Object image='images/buildings/store/selection' center_pos='40 50'/>"
                     "<Object image='images/paths/path' center_pos='10 90'/>"
                     "<Object image='images/paths/path' center_pos='70 90'/>"
                     "<Object image='images/paths/obstacle_path' center_pos='40 95'/>"
                     "<Object image='images/hud/queue_marker' center_pos='40 -10'/>"
                     "<Object image='images/hud/building_progress' center_pos='40 20'/>"
                     "</board>");
        folder.write("data/buildings/store/work/back.xml",
                     "<board><Object image='images/buildings/store/work_0000' center_pos='40 50'/>"
                     "<Object image='images/hud/queue_marker' center_pos='45 -5'/></board>");
    }

    testsupport::TempFolder folder;
    testsupport::CurrentFolder here{folder.path()};
};

TEST_F(LayoutBoardsTest, AnchorsLeaveTheirPointsAndPathObjectsGiveCentres) {
    CBuildingLayoutBoards layouts("store", CVector2(100, 200));
    layouts.Show("stay", false);
    ASSERT_NE(layouts.GetCurrent(), nullptr);
    EXPECT_EQ(layouts.GetShownFolder(), "stay");
    CVector2 point;
    ASSERT_TRUE(layouts.GetAnchor("queue_marker", point));
    EXPECT_EQ(point, CVector2(140, 190));
    ASSERT_TRUE(layouts.GetAnchor("building_progress", point));
    EXPECT_EQ(point, CVector2(140, 220));
    EXPECT_FALSE(layouts.GetAnchor("info_panel_pos", point));
    EXPECT_EQ(layouts.GetCurrent()->FindDrawableByName("queue_marker"), nullptr);
    ASSERT_NE(layouts.GetCurrent()->FindDrawableByName("selection"), nullptr);
    EXPECT_TRUE(layouts.GetCurrent()->FindDrawableByName("selection")->IsHidden());

    EXPECT_TRUE(layouts.HasPathObjects());
    CVector2 obstacle;
    EXPECT_EQ(layouts.TakePathCentres(obstacle), (std::vector<CVector2>{{10, 90}, {70, 90}}));
    EXPECT_EQ(obstacle, CVector2(40, 95));
    EXPECT_FALSE(layouts.HasPathObjects());
    EXPECT_EQ(layouts.GetCurrent()->GetObjects().size(), 2u);
    // No animations: the default length, and finished.
    EXPECT_FLOAT_EQ(layouts.GetAnimationLength(), 10.0f);
    EXPECT_TRUE(layouts.AreAnimationsFinished());

    // A later layout overwrites the anchors it has and keeps the others.
    layouts.Show("work", false);
    ASSERT_TRUE(layouts.GetAnchor("queue_marker", point));
    EXPECT_EQ(point, CVector2(145, 195));
    EXPECT_TRUE(layouts.GetAnchor("building_progress", point));
}

TEST_F(LayoutBoardsTest, CrossFadeKeepsTheOldLayoutUntilItIsTransparent) {
    CBuildingLayoutBoards layouts("store", CVector2(0, 0));
    layouts.Show("stay", false);
    layouts.Show("work", false);
    EXPECT_EQ(layouts.GetFading(), nullptr);

    layouts.Show("stay", true);
    ASSERT_NE(layouts.GetFading(), nullptr);
    // A second fade replaces the layout fading from before.
    layouts.Show("work", true);
    ASSERT_NE(layouts.GetFading(), nullptr);
    for (int i = 0; i < 49; ++i)
        layouts.Update();
    ASSERT_NE(layouts.GetFading(), nullptr);
    EXPECT_GT(layouts.GetFading()->GetBoardAlpha(), 0.0f);
    layouts.Update();
    EXPECT_EQ(layouts.GetFading(), nullptr);
    EXPECT_EQ(layouts.GetShownFolder(), "work");
}

TEST_F(LayoutBoardsTest, AMissingLayoutFileIsAnEmptyLayout) {
    CBuildingLayoutBoards layouts("store", CVector2(0, 0));
    layouts.Show("broken", true);
    ASSERT_NE(layouts.GetCurrent(), nullptr);
    EXPECT_TRUE(layouts.GetCurrent()->GetObjects().empty());
    EXPECT_FALSE(layouts.HasPathObjects());
    EXPECT_FALSE(layouts.ContainsPoint(0, 0));
    CVector2 point(7, 7);
    EXPECT_FALSE(layouts.GetAnchor("queue_marker", point));
    EXPECT_EQ(point, CVector2(7, 7));
}

} // namespace
