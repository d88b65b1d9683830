/*
 * Holds the pointer's position, visibility count, clip and shapes in one shared state, and mirrors
 * them to SDL where video is running. Callers hold cursor handles that are really map ids, so each
 * use looks the id up and a destroyed handle is simply not found. Position changes pass through
 * the clip before they are stored. Visibility and shape reach SDL through applyPointerToSdl, which
 * works both out from the state. Nothing here takes a lock, so calls must not overlap across
 * threads.
 */
#include "platform/window/Pointer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/window/WindowConstants.h"
#include "platform/window/WindowInternals.h"

namespace Platform {
namespace {

struct CursorData {
    // 0 marks a picture made by the program, which destroyCursor may remove; other values are
    // shared system shapes.
    int systemId = 0;
    SDL_Cursor* sdl = nullptr; // null when SDL's driver cannot make pointer shapes
};

struct PointerState {
    Point position{960, 540};
    int displayCount = 0;
    bool clipped = false;
    Rect clip;
    CursorHandle current = nullptr;
    // Tells "no shape was ever chosen", which shows the pointer, from "null was chosen", which
    // hides it.
    bool currentSet = false;
    std::map<uintptr_t, std::unique_ptr<CursorData>> cursors;
    std::map<int, CursorHandle> systemCursors;
    // Starts at 1 so that no handle equals null. Ids are counted up and not handed out again after
    // a cursor is destroyed.
    uintptr_t nextId = 1;
};

PointerState& pointerState() {
    static PointerState instance;
    return instance;
}

CursorData* lookupCursor(CursorHandle cursor) {
    auto& cursors = pointerState().cursors;
    const auto it = cursors.find(reinterpret_cast<uintptr_t>(cursor));
    return it == cursors.end() ? nullptr : it->second.get();
}

CursorHandle addCursor(std::unique_ptr<CursorData> data) {
    PointerState& s = pointerState();
    const uintptr_t id = s.nextId++;
    s.cursors[id] = std::move(data);
    return reinterpret_cast<CursorHandle>(id);
}

Point clamped(Point p) {
    const PointerState& s = pointerState();
    if (s.clipped) {
        // Right and bottom are exclusive: a clip from 100 to 200 allows x from 100 to 199. The max
        // keeps the upper bound from falling below the lower, which std::clamp does not permit, so
        // an empty clip pins the pointer to its left or top edge.
        p.x = std::clamp(p.x, s.clip.left, std::max(s.clip.left, s.clip.right - 1));
        p.y = std::clamp(p.y, s.clip.top, std::max(s.clip.top, s.clip.bottom - 1));
    }
    return p;
}

SDL_SystemCursor sdlShapeOf(int id) {
    switch (id) {
    case kIdcIBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case kIdcWait:
        return SDL_SYSTEM_CURSOR_WAIT;
    case kIdcCross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case kIdcSizeNwse:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case kIdcSizeNesw:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case kIdcSizeWe:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case kIdcSizeNs:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case kIdcSizeAll:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case kIdcNo:
        return SDL_SYSTEM_CURSOR_NO;
    case kIdcHand:
        return SDL_SYSTEM_CURSOR_HAND;
    case kIdcAppStarting:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// Checked before sdlShapeOf, whose default would turn an unknown id into an arrow.
bool knownSystemId(int id) {
    switch (id) {
    case kIdcArrow:
    case kIdcIBeam:
    case kIdcWait:
    case kIdcCross:
    case kIdcSizeNwse:
    case kIdcSizeNesw:
    case kIdcSizeWe:
    case kIdcSizeNs:
    case kIdcSizeAll:
    case kIdcNo:
    case kIdcHand:
    case kIdcAppStarting:
        return true;
    default:
        return false;
    }
}

// SDL's pointer picture of the window under the clip, relative to its client area.
void applyClipToSdl() {
    const PointerState& s = pointerState();
    const WindowHandle window = getForegroundWindow();
    SDL_Window* sdl = sdlWindow(window);
    // With no SDL window in the foreground the clip lives in the state alone, where clamped still
    // honours it.
    if (!sdl) {
        return;
    }
    if (!s.clipped) {
        SDL_SetWindowMouseRect(sdl, nullptr);
        return;
    }
    // Only the corner needs converting; width and height are the same in both coordinate systems.
    // A clip from x 100 to 300 stays 200 wide wherever the window is.
    Point topLeft{s.clip.left, s.clip.top};
    screenToClient(window, topLeft);
    const SDL_Rect r{topLeft.x, topLeft.y, s.clip.right - s.clip.left, s.clip.bottom - s.clip.top};
    SDL_SetWindowMouseRect(sdl, &r);
}

} // namespace

namespace WindowDetail {

Point pointerPosition() {
    return pointerState().position;
}

void movePointerTo(Point point) {
    // Records the position without warping SDL's pointer, unlike setCursorPos.
    pointerState().position = clamped(point);
}

void applyPointerToSdl() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    const PointerState& s = pointerState();
    // Both conditions must hold: a count of 0 with a null shape chosen hides the pointer, and so
    // does a count of -1 with a valid shape.
    SDL_ShowCursor(s.displayCount >= 0 && (!s.currentSet || s.current != nullptr) ? SDL_ENABLE : SDL_DISABLE);
    if (CursorData* data = lookupCursor(s.current); data && data->sdl) {
        SDL_SetCursor(data->sdl);
    }
}

} // namespace WindowDetail

int showCursor(bool show) {
    PointerState& s = pointerState();
    // Going from 0 to -1 crosses the border and reaches SDL; from -1 to -2 only counts, and two
    // shows are then needed before the pointer is visible again.
    const bool wasShown = s.displayCount >= 0;
    s.displayCount += show ? 1 : -1;
    // Only a change between shown and hidden concerns SDL. Callers that keep the pointer hidden
    // hide it again on every update, and each time SDL would send the display the window's
    // pointer picture anew.
    if ((s.displayCount >= 0) != wasShown) {
        WindowDetail::applyPointerToSdl();
    }
    return s.displayCount;
}

int cursorDisplayCount() {
    return pointerState().displayCount;
}

bool getCursorPos(Point& point) {
    point = pointerState().position;
    return true;
}

bool setCursorPos(int x, int y) {
    PointerState& s = pointerState();
    s.position = clamped({x, y});
    // The dummy driver has no real pointer to warp, so there the stored position is the whole
    // effect.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && !WindowDetail::videoIsDummy()) {
        SDL_WarpMouseGlobal(s.position.x, s.position.y);
    }
    return true;
}

bool clipCursor(const Rect* rect) {
    PointerState& s = pointerState();
    if (rect == nullptr) {
        s.clipped = false;
    } else {
        s.clipped = true;
        s.clip = *rect;
        // clamped reads the clip from the state, so flag and rectangle must be set before this
        // call.
        s.position = clamped(s.position);
    }
    applyClipToSdl();
    return true;
}

bool getClipCursor(Rect& rect) {
    const PointerState& s = pointerState();
    if (!s.clipped) {
        return false;
    }
    rect = s.clip;
    return true;
}

CursorHandle loadSystemCursor(int id) {
    if (!knownSystemId(id)) {
        return nullptr;
    }
    PointerState& s = pointerState();
    // One handle per id: repeated loads return the same cursor, which is why destroyCursor refuses
    // system shapes.
    if (const auto it = s.systemCursors.find(id); it != s.systemCursors.end()) {
        return it->second;
    }
    auto data = std::make_unique<CursorData>();
    data->systemId = id;
    // Without video the handle is still made and can be set and queried; only the SDL shape is
    // absent.
    if (WindowDetail::ensureVideo()) {
        data->sdl = SDL_CreateSystemCursor(sdlShapeOf(id));
    }
    const CursorHandle handle = addCursor(std::move(data));
    s.systemCursors[id] = handle;
    return handle;
}

CursorHandle createCursor(int hotX, int hotY, const uint8_t* andMask, const uint8_t* xorMask) {
    // The hot spot must lie inside the 32 x 32 picture, so 0 to 31 on both axes.
    if (andMask == nullptr || xorMask == nullptr || hotX < 0 || hotX >= 32 || hotY < 0 || hotY >= 32) {
        return nullptr;
    }
    auto data = std::make_unique<CursorData>();
    if (WindowDetail::ensureVideo()) {
        // SDL's bits: data 1 + mask 1 black, data 0 + mask 1 white, data 0 + mask 0
        // transparent, data 1 + mask 0 inverted.
        uint8_t sdlData[128];
        uint8_t sdlMask[128];
        for (int i = 0; i < 128; ++i) {
            const uint8_t a = andMask[i];
            const uint8_t x = xorMask[i];
            // The mask is the inverted AND bit, and the data bit is 1 where AND and XOR are equal.
            // White, AND 0 / XOR 1, gives mask 1 and data 0; inverted, AND 1 / XOR 1, gives mask 0
            // and data 1.
            sdlMask[i] = static_cast<uint8_t>(~a);
            sdlData[i] = static_cast<uint8_t>((a & x) | (~a & ~x));
        }
        data->sdl = SDL_CreateCursor(sdlData, sdlMask, 32, 32, hotX, hotY);
    }
    return addCursor(std::move(data));
}

CursorHandle createColorCursor(int hotX, int hotY, const uint32_t* pixels) {
    if (pixels == nullptr || hotX < 0 || hotX >= 32 || hotY < 0 || hotY >= 32) {
        return nullptr;
    }
    auto data = std::make_unique<CursorData>();
    if (WindowDetail::ensureVideo()) {
        // The surface borrows the caller's pixels instead of copying them, with 128 bytes a row.
        // Freeing it below leaves those pixels to the caller.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), 32, 32, 32,
                                                                  32 * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            data->sdl = SDL_CreateColorCursor(surface, hotX, hotY);
            SDL_FreeSurface(surface);
        }
    }
    return addCursor(std::move(data));
}

bool destroyCursor(CursorHandle cursor) {
    PointerState& s = pointerState();
    CursorData* data = lookupCursor(cursor);
    if (!data || data->systemId != 0) {
        return false; // shared system shapes stay
    }
    // Cleared so that getCursor and setCursor do not return a handle that no longer exists.
    if (s.current == cursor) {
        s.current = nullptr;
    }
    if (data->sdl) {
        // CursorData has no destructor to do this, so the SDL cursor must be freed before its
        // entry is erased.
        SDL_FreeCursor(data->sdl);
    }
    s.cursors.erase(reinterpret_cast<uintptr_t>(cursor));
    return true;
}

CursorHandle setCursor(CursorHandle cursor) {
    PointerState& s = pointerState();
    const CursorHandle previous = s.current;
    // An unknown handle changes nothing; the caller gets the shape that stays current. Null
    // passes, as it means no shape.
    if (cursor != nullptr && !lookupCursor(cursor)) {
        return previous;
    }
    s.current = cursor;
    s.currentSet = true;
    WindowDetail::applyPointerToSdl();
    return previous;
}

CursorHandle getCursor() {
    return pointerState().current;
}

int cursorSystemId(CursorHandle cursor) {
    const CursorData* data = lookupCursor(cursor);
    return data ? data->systemId : 0;
}

void resetPointerState() {
    // Cursors and the system shape cache are kept, so handles already given out remain usable.
    PointerState& s = pointerState();
    s.displayCount = 0;
    s.clipped = false;
    s.current = nullptr;
    s.currentSet = false;
    WindowDetail::applyPointerToSdl();
}

} // namespace Platform
