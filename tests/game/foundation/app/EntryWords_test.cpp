// The developer's command words and the logical screen chosen from the display.
#include <gtest/gtest.h>

#include <climits>

#include "game/foundation/app/CommandLine.h"
#include "game/foundation/settings/LogicalScreen.h"

namespace {

using Mode = CCommandLine::Mode;

TEST(CommandLineTest, WordsAsTheEntryReadsThem) {
    struct Case {
        const char* line;
        Mode mode;
        int number;
    };
    // The first word alone picks the mode, matched whole and in exact case, and only "play" reads
    // a number. Reading stops at the first character that is not a digit, so "3x" gives 3; no
    // digits give 0, a minus sign is kept, and a value too large for an int ends at INT_MAX.
    const Case cases[] = {
        {"", Mode::kNormal, 0},
        {"   ", Mode::kNormal, 0},
        {"record", Mode::kRecord, 0},
        {"  record  ", Mode::kRecord, 0},
        {"Record", Mode::kNormal, 0},
        {"recording", Mode::kNormal, 0},
        {"record 5", Mode::kRecord, 0},
        {"play 7", Mode::kPlay, 7},
        {"play   12   ", Mode::kPlay, 12},
        {"play", Mode::kPlay, 0},
        {"play abc", Mode::kPlay, 0},
        {"play 3x", Mode::kPlay, 3},
        {"play -2", Mode::kPlay, -2},
        {"play 99999999999", Mode::kPlay, INT_MAX},
        {"Play 7", Mode::kNormal, 0},
        {"fullscreen record", Mode::kNormal, 0},
        {"record play 3", Mode::kRecord, 0},
    };
    for (const Case& c : cases) {
        const CCommandLine parsed = ParseCommandLine(c.line);
        EXPECT_EQ(parsed.mode, c.mode) << '"' << c.line << '"';
        EXPECT_EQ(parsed.playNumber, c.number) << '"' << c.line << '"';
    }
}

TEST(CommandLineTest, ArgumentsJoinIntoOneLine) {
    EXPECT_EQ(JoinArguments({}), "");
    EXPECT_EQ(JoinArguments({"play", "7"}), "play 7");
    // The empty argument may leave a double space in the line, but the number is still found
    // because runs of spaces are skipped.
    EXPECT_EQ(ParseCommandLine(JoinArguments({"play", "", "4"})).playNumber, 4);
}

TEST(LogicalScreenTest, TheNearerAspectWinsAndTiesGoWide) {
    struct Case {
        int width;
        int height;
        int logicalWidth;
    };
    // The candidates are 1280 x 768 (about 1.667) and 1024 x 768 (about 1.333), so the midpoint is
    // 1.5. 1500 x 1000 lies exactly on it and goes wide, while 1499 x 1000 falls just below and
    // gets 1024. A zero or negative side gives 1024.
    const Case cases[] = {
        {1920, 1080, 1280},                     // 1.78
        {1280, 1024, 1024},                     // 1.25
        {1600, 1200, 1024},                     // 1.33
        {1024, 768, 1024},  {1500, 1000, 1280}, // exactly 1.5
        {1499, 1000, 1024}, {1280, 800, 1280},  // 1.6
        {3440, 1440, 1280}, {0, 0, 1024},       {1024, 0, 1024}, {-5, 768, 1024},
    };
    for (const Case& c : cases) {
        const CLogicalScreen screen = ChooseLogicalScreen(c.width, c.height);
        EXPECT_EQ(screen.width, c.logicalWidth) << c.width << "x" << c.height;
        // The logical height is the same for every display; only the width varies.
        EXPECT_EQ(screen.height, 768);
        EXPECT_EQ(screen.wide, c.logicalWidth == 1280);
    }
}

} // namespace
