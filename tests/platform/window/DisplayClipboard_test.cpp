// The desktop, display-mode changes and the clipboard.
#include <gtest/gtest.h>

#include "WindowFixture.h"

#include <SDL2/SDL.h>
#include <cstdlib>

#include "platform/window/Clipboard.h"
#include "platform/window/Display.h"

using namespace Platform;

namespace {

// Checks the sizes reported without a display, changes of the display mode, and the character
// conversion of the clipboard. The headless desktop is state of the whole process, set directly or
// read again from RAVEN_DESKTOP, so the tests that change it return it to 1920 x 1080 at 60 when
// they finish. The clipboard is driven from both sides: the platform functions work in Latin-1,
// while direct SDL calls in UTF-8 play the other program.
class DisplayClipboardTest : public WindowFixture {};

TEST_F(DisplayClipboardTest, HeadlessDesktopAndModeChanges) {
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "dummy") != 0) {
        GTEST_SKIP() << "the desktop is configurable only without a display";
    }
    setHeadlessDesktop(1920, 1080, 60);
    EXPECT_EQ(getSystemMetrics(kSmCxScreen), 1920);
    EXPECT_EQ(getSystemMetrics(kSmCyScreen), 1080);
    EXPECT_EQ(currentDisplayMode().refreshRate, 60);
    EXPECT_EQ(getSystemMetrics(99), 0);

    const DisplayMode game{1024, 768, 32, 0};
    ASSERT_EQ(changeDisplaySettings(&game, kCdsFullScreen), kDispChangeSuccessful);
    EXPECT_EQ(getSystemMetrics(kSmCxScreen), 1024);
    EXPECT_EQ(getSystemMetrics(kSmCyScreen), 768);
    EXPECT_EQ(currentDisplayMode().refreshRate, 60); // the desktop's rate when none is asked
    // The desktop's own mode is kept apart from the current one, which is now 1024 x 768; the null
    // request further down returns to it.
    EXPECT_EQ(desktopDisplayMode().width, 1920);

    // A width of 0 is refused before anything changes, so the mode set earlier stays in force.
    const DisplayMode bad{0, 768, 32, 60};
    EXPECT_EQ(changeDisplaySettings(&bad, kCdsFullScreen), kDispChangeBadMode);
    EXPECT_EQ(getSystemMetrics(kSmCxScreen), 1024);

    ASSERT_EQ(changeDisplaySettings(nullptr, 0), kDispChangeSuccessful);
    EXPECT_EQ(getSystemMetrics(kSmCxScreen), 1920);

    // With no mode change active, a new desktop size shows at once as the current mode.
    setHeadlessDesktop(1280, 1024, 75);
    EXPECT_EQ(getSystemMetrics(kSmCxScreen), 1280);
    EXPECT_EQ(currentDisplayMode().refreshRate, 75);
    setHeadlessDesktop(1920, 1080, 60);
}

TEST_F(DisplayClipboardTest, HeadlessDesktopFromTheEnvironment) {
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "dummy") != 0) {
        GTEST_SKIP() << "the desktop is configurable only without a display";
    }
    struct Case {
        const char* value; // null: unset
        int width, height, refreshRate;
    };
    // A bad size or unreadable text discards the whole value, but a missing or zero rate only
    // falls back to 60: "1280x800@0" keeps 1280 x 800, while "0x768@60" gives 1920 x 1080.
    const Case cases[] = {
        {nullptr, 1920, 1080, 60},          {"1280x800@75", 1280, 800, 75}, {"1024x768", 1024, 768, 60},
        {"garbage", 1920, 1080, 60},        {"0x768@60", 1920, 1080, 60},   {"1280x800@0", 1280, 800, 60},
        {"99999x99999@60", 1920, 1080, 60},
    };
    for (const Case& c : cases) {
        if (c.value) {
            setenv("RAVEN_DESKTOP", c.value, 1);
        } else {
            unsetenv("RAVEN_DESKTOP");
        }
        // Setting the variable alone changes nothing that was already read; the reset makes the
        // next query follow it.
        resetHeadlessDesktop();
        const DisplayMode mode = desktopDisplayMode();
        EXPECT_EQ(mode.width, c.width) << (c.value ? c.value : "unset");
        EXPECT_EQ(mode.height, c.height) << (c.value ? c.value : "unset");
        EXPECT_EQ(mode.refreshRate, c.refreshRate) << (c.value ? c.value : "unset");
    }
    unsetenv("RAVEN_DESKTOP");
    resetHeadlessDesktop();
}

struct ClipboardCase {
    const char* put; // bytes placed (as Latin-1 by us, or as UTF-8 by another program)
    bool fromOtherProgram;
    const char* read; // Latin-1 bytes read back
};

TEST_F(DisplayClipboardTest, ClipboardKeepsLatin1AndReplacesOtherCharacters) {
    const ClipboardCase cases[] = {
        {"plain", false, "plain"},
        {"caf\xE9 \xFF", false, "caf\xE9 \xFF"}, // every Latin-1 byte round-trips
        {"a\xE2\x82\xAC"
         "b",
         true, "a?b"},                       // the euro sign is not Latin-1
        {"x\xF0\x9F\x98\x80y", true, "x?y"}, // one '?' for a character of two units
        {"na\xC3\xAFve", true, "na\xEFve"},  // Latin-1 characters from UTF-8 text
    };
    for (const ClipboardCase& c : cases) {
        if (c.fromOtherProgram) {
            // SDL reports success as 0, the platform function as true.
            ASSERT_EQ(SDL_SetClipboardText(c.put), 0);
        } else {
            ASSERT_TRUE(setClipboardText(c.put));
        }
        EXPECT_TRUE(clipboardHasText()) << c.put;
        EXPECT_EQ(clipboardText(), std::string(c.read)) << c.put;
    }
    // What another program sees of our Latin-1 text is the same characters.
    ASSERT_TRUE(setClipboardText("\xE9t\xE9"));
    // SDL hands out an allocated UTF-8 copy that the caller frees with SDL_free. Each E9 byte has
    // become the pair C3 A9.
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "\xC3\xA9t\xC3\xA9");
    SDL_free(text);
}

} // namespace
