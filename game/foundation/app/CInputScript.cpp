/*
 * Reads a text script into a list of timed actions and injects them into a window as updates pass.
 * LoadFile gathers the file's bytes and hands them to Parse, which checks each line and stores the
 * list only when the whole text is good. RunDue then walks that list with the cursor mNext, which
 * moves only forward until the next successful Parse resets it. The verbs are plain strings
 * compared in both Parse and RunDue, so a new one has to be added to both: RunDue passes over a
 * verb it does not know without a word.
 */
#include "game/foundation/app/CInputScript.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/util/StringUtils.h"
#include "platform/window/InputInjection.h"

namespace {

constexpr size_t kMaxScript = 4 * 1024 * 1024;
constexpr size_t kMaxLine = 4096;
// A wheel turn of a script is a few notches; more is a typing error.
constexpr int kMostWheelNotches = 99;

bool Fail(std::string* error, size_t line, const std::string& reason) {
    if (error)
        *error = FormatString("line %zu: %s", line, reason.c_str());
    return false;
}

// A decimal number of at most nine digits with an optional minus.
bool ReadNumber(std::istringstream& words, int& value) {
    std::string word;
    if (!(words >> word))
        return false;
    size_t at = word[0] == '-' ? 1 : 0;
    // A lone "-" leaves nothing after the sign and is refused, as are "+5" and "5x". Nine digits
    // reach 999999999 at most, which fits a 32-bit int, so atoi cannot overflow.
    if (at >= word.size() || word.size() - at > 9 ||
        word.find_first_not_of("0123456789", at) != std::string::npos)
        return false;
    value = std::atoi(word.c_str());
    return true;
}

Platform::MouseButton Button(int button) {
    switch (button) {
    case 1:
        return Platform::MouseButton::Right;
    case 2:
        return Platform::MouseButton::Middle;
    default:
        return Platform::MouseButton::Left;
    }
}

} // namespace

bool CInputScript::Parse(const std::string& text, std::string* error) {
    if (text.size() > kMaxScript)
        return Fail(error, 0, "the script is too long");
    // Collected apart from mActions, so a script that fails halfway leaves the previous list and
    // its position untouched.
    std::vector<Action> actions;
    std::istringstream lines(text);
    std::string line;
    size_t number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.size() > kMaxLine)
            return Fail(error, number, "the line is too long");
        // getline cuts at the line feed only. A carriage return left from a Windows line end would
        // be typed as part of a "text" action and would make a blank line fail.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(' ') == std::string::npos || line[0] == '#')
            continue;
        std::istringstream words(line);
        Action action;
        if (!ReadNumber(words, action.update) || action.update < 0)
            return Fail(error, number, "no update number");
        // RunDue stops at the first action that is not yet due, so a smaller number further down
        // would be held back. Equal numbers are fine and keep their file order.
        if (!actions.empty() && action.update < actions.back().update)
            return Fail(error, number, "the update goes back");
        if (!(words >> action.verb))
            return Fail(error, number, "no action");
        const std::string& verb = action.verb;
        if (verb == "move" || verb == "down" || verb == "up" || verb == "click") {
            if (!ReadNumber(words, action.x) || !ReadNumber(words, action.y))
                return Fail(error, number, "no position");
            std::string button;
            if (words >> button) {
                if (button == "right")
                    action.button = 1;
                else if (button == "middle")
                    action.button = 2;
                else if (button != "left" || verb == "move")
                    return Fail(error, number, "unknown button " + button);
            }
        } else if (verb == "key" || verb == "keydown" || verb == "keyup" || verb == "focus") {
            if (!ReadNumber(words, action.value))
                return Fail(error, number, "no number");
            // For "focus" any number passes here, and RunDue takes each one but 0 as gaining the
            // focus.
            if (verb != "focus" && (action.value <= 0 || action.value > 255))
                return Fail(error, number, "no such key");
        } else if (verb == "wheel") {
            if (!ReadNumber(words, action.value))
                return Fail(error, number, "no number");
            if (action.value == 0 || action.value < -kMostWheelNotches || action.value > kMostWheelNotches)
                return Fail(error, number, "no such wheel turn");
        } else if (verb == "text") {
            std::getline(words, action.text);
            // Only the one blank that ends the verb goes; further blanks are typed. "5 text  hi"
            // with two blanks types " hi".
            if (!action.text.empty() && action.text[0] == ' ')
                action.text.erase(0, 1);
        } else if (verb != "close") {
            return Fail(error, number, "unknown action " + verb);
        }
        std::string rest;
        if (verb != "text" && (words >> rest))
            return Fail(error, number, "more than the action takes");
        actions.push_back(std::move(action));
    }
    mActions = std::move(actions);
    mNext = 0;
    return true;
}

bool CInputScript::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail(error, 0, "the script " + path + " does not open");
    std::string text;
    char buffer[65536];
    // The last block is usually short, which makes read fail although bytes arrived; gcount keeps
    // them from being lost. The read after that delivers 0 bytes and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxScript)
            return Fail(error, 0, "the script is too long");
    }
    return Parse(text, error);
}

void CInputScript::RunDue(int update, Platform::WindowHandle window) {
    // Catches up on updates that were passed over. With actions at 3, 3 and 7, a call for update 5
    // injects the first two and leaves mNext at 2.
    while (mNext < mActions.size() && mActions[mNext].update <= update) {
        const Action& action = mActions[mNext++];
        // Without a window the due actions are used up, not postponed, so IsFinished still becomes
        // true.
        if (window == nullptr)
            continue;
        const std::string& verb = action.verb;
        if (verb == "move") {
            Platform::injectMouseMove(window, action.x, action.y);
        } else if (verb == "down" || verb == "up" || verb == "click") {
            // The pointer goes first, so that the button acts at the action's position.
            Platform::injectMouseMove(window, action.x, action.y);
            if (verb == "click")
                Platform::injectClick(window, Button(action.button));
            else
                Platform::injectMouseButton(window, Button(action.button), verb == "down");
        } else if (verb == "key") {
            Platform::injectKeyPress(window, action.value);
        } else if (verb == "keydown" || verb == "keyup") {
            Platform::injectKey(window, action.value, verb == "keydown");
        } else if (verb == "text") {
            Platform::injectText(window, action.text);
        } else if (verb == "wheel") {
            Platform::injectWheel(window, action.value);
        } else if (verb == "focus") {
            Platform::injectFocus(window, action.value != 0);
        } else if (verb == "close") {
            Platform::injectClose(window);
        }
    }
}
