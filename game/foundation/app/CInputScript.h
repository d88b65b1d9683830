#pragma once
// Input for a test run of the whole program, injected through the window as if a player gave
// it: one action per line, "<update> <action> <arguments>", taken when the widget manager's
// update count reaches the update (lines in rising order). Actions:
//   move X Y            the pointer moves to (X, Y) in the window
//   down X Y [BUTTON]   a button goes down there (left, right or middle; left by default)
//   up X Y [BUTTON]     ... and up
//   click X Y [BUTTON]  down and up
//   key VK              a key press (down and up) of the virtual key number VK
//   keydown VK, keyup VK the key pressed or released alone (Alt held over another key)
//   text WORDS          the rest of the line typed as characters
//   wheel N             the wheel turns N notches (positive away from the user, -99 to 99)
//   focus 0|1           the window loses or gains the focus
//   close               the window is closed
// Blank lines and lines starting with '#' are skipped.
#include <string>
#include <vector>

#include "platform/window/Window.h"

class CInputScript {
public:
    struct Action {
        int update = 0;
        std::string verb;
        int x = 0;
        int y = 0;
        int button = 0; // 0 left, 1 right, 2 middle
        int value = 0;
        std::string text;
    };

    // False, with the line and the reason, for a script that does not read; nothing is kept then.
    bool Parse(const std::string& text, std::string* error);
    bool LoadFile(const std::string& path, std::string* error);

    // Injects every action due at the update into the window, once each.
    void RunDue(int update, Platform::WindowHandle window);

    const std::vector<Action>& GetActions() const { return mActions; }
    bool IsFinished() const { return mNext >= mActions.size(); }
    // The update of the last action, -1 when there is none.
    int GetLastUpdate() const { return mActions.empty() ? -1 : mActions.back().update; }

private:
    std::vector<Action> mActions;
    size_t mNext = 0;
};
