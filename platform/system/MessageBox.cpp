/*
 * Records each message box request, then answers it in one of three ways. With auto-answer on, the
 * set answer returns at once. Otherwise SDL shows a box if a real display is there, and failing
 * that the text goes to standard error with a default answer.
 */
#include "platform/system/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace Platform {
namespace {
std::mutex gMessageBoxMutex;
std::vector<MessageBoxRecord> gRecords;
bool gAutoAnswer = false;
int gMessageBoxAnswer = kIdOk;

bool displayPresent() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // These two SDL drivers count as initialised video but have no screen on which a user could
    // answer.
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}
} // namespace

int showMessageBox(const std::string& caption, const std::string& text, unsigned flags) {
    {
        // The lock ends with this block, before the box is shown, because a box waits for the user
        // and would hold up other threads.
        std::lock_guard<std::mutex> guard(gMessageBoxMutex);
        gRecords.push_back({caption, text, flags});
        if (gAutoAnswer)
            return gMessageBoxAnswer;
    }
    // The lowest four bits choose the buttons and the next four the icon. Flags 0x34 give 0x4, Yes
    // and No, and 0x30, the warning icon.
    const bool yesNo = (flags & 0xF) == kMbYesNo;
    const bool okCancel = (flags & 0xF) == kMbOkCancel;
    if (displayPresent()) {
        // The question icon has no SDL kind of its own, so it is shown as information.
        Uint32 kind = SDL_MESSAGEBOX_INFORMATION;
        if ((flags & 0xF0) == kMbIconError)
            kind = SDL_MESSAGEBOX_ERROR;
        else if ((flags & 0xF0) == kMbIconWarning)
            kind = SDL_MESSAGEBOX_WARNING;
        SDL_MessageBoxButtonData buttons[2] = {};
        int count = 1;
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, yesNo ? kIdYes : kIdOk, yesNo ? "Yes" : "OK"};
        if (yesNo || okCancel) {
            buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, yesNo ? kIdNo : kIdCancel,
                          yesNo ? "No" : "Cancel"};
            count = 2;
        }
        SDL_MessageBoxData data{kind, nullptr, caption.c_str(), text.c_str(), count, buttons, nullptr};
        int pressed = 0;
        if (SDL_ShowMessageBox(&data, &pressed) == 0 && pressed > 0)
            return pressed;
    }
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // Without a box the affirmative answer is assumed: Yes for a yes/no box, OK for the others.
    return yesNo ? kIdYes : kIdOk;
}

const std::vector<MessageBoxRecord>& recordedMessageBoxes() {
    return gRecords;
}

void clearRecordedMessageBoxes() {
    std::lock_guard<std::mutex> guard(gMessageBoxMutex);
    gRecords.clear();
}

void setMessageBoxAutoAnswer(bool enabled, int answer) {
    std::lock_guard<std::mutex> guard(gMessageBoxMutex);
    gAutoAnswer = enabled;
    gMessageBoxAnswer = answer;
}

} // namespace Platform
