// The input script of whole-program test runs.
#include <gtest/gtest.h>

#include "game/foundation/app/CInputScript.h"

namespace {

// Feeds script text to the parser, then plays the parsed actions without a window. A line holds an
// update number, a verb and that verb's arguments, and Parse either keeps the actions in file
// order or fails with a message naming the line. RunDue then uses up the actions whose update has
// come.
TEST(InputScriptTest, ActionsAndTheirArguments) {
    CInputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("# a comment\n"
                             "\n"
                             "5 move 10 20\n"
                             "5 click 30 40 right\n"
                             "6 down 1 2 middle\r\n"
                             "6 up 1 2\n"
                             "9 key 13\n"
                             "9 text Ann Lee\n"
                             "9 keydown 18\n"
                             "9 keyup 18\n"
                             "10 focus 0\n"
                             "11 wheel -3\n"
                             "12 close\n",
                             &error))
        << error;
    const auto& actions = script.GetActions();
    // Thirteen lines give eleven actions, because the comment and the blank line add none; index 0
    // is the move and index 10 the close.
    ASSERT_EQ(actions.size(), 11u);
    EXPECT_EQ(actions[1].verb, "click");
    EXPECT_EQ(actions[1].button, 1);
    EXPECT_EQ(actions[2].button, 2);
    // An up without a button word gets button 0; right is 1 and middle is 2, even before a
    // carriage return.
    EXPECT_EQ(actions[3].button, 0);
    EXPECT_EQ(actions[4].value, 13);
    EXPECT_EQ(actions[5].text, "Ann Lee");
    EXPECT_EQ(actions[6].verb, "keydown");
    EXPECT_EQ(actions[7].value, 18);
    EXPECT_EQ(actions[9].verb, "wheel");
    EXPECT_EQ(actions[9].value, -3);
    EXPECT_EQ(script.GetLastUpdate(), 12);

    // Without a window the due actions are only used up.
    script.RunDue(6, nullptr);
    EXPECT_FALSE(script.IsFinished());
    script.RunDue(100, nullptr);
    EXPECT_TRUE(script.IsFinished());
}

TEST(InputScriptTest, BadLinesAreRefusedWithTheirNumber) {
    const char* bad[] = {
        "move 1 2",        "5 hover 1 2",         "5 move 1",
        "5 move 1 2 left", "5 click 1 2 side",    "5 key",
        "5 key 0",         "5 key 300",           "5 focus",
        "5 close now",     "6 move 1 2\n5 close", "-1 close",
        "5 move 1 2 3",    "1234567890 close",    "5 move x 2",
        "5 keydown",       "5 keyup 256",         "5 wheel",
        "5 wheel 0",       "5 wheel 100",         "5 wheel 1 2",
    };
    for (const char* text : bad) {
        CInputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(text, &error)) << text;
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        // A failure leaves no half-read script: in "6 move 1 2\n5 close" the first line is good,
        // but the step back from 6 to 5 discards it too.
        EXPECT_TRUE(script.GetActions().empty());
    }
}

} // namespace
