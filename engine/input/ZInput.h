#pragma once
// The engine's keyboard vocabulary and pointer services. Engine keys are small ids 0..99
// (100 is no key) mapped to and from the platform's virtual keys; the pointer is converted
// between window client pixels and game pixels, which differ when the game picture is scaled
// or placed with an offset.
#include <cstdint>
#include <vector>

#include "platform/window/Window.h"

class ZWindow;
class ZGraphic;

namespace ZInput {

constexpr int kKeyCount = 101;
constexpr int kNoKey = 100;

// Remembers the window (and its platform handle) for the pointer conversions, builds the
// reverse key table, resets the conversion to the identity and makes the pointer picture.
void initialize(ZWindow* window, Platform::WindowHandle handle);
// Forgets the window; the pointer functions then do nothing and read 0.
void releaseWindow();
ZWindow* getInputWindow();

// True while the key of the engine id is held; false for ids outside 0..100.
bool isKeyDown(int key);
// The virtual key of an engine id; -1 for 100 and for ids outside 0..100.
int getVirtualKey(int key);
// The engine id of a virtual key; 100 for codes outside 0..255 or without an engine key.
int getKeyFromVirtualKey(int virtualKey);

// Stores the conversion (client position of the game picture's origin, game pixels per
// client pixel); true when any of the four values changed.
bool setMouseScale(int offsetX, int offsetY, float scaleX, float scaleY);
int clientToGameX(int clientX);
int clientToGameY(int clientY);
int gameToClientX(int gameX);
int gameToClientY(int gameY);

// The pointer in game pixels; 0 without an input window.
int getMouseX();
int getMouseY();
// Moves the platform pointer to the game position; nothing without an input window.
void setMousePosition(int x, int y);

// Platform pointer visibility, driving the display count to its threshold.
void showPointer();
void hidePointer();

// The built-in pointer picture: 16 x 23 pixels, 0xAABBGGRR (red in the low byte), a white
// arrow with a dark outline whose tip is at pixel (1, 1).
constexpr int kPointerWidth = 16;
constexpr int kPointerHeight = 23;
const std::vector<uint32_t>& defaultPointerPixels();
// The same picture as a PNG file in memory (RGBA), for surfaces that load pictures from memory.
const std::vector<uint8_t>& defaultPointerPng();
// Where the picture goes so that its tip lies on the pointer: game position minus (1, 1),
// taken as 16-bit values.
void getPointerDrawPosition(int16_t& x, int16_t& y);
// The pointer picture made by initialize for the current renderer (null when that renderer
// makes no surfaces); the window deletes it when it tears its device down.
ZGraphic* getPointerPicture();
void releasePointerPicture();
// Draws the pointer picture with alpha blending so that its tip lies on the pointer, in the
// window's plain 2D view; nothing without a pointer picture.
void drawPointer();

} // namespace ZInput
