// windowcheck [--seconds N]: opens the game's kind of window (class, styles, accelerators)
// through the window layer, paints a test picture with the built-in pointer into it, and
// prints every input message it receives until it is closed or the time is up. A second
// copy started meanwhile only brings the first one's window forward.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/input/ZInput.h"
#include "platform/system/Clock.h"
#include "platform/window/Accelerator.h"
#include "platform/window/Display.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowInternals.h"

using namespace Platform;

namespace {

// Set on a close request or a quit message; main's loop ends once it is true.
bool gQuit = false;

// Receives the messages main dispatches. Close and command requests end here, while the listed
// input messages are printed and then still go on to the default handling. Close only raises the
// flag, because main destroys the window itself after its loop.
intptr_t procedure(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case kWmClose:
        std::printf("close requested\n");
        gQuit = true;
        postQuitMessage(0);
        return 1;
    case kWmCommand:
        // The command number is in the low 16 bits; the rest of wParam is masked off.
        std::printf("command %u\n", static_cast<unsigned>(wParam & 0xFFFF));
        return 0;
    case kWmMouseMove:
    case kWmLButtonDown:
    case kWmLButtonUp:
    case kWmLButtonDblClk:
    case kWmRButtonDown:
    case kWmRButtonUp:
    case kWmMouseWheel:
    case kWmKeyDown:
    case kWmKeyUp:
    case kWmSysKeyDown:
    case kWmSysKeyUp:
    case kWmChar:
    case kWmActivate:
    case kWmSize:
        std::printf("message 0x%04X wParam 0x%lX lParam 0x%lX\n", message, static_cast<unsigned long>(wParam),
                    static_cast<unsigned long>(lParam));
        break;
    default:
        break;
    }
    return defWindowProc(window, message, wParam, lParam);
}

// Reads the colour as 0xRRGGBB and ignores the top byte: each cast keeps one byte, so 0xC0392B
// gives 0xC0, 0x39 and 0x2B. SDL_MapRGB then converts to the surface's own format.
void fill(SDL_Surface* surface, int x, int y, int w, int h, uint32_t argb) {
    const SDL_Rect r{x, y, w, h};
    SDL_FillRect(surface, &r,
                 SDL_MapRGB(surface->format, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                            static_cast<Uint8>(argb)));
}

void paint(WindowHandle window) {
    SDL_Window* sdl = sdlWindow(window);
    // Fetched anew for each frame, since SDL invalidates the surface when the window is resized.
    // Without one the frame is skipped.
    SDL_Surface* surface = sdl ? SDL_GetWindowSurface(sdl) : nullptr;
    if (!surface) {
        return;
    }
    fill(surface, 0, 0, surface->w, surface->h, 0x1B2A3A);
    // Colour bars along the top, a frame, and the built-in pointer drawn four times its size.
    const uint32_t bars[] = {0xC0392B, 0xE67E22, 0xF1C40F, 0x27AE60, 0x2980B9, 0x8E44AD};
    // Integer division: a width of 640 gives bars of 106 and leaves 4 pixels of background at the
    // right.
    const int barWidth = surface->w / 6;
    for (int i = 0; i < 6; ++i) {
        fill(surface, i * barWidth, 0, barWidth, 40, bars[i]);
    }
    fill(surface, 20, 60, surface->w - 40, 4, 0xECF0F1);
    fill(surface, 20, surface->h - 24, surface->w - 40, 4, 0xECF0F1);
    const std::vector<uint32_t>& pointer = ZInput::defaultPointerPixels();
    const int scale = 4;
    const int left = surface->w / 2 - ZInput::kPointerWidth * scale / 2;
    const int top = surface->h / 2 - ZInput::kPointerHeight * scale / 2 + 20;
    for (int y = 0; y < ZInput::kPointerHeight; ++y) {
        for (int x = 0; x < ZInput::kPointerWidth; ++x) {
            // Pixels are stored row by row, so the list must hold kPointerWidth * kPointerHeight
            // entries.
            const uint32_t abgr = pointer[static_cast<size_t>(y * ZInput::kPointerWidth + x)];
            // Zero alpha lets the background show; any other alpha is painted solid, because fill
            // does not blend.
            if ((abgr >> 24) == 0) {
                continue;
            }
            // Swaps red and blue for fill: 0xFF112233 becomes 0x332211.
            const uint32_t rgb = ((abgr & 0xFF) << 16) | (abgr & 0xFF00) | ((abgr >> 16) & 0xFF);
            fill(surface, left + x * scale, top + y * scale, scale, scale, rgb);
        }
    }
    // The drawing reaches the screen only with this call.
    SDL_UpdateWindowSurface(sdl);
}

} // namespace

int main(int argc, char** argv) {
    int seconds = 3;
    for (int i = 1; i < argc; ++i) {
        // A trailing --seconds without a value is ignored. Text that is not a number becomes 0,
        // which closes the window without entering the loop.
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atoi(argv[++i]);
        }
    }
    // Has to come before the report below: without initialised video SDL_GetCurrentVideoDriver
    // returns null, which %s must not receive.
    if (!windowVideoAvailable()) {
        std::fprintf(stderr, "windowcheck: no video: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("video driver: %s\n", SDL_GetCurrentVideoDriver());
    std::printf("desktop: %dx%d at %d Hz\n", getSystemMetrics(kSmCxScreen), getSystemMetrics(kSmCyScreen),
                currentDisplayMode().refreshRate);

    const std::u16string className = u"__quarn_wclass_windowcheck__";
    // One at a time, like the game: a second start brings the first window forward.
    if (const WindowHandle running = findWindow(className)) {
        setForegroundWindow(getLastActivePopup(running));
        std::printf("another window check is running: brought it forward\n");
        // Nothing has been registered or created yet, so there is nothing to undo, and a second
        // start counts as success.
        return 0;
    }
    if (!registerWindowClass({className, &procedure, kCsDblClks, nullptr})) {
        return 1;
    }
    const uint32_t style = kWsCaption | kWsSysMenu | kWsMinimizeBox;
    // The wanted picture area. Its edges may move when the frame is added, so the window size is
    // taken from the differences.
    Rect r{0, 0, 640, 480};
    adjustWindowRect(r, style);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const WindowHandle window =
        createWindow(className, u"Ravenmoor window check", style, (getSystemMetrics(kSmCxScreen) - width) / 2,
                     (getSystemMetrics(kSmCyScreen) - height) / 2, width, height);
    if (!window) {
        std::fprintf(stderr, "windowcheck: no window\n");
        return 1;
    }
    showWindow(window, kSwShowNormal);
    setFocus(window);
    // Repeats the lookup that a second copy depends on to find this window.
    std::printf("window of class found: %s\n", findWindow(className) == window ? "yes" : "no");
    ZInput::initialize(nullptr, window);

    const auto accelerators = AcceleratorTable::makeGameWindowTable();
    const uint32_t start = multimediaTimeMs();
    // Unsigned subtraction keeps the elapsed time right when the counter wraps: from 0xFFFFFF00 to
    // 0x00000100 is 512 ms.
    while (!gQuit && multimediaTimeMs() - start < static_cast<uint32_t>(seconds) * 1000u) {
        Message m;
        // Empties the queue before each repaint, so that input does not lag behind the frames.
        while (peekMessage(m, nullptr, kPmRemove)) {
            if (m.message == kWmQuit) {
                gQuit = true;
                // Leaves only the inner loop; the flag ends the outer one after a last paint.
                break;
            }
            // A message taken as an accelerator is not dispatched as well, so one key press does
            // not act twice.
            if (!accelerators->translate(window, m)) {
                translateMessage(m);
                dispatchMessage(m);
            }
        }
        paint(window);
        // Limits the loop to about 60 frames a second instead of keeping a processor core busy.
        sleepMs(16);
    }
    // Undone in reverse order: the window before its class, and SDL last because the window rests
    // on it.
    destroyWindow(window);
    unregisterWindowClass(className);
    SDL_Quit();
    std::printf("closed\n");
    return 0;
}
