#pragma once
// The desktop and display modes. Under SDL's dummy driver the desktop is configurable (by
// default 1920 x 1080 at 60 Hz, 32 bits); a test or the environment variable
// RAVEN_DESKTOP="WIDTHxHEIGHT@HZ" may change it.
namespace Platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    int refreshRate = 0;
};

// kSmCxScreen and kSmCyScreen: the size of the current display mode; 0 for other indices.
int getSystemMetrics(int index);
// The mode in use now (changed by changeDisplaySettings).
DisplayMode currentDisplayMode();
// The desktop's own mode, as the user set it.
DisplayMode desktopDisplayMode();

// Switches to the mode for full screen (kCdsFullScreen) or, with null, back to the desktop's
// mode; a full-screen window (a popup window covering the screen) takes the mode. Returns
// kDispChangeSuccessful, or kDispChangeBadMode for a mode the display does not offer.
int changeDisplaySettings(const DisplayMode* mode, unsigned flags);

// Test seams for the dummy driver's desktop: set it, or forget it so that the next query
// reads RAVEN_DESKTOP (or takes the default) again. Both undo any mode change.
void setHeadlessDesktop(int width, int height, int refreshRate);
void resetHeadlessDesktop();

} // namespace Platform
