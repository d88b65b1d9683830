#pragma once
// The pointer: its position in screen pixels, the display count that decides whether it is
// shown, the clip rectangle, and its shape (system shapes or 32 x 32 pictures of our own).
// Under SDL's dummy driver the pointer is virtual: it moves only when set or when input is
// injected, and the shape and visibility are only recorded.
#include <cstdint>

#include "platform/window/Window.h"

namespace Platform {

// Raises (true) or lowers (false) the display count and returns the new count; the pointer
// shows while the count is 0 or more.
int showCursor(bool show);
int cursorDisplayCount();

bool getCursorPos(Point& point);
// Moves the pointer (kept inside the clip rectangle). True on success.
bool setCursorPos(int x, int y);

// Confines the pointer to the rectangle (screen pixels, right and bottom exclusive); null
// frees it.
bool clipCursor(const Rect* rect);
// False when the pointer is free.
bool getClipCursor(Rect& rect);

// A shared system shape (one of the kIdc values); null for an unknown id.
CursorHandle loadSystemCursor(int id);
// A 32 x 32 monochrome pointer from two masks of 128 bytes, one bit a pixel, rows of 4 bytes,
// most significant bit first: AND 1 / XOR 0 transparent, AND 0 / XOR 0 black, AND 0 / XOR 1
// white, AND 1 / XOR 1 inverted.
CursorHandle createCursor(int hotX, int hotY, const uint8_t* andMask, const uint8_t* xorMask);
// A 32 x 32 colour pointer from 0xAARRGGBB pixels, row by row.
CursorHandle createColorCursor(int hotX, int hotY, const uint32_t* pixels);
bool destroyCursor(CursorHandle cursor);
// Makes the shape current (null: no shape, the pointer disappears) and returns the previous.
CursorHandle setCursor(CursorHandle cursor);
CursorHandle getCursor();
// The kIdc id of a system shape, 0 for a picture of our own or none.
int cursorSystemId(CursorHandle cursor);

// Test seam: forget the display count, clip and shape (the pointer position stays).
void resetPointerState();

} // namespace Platform
