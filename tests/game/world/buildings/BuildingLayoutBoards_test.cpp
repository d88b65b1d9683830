#include <gtest/gtest.h>

#include "support/FakeLevel.h"

#include "game/world/buildings/CBuildingLayoutBoards.h"

#include <string>
#include <utility>
#include <vector>

#include "game/world/board/CBaseBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "support/CurrentFolder.h"
#include "support/FakeSceneBoard.h"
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
    // On the map, as the anchors: moved by the layout's origin.
    EXPECT_EQ(layouts.TakePathCentres(obstacle), (std::vector<CVector2>{{110, 290}, {170, 290}}));
    EXPECT_EQ(obstacle, CVector2(140, 295));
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
    // Its alpha falls by 2 x 0.01 per update in float: 1 reaches 0 at the 51st update.
    for (int i = 0; i < 50; ++i)
        layouts.UpdateFading();
    ASSERT_NE(layouts.GetFading(), nullptr);
    EXPECT_GT(layouts.GetFading()->GetBoardAlpha(), 0.0f);
    layouts.UpdateFading();
    EXPECT_EQ(layouts.GetFading(), nullptr);
    EXPECT_EQ(layouts.GetShownFolder(), "work");
}

// The longest running time of the layout's animations that play once: frames over frames per
// second, below 0 at a negative rate. Looped ones and ones that would never end (no rate, or
// one so small the time is endless) do not count; a layout without any that count lasts 10 s,
// and one whose only such animations have no frames lasts nothing.
TEST_F(LayoutBoardsTest, TheLayoutLastsItsLongestAnimationThatPlaysOnce) {
    folder.write("data/animations/layout_length_three_frames.anm", "2\n15\n0 0\n0 0\n0 0\n");
    folder.write("data/animations/layout_length_six_frames.anm", "5\n20\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n");
    folder.write("data/animations/layout_length_still.anm", "2\n0\n0 0\n0 0\n0 0\n");
    folder.write("data/animations/layout_length_crawling.anm", "2\n1e-40\n0 0\n0 0\n0 0\n");
    folder.write("data/animations/layout_length_backward.anm", "2\n-15\n0 0\n0 0\n0 0\n");
    folder.write("data/animations/layout_length_no_frames.anm", "-1\n15\n");
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, bool>> animations; // file, looped
        float length;
    };
    const Case cases[] = {
        {"none", {}, 10.0f},
        {"looped only", {{"three_frames", true}}, 10.0f},
        {"never advancing", {{"still", false}}, 10.0f},
        {"endlessly slow", {{"crawling", false}}, 10.0f},
        {"backward", {{"backward", false}, {"still", false}}, -0.2f},
        {"backward beside forward", {{"backward", false}, {"three_frames", false}}, 0.2f},
        {"longest of two", {{"three_frames", false}, {"six_frames", false}, {"no_frames", false}}, 0.3f},
        {"without frames", {{"no_frames", false}, {"three_frames", true}}, 0.0f},
    };
    for (const Case& c : cases) {
        std::string layout = "<board>";
        for (const auto& [file, looped] : c.animations)
            layout += std::string("<Object image='images/buildings/store/store_0000' center_pos='40 50' "
                                  "animation='data/animations/layout_length_") +
                      file + ".anm' animation_looped='" + (looped ? "1" : "0") + "'/>";
        folder.write("data/buildings/store/building_process/back.xml", layout + "</board>");
        CBuildingLayoutBoards layouts("store", CVector2(0, 0));
        layouts.Show("building_process", false);
        EXPECT_FLOAT_EQ(layouts.GetAnimationLength(), c.length) << c.what;
    }
}

// Without a time setting, a construction lasts its layout's animation: a backward one ends the
// construction at its first work step, one that never advances leaves the default 10 s.
TEST_F(LayoutBoardsTest, AConstructionWithoutATimeSettingLastsItsLayoutsAnimation) {
    folder.write("data/animations/construction_forward.anm", "2\n15\n0 0\n0 0\n0 0\n");
    folder.write("data/animations/construction_backward.anm", "2\n-15\n0 0\n0 0\n0 0\n");
    folder.write("data/animations/construction_still.anm", "2\n0\n0 0\n0 0\n0 0\n");
    struct Case {
        const char* file;
        int endsAt;     // the update whose work step ends the construction; 0: not in 10 updates
        float progress; // after 10 updates, while it goes on
    };
    const Case cases[] = {
        {"forward", 0, 0.5f}, // 0.2 s
        {"backward", 2, 0.0f},
        {"still", 0, 0.01f}, // 10 s
    };
    testsupport::FakeLevel level;
    testsupport::FakeSceneBoard board;
    Ruba::CDrawableObject levelObject("", &board);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        folder.write(
            "data/buildings/store/building_process/back.xml",
            std::string("<board><Object image='images/buildings/store/store_0000' center_pos='40 50' "
                        "animation='data/animations/construction_") +
                c.file + ".anm' animation_looped='0'/></board>");
        CBuilding building(&levelObject, "store", "not_build", level.context, CBuilding::Links{});
        CPerson worker(level.context, nullptr, nullptr, "worker", std::vector<int>{});
        int endedAt = 0;
        for (int update = 1; update <= 10 && endedAt == 0; ++update) {
            if (static_cast<CInteractionObj&>(building).DoWork(worker))
                endedAt = update;
            building.UpdateFrame();
        }
        EXPECT_EQ(endedAt, c.endsAt);
        if (c.endsAt != 0) {
            EXPECT_TRUE(building.IsBuilt());
        } else {
            ASSERT_EQ(building.GetState(), kBuildingConstruction);
            EXPECT_NEAR(static_cast<CInteractionObj&>(building).GetProgress(), c.progress, 1e-4f);
        }
    }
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

// The building's layout is its current layout board only: not another building's, and not the
// one fading out behind it after a switch.
TEST_F(LayoutBoardsTest, ABuildingOwnsOnlyItsCurrentLayout) {
    testsupport::FakeLevel level;
    testsupport::FakeSceneBoard board;
    Ruba::CDrawableObject levelObject("", &board);
    CBuilding building(&levelObject, "store", "stay", level.context, CBuilding::Links{});
    CBuilding other(&levelObject, "store", "stay", level.context, CBuilding::Links{});
    Ruba::CBaseBoard* standing = static_cast<CInteractionObj&>(building).GetLayout();
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(building.GetLayouts().GetCurrentBoard(), standing);
    EXPECT_NE(building.GetLayouts().GetCurrentBoard(), static_cast<CSceneBoard*>(&board));
    EXPECT_NE(building.GetLayouts().GetCurrentBoard(), static_cast<CInteractionObj&>(other).GetLayout());

    building.BreakDown(0.0f, false);
    auto& boards = static_cast<CBuildingLayoutBoards&>(building.GetLayouts());
    ASSERT_EQ(boards.GetFading(), standing);
    EXPECT_NE(building.GetLayouts().GetCurrentBoard(), standing);
    ASSERT_NE(static_cast<CInteractionObj&>(building).GetLayout(), nullptr);
    EXPECT_EQ(building.GetLayouts().GetCurrentBoard(), static_cast<CInteractionObj&>(building).GetLayout());
}

// A standing building of a type with effects of its own starts with its work objects gone or
// still; other objects, and every object of a type without such effects, are left as loaded.
TEST_F(LayoutBoardsTest, IdleLayoutsByType) {
    struct Case {
        const char* type;
        std::vector<const char*> gone;
        std::vector<const char*> kept;
    };
    const Case cases[] = {
        {"elevator", {"elevator_bag", "elevator_smoke", "elevator_dust", "elevator_finish"}, {"cabbage"}},
        {"farm", {"cabbage", "berry"}, {"elevator_bag"}},
        // The pigsty's smoke only has its emitter stopped: the object stays.
        {"pigsty", {"pig_1", "pig_2", "pig_5", "pig_8"}, {"smoke_1", "pig_3", "pig_4", "pig_6", "pig_7"}},
        {"sawmill_work", {"sawdust_1", "smoke_1", "wood_work"}, {"pig_1"}},
        {"golden_foundry", {"gold_work", "gold_work_2"}, {"smoke_1"}},
        {"lodge", {}, {"cabbage", "smoke_1", "pig_1", "gold_work", "elevator_bag"}},
    };
    testsupport::FakeLevel level;
    testsupport::FakeSceneBoard board;
    Ruba::CDrawableObject levelObject("", &board);
    for (const Case& c : cases) {
        std::string objects;
        for (const std::vector<const char*>* names : {&c.gone, &c.kept})
            for (const char* name : *names)
                objects += std::string("<Object image='images/parts/") + name + "' center_pos='5 5'/>";
        folder.write(std::string("data/buildings/") + c.type + "/stay/back.xml",
                     "<board>" + objects + "</board>");
        CBuilding building(&levelObject, c.type, "stay", level.context, CBuilding::Links{});
        for (const char* name : c.gone) {
            const std::vector<Ruba::CDrawableObject*> found = building.GetLayouts().FindObjects(name);
            ASSERT_EQ(found.size(), 1u) << c.type << " " << name;
            EXPECT_FALSE(found.front()->IsAlive()) << c.type << " " << name;
        }
        for (const char* name : c.kept) {
            const std::vector<Ruba::CDrawableObject*> found = building.GetLayouts().FindObjects(name);
            ASSERT_EQ(found.size(), 1u) << c.type << " " << name;
            EXPECT_TRUE(found.front()->IsAlive()) << c.type << " " << name;
        }
    }
}

} // namespace
