// The level drawn after its set-up: the scene of the file, the camp's and the tree's layouts
// drawn by their world objects over it, and nothing of what the set-up took out of the scene.
#include "game/level/board/LevelBoardFixture.h"

namespace leveldrawtest {
namespace {

using levelboardtest::LevelBoardTest;

TEST_F(LevelBoardTest, TheLevelIsDrawnAfterItsSetUp) {
    ASSERT_TRUE(Load(WriteLevel(3, "background='data/levels/level_3_back.xml' min_butterlys_count='0'"
                                   " max_butterlys_count='0'")));
    Step(100); // the fade-in has ended
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    // The camp's layout stands on its scene object's top-left (30, 30); the tree's on the
    // top-left of its 4 x 4 fallback picture (148, 38).
    EXPECT_EQ(Frame(), "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKRRKKKKKKKKKKKKKKK\n"
                       "KKKRRKKKKKKKKKKGKKKK\n"
                       "KKKKKKKKKKKKKKKGKKKK\n"
                       "KKKKKKKKKKKKKKKGKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n");
}

} // namespace
} // namespace leveldrawtest
