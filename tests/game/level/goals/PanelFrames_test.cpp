// Golden frames on the software device: the task panel with a crossed, checked entry beside an
// open one, and the clock panel half-way through its time with the medal marks and frost.
#include <gtest/gtest.h>

#include "GoalsFixture.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsWindowTest.h"
#include "game/level/goals/CLevelClock.h"
#include "support/FakeClockLevel.h"

namespace goalstest {
namespace {

// Engine-layout pixels: red in the low byte.
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFFFF0000u;
constexpr uint32_t kYellow = 0xFF00FFFFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class PanelFramesTest : public graphicstest::GraphicsWindowTest {
protected:
    void Image(const std::string& name, int width, int height, uint32_t pixel) {
        images_.push_back(solidImage(width, height, pixel));
        CImageEntry entry;
        entry.name = name;
        entry.image = images_.back().get();
        services.images[name] = entry;
    }

    // A clock whose gold time is 10 s, with the silver and bronze multipliers given, after 10 s of
    // play with the lost-star tutorial already shown.
    static void PlayTenSeconds(testsupport::FakeClockLevel& world, CLevelClock& clock, float silver,
                               float bronze) {
        clock.SetGoldTime(10.0f, silver, bronze);
        world.flags.insert("tutorial_lose_star_shown");
        for (int i = 0; i < 1000; ++i)
            clock.Update();
    }

    // The frame sampled every 5 pixels (at the middle of each cell): R red, G green, B blue,
    // Y yellow, W white, . black, ? anything else.
    std::string Frame() {
        std::string out;
        for (int row = 0; row < graphicstest::kHeight / 5; ++row) {
            for (int col = 0; col < graphicstest::kWidth / 5; ++col)
                out += Letter(pixel(col * 5 + 2, row * 5 + 2));
            out += '\n';
        }
        return out;
    }

    static char Letter(uint32_t argb) {
        switch (argb) {
        case 0xFF000000u:
            return '.';
        case 0xFFFF0000u:
            return 'R';
        case 0xFF00FF00u:
            return 'G';
        case 0xFF0000FFu:
            return 'B';
        case 0xFFFFFF00u:
            return 'Y';
        case 0xFFFFFFFFu:
            return 'W';
        default:
            return '?';
        }
    }

    testsupport::FakeGameServices services;
    LetterFont font;

private:
    std::vector<std::unique_ptr<Ruba::RubaImage>> images_;
};

TEST_F(PanelFramesTest, TaskPanelWithACrossedEntry) {
    Image("images/hud/checkbox_off", 15, 15, kRed);
    Image("images/hud/checkbox_on", 15, 15, kGreen);
    Image("images/hud/line_left", 5, 3, kYellow);
    Image("images/hud/line_middle", 4, 3, kYellow);
    Image("images/hud/line_right", 5, 3, kYellow);
    services.fonts[CLevelGoals::kHudFontSlot] = &font;
    services.texts[1] = u"%i/%i";
    testsupport::FakeGoalWorld world;
    world.boardWidth = 200;
    world.spawnEffects = false;
    CLevelGoals goals(world.Level());
    const std::string element =
        R"(<goals><g type="collect_n_resources" need_name="gold" need_count="4" text="1"/>
        <g type="collect_n_resources" need_name="wood" need_count="10" text="1"/></goals>)";
    std::unique_ptr<CXmlNode> node = ParseElement(element);
    ASSERT_NE(node, nullptr);
    goals.ReadGoals(*node);
    world.stock[Resource::kGold] = 4;
    goals.UpdateTaskProgress(CLevelGoals::kNoPoint, CLevelGoals::kNoPoint, false, -1);
    // Crossed and checked, before its fade-out.
    for (int i = 0; i < 200 && goals.GetGoals()[0].checkFade < 1.0f; ++i)
        goals.UpdateTaskPanel(-100, -100);
    ASSERT_EQ(goals.GetGoals()[0].alpha, 1.0f);
    ASSERT_EQ(goals.GetGoals()[0].lineLength, 50.0f); // "4/4" and 20
    drawFrame([&](Ruba::Graphics& graphics) {
        graphics.Translate(0, -640); // the panel's first line at y 97
        goals.Draw(graphics);
    });
    // The crossed entry: its checked box (green), its text and the line through it (yellow);
    // the open entry, wrapped to the next line, with its empty box (red).
    EXPECT_EQ(Frame(), "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       ".GGG....................................\n"
                       ".GGG....................................\n"
                       ".GGG....................................\n"
                       "......YYYYYYYYYY........................\n"
                       "......WWWWWW............................\n"
                       ".RRR..WWWWWW............................\n"
                       ".RRR..WWWWWW............................\n"
                       ".RRR..WWWWWW............................\n"
                       "........................................\n"
                       "......WWWWWWWW..........................\n"
                       "......WWWWWWWW..........................\n"
                       "......WWWWWWWW..........................\n"
                       "......WWWWWWWW..........................\n"
                       "........................................\n"
                       "........................................\n");
}

TEST_F(PanelFramesTest, ClockPanelHalfWayWithFrost) {
    Image("images/hud/time_panel_back", 30, 80, kBlue);
    Image("images/hud/time_panel", 20, 60, kGreen);
    Image("images/hud/time_panel_over", 5, 5, kWhite);
    Image("images/hud/time_stick", 10, 4, kRed);
    Image("images/hud/frost", 10, 40, kYellow);
    testsupport::FakeClockLevel world;
    CLevelClock clock(world.status, world, world, world);
    PlayTenSeconds(world, clock, 1.5f, 2.0f);
    clock.SetFrost(0.5f, 1.0f);
    drawFrame([&](Ruba::Graphics& graphics) {
        graphics.Translate(20, -400);
        clock.DrawTimePanel(graphics);
    });
    // The back (blue) with the lower half of the clock (green) left, the gold and silver
    // marks (red) a half and three quarters down, the frame's corner piece (white) and the
    // frost (yellow) over the lower half of its own height.
    EXPECT_EQ(Frame(), "........................................\n"
                       "....BBBBBB..............................\n"
                       "....BBBBBB..............................\n"
                       "...WBBBBBB..............................\n"
                       "....BBBBBB..............................\n"
                       "....BBBBBB..............................\n"
                       "..YYBBBBBB..............................\n"
                       "..YYBBBBBB..............................\n"
                       "..YYBBBBBB..............................\n"
                       "..YYBBBBBB..............................\n"
                       "....BBBBBB..............................\n"
                       "....BBBBBB..............................\n"
                       "....RRBBBB..............................\n"
                       "....BGGGGB..............................\n"
                       "....BGGGGB..............................\n"
                       "....RRGGGB..............................\n"
                       "....BGGGGB..............................\n"
                       ".....GGGG...............................\n"
                       ".....GGGG...............................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n"
                       "........................................\n");
}

// A medal time past the bronze one puts its mark where the times say, below the clock, not held
// at its foot: a silver multiplier of 3 against a bronze one of 2 draws the silver mark half the
// clock's height under its bottom.
TEST_F(PanelFramesTest, AMedalMarkStandsWhereItsTimeFallsEvenOffTheClock) {
    Image("images/hud/time_panel_back", 30, 80, kBlue);
    Image("images/hud/time_panel", 20, 60, kGreen);
    Image("images/hud/time_stick", 10, 4, kRed);
    testsupport::FakeClockLevel world;
    CLevelClock clock(world.status, world, world, world);
    PlayTenSeconds(world, clock, 3.0f, 2.0f);
    drawFrame([&](Ruba::Graphics& graphics) {
        graphics.Translate(20, -400);
        clock.DrawTimePanel(graphics);
    });
    // Rows of five pixels: the gold mark at y 62 (a half down the clock of 60 rows from y 34),
    // the silver one at y 122 (one and a half down), where the foot of the clock (y 92) would
    // have held it.
    std::vector<int> markRows;
    std::istringstream rows(Frame());
    std::string line;
    for (int row = 0; std::getline(rows, line); ++row)
        if (line.find('R') != std::string::npos)
            markRows.push_back(row);
    ASSERT_EQ(markRows.size(), 2u);
    EXPECT_EQ(markRows[0], 12);
    EXPECT_GE(markRows[1], 24);
    EXPECT_LE(markRows[1], 25);
}

} // namespace
} // namespace goalstest
