// The level's frame rules on their own: the coal mine's mechanism drops coal at frame 22 of its
// plain or upgraded work animation, where its own board has the coal object; any other frame,
// image, a board without the coal or an object without a board sets nothing off.
#include <gtest/gtest.h>

#include "support/FakeSceneBoard.h"

#include "game/level/scripts/CLevelFrameRules.h"

namespace levelframerulestest {
namespace {

using Ruba::CDrawableObject;

constexpr const char* kMechanism = "images/buildings/coal_mine/work/mehanizm/work_stop/mehanizm_0000";

TEST(LevelFrameRulesTest, TheCoalMinesMechanismDropsCoalAtFrame22OfEitherWorkAnimation) {
    CLevelFrameRules rules;
    testsupport::FakeSceneBoard board;
    CDrawableObject coal("images/coal_1", &board);
    coal.SetPosition(50.0f, 60.0f);
    board.objects = {&coal};
    struct Case {
        const char* image;
        int frame;
        bool drops;
    };
    const Case cases[] = {
        {kMechanism, 22, true},
        {"images/buildings/coal_mine/upgrate_work/mehanizm/work_stop/mehanizm_update_0000", 22, true},
        {"Images\\Buildings\\Coal_Mine\\work\\mehanizm\\work_stop\\mehanizm_0000", 22, true},
        {kMechanism, 21, false},
        {kMechanism, 23, false},
        {"images/buildings/gold_mine/work/mehanizm/work_stop/mehanizm_0000", 22, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image << " frame " << c.frame);
        board.spawns.clear();
        CDrawableObject object(c.image, &board);
        rules.OnFrameReached(object, c.frame);
        ASSERT_EQ(board.spawns.size(), c.drops ? 1u : 0u);
        if (c.drops) {
            EXPECT_EQ(board.spawns[0].name, "coal_1");
            EXPECT_EQ(board.spawns[0].x, 50.0f);
            EXPECT_EQ(board.spawns[0].y, 60.0f);
        }
    }

    board.spawns.clear();
    board.objects.clear();
    CDrawableObject withoutCoal(kMechanism, &board);
    rules.OnFrameReached(withoutCoal, 22);
    EXPECT_TRUE(board.spawns.empty());
    CDrawableObject withoutBoard(kMechanism, nullptr);
    rules.OnFrameReached(withoutBoard, 22); // nothing to drop on, and no crash
}

} // namespace
} // namespace levelframerulestest
