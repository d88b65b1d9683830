#pragma once
// What every game window does the same way on the desktop, whichever device draws it: the
// desktop's size and whether a window fits on it, quitting, the focus, and minimizing and
// restoring its platform window.
#include <cstdint>

#include "engine/window/ZWindow.h"
#include "platform/window/WindowConstants.h"

class ZDesktopWindow : public ZWindow {
public:
    // The style of the windowed game window: a caption, a system menu and a minimize box.
    static constexpr uint32_t kWindowedStyle =
        Platform::kWsCaption | Platform::kWsSysMenu | Platform::kWsMinimizeBox;

    int getDesktopWidth() override;
    int getDesktopHeight() override;
    // Whether a windowed game picture of this size fits on the desktop with its frame.
    bool canFitWindow(int width, int height) override;
    void terminate() override;
    bool hasFocus() override;
    ZWindowHandle getWindowHandle() override { return mWindow; }
    void minimize() override;
    void restore() override;

protected:
    Platform::WindowHandle mWindow = nullptr;
};
