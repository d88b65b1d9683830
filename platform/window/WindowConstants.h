/*
 * Spells out Win32 numbers as typed compile-time constants, so window code can name them without
 * the Windows headers. The message code decides which group explains its wParam: kWmSize goes with
 * the size kinds, kWmSysCommand with the system commands, the mouse messages with the held-button
 * flags. Styles and flags are bit masks to be combined with |, while message codes, show commands
 * and pointer shapes are single values to be compared whole. The values must stay as they are,
 * because they match what Win32 defines.
 */
#pragma once
// Numbers of the window layer: message codes, virtual keys, styles and commands, with the
// values the engine was written against, so that code ported from it reads the same.
#include <cstdint>

namespace Platform {

// Messages.
constexpr unsigned kWmNull = 0x0000;
constexpr unsigned kWmCreate = 0x0001;
constexpr unsigned kWmDestroy = 0x0002;
constexpr unsigned kWmMove = 0x0003;
constexpr unsigned kWmSize = 0x0005;
constexpr unsigned kWmActivate = 0x0006;
constexpr unsigned kWmSetFocus = 0x0007;
constexpr unsigned kWmKillFocus = 0x0008;
constexpr unsigned kWmSetText = 0x000C;
constexpr unsigned kWmClose = 0x0010;
// In Win32 this code ends the message loop and is not dispatched to a window procedure, unlike
// kWmClose and kWmDestroy.
constexpr unsigned kWmQuit = 0x0012;
constexpr unsigned kWmShowWindow = 0x0018;
constexpr unsigned kWmSetCursor = 0x0020;
constexpr unsigned kWmGetMinMaxInfo = 0x0024;
constexpr unsigned kWmContextMenu = 0x007B;
constexpr unsigned kWmSetIcon = 0x0080;
// Win32 sends this after kWmDestroy as the last message of a window, which makes it the place to
// release per-window data.
constexpr unsigned kWmNcDestroy = 0x0082;
constexpr unsigned kWmNcMouseMove = 0x00A0;
constexpr unsigned kWmKeyDown = 0x0100;
constexpr unsigned kWmKeyUp = 0x0101;
constexpr unsigned kWmChar = 0x0102;
// The Sys codes replace kWmKeyDown, kWmKeyUp and kWmChar while Alt is held, so a handler of the
// plain codes alone misses Alt combinations.
constexpr unsigned kWmSysKeyDown = 0x0104;
constexpr unsigned kWmSysKeyUp = 0x0105;
constexpr unsigned kWmSysChar = 0x0106;
constexpr unsigned kWmCommand = 0x0111;
constexpr unsigned kWmSysCommand = 0x0112;
constexpr unsigned kWmMouseMove = 0x0200;
constexpr unsigned kWmLButtonDown = 0x0201;
constexpr unsigned kWmLButtonUp = 0x0202;
// Arrives in place of the second button-down of a double click, and just for window classes that
// have kCsDblClks; other classes get two plain downs.
constexpr unsigned kWmLButtonDblClk = 0x0203;
constexpr unsigned kWmRButtonDown = 0x0204;
constexpr unsigned kWmRButtonUp = 0x0205;
constexpr unsigned kWmRButtonDblClk = 0x0206;
constexpr unsigned kWmMButtonDown = 0x0207;
constexpr unsigned kWmMButtonUp = 0x0208;
constexpr unsigned kWmMButtonDblClk = 0x0209;
// The signed high word of wParam carries the turn in units of kWheelDelta: 240 is two notches
// forward, -120 one notch back.
constexpr unsigned kWmMouseWheel = 0x020A;
constexpr unsigned kWmDropFiles = 0x0233;
// Start of the range left to applications, so private messages are numbered kWmUser + n.
constexpr unsigned kWmUser = 0x0400;

// The command that the accelerators of the game window send (wParam of kWmCommand).
constexpr unsigned kAcceleratorCommand = 1024;

// WM_ACTIVATE states (low word of wParam).
constexpr unsigned kWaInactive = 0;
constexpr unsigned kWaActive = 1;
constexpr unsigned kWaClickActive = 2;

// WM_SIZE kinds (wParam).
constexpr unsigned kSizeRestored = 0;
constexpr unsigned kSizeMinimized = 1;
constexpr unsigned kSizeMaximized = 2;

// WM_SYSCOMMAND commands (wParam & 0xFFF0).
constexpr unsigned kScMinimize = 0xF020;
// The mask matters because Win32 uses the low four bits itself: a wParam of 0xF032 matches this
// command after & 0xFFF0, but not before.
constexpr unsigned kScMaximize = 0xF030;
constexpr unsigned kScClose = 0xF060;
constexpr unsigned kScKeyMenu = 0xF100;
constexpr unsigned kScRestore = 0xF120;
constexpr unsigned kScScreenSave = 0xF140;
constexpr unsigned kScMonitorPower = 0xF170;

// Mouse-key flags in the wParam of mouse messages.
constexpr unsigned kMkLButton = 0x0001;
// Several bits can be set at once: the left button with Ctrl held is 0x0001 | 0x0008 = 0x0009.
constexpr unsigned kMkRButton = 0x0002;
constexpr unsigned kMkShift = 0x0004;
constexpr unsigned kMkControl = 0x0008;
constexpr unsigned kMkMButton = 0x0010;

// One wheel notch.
constexpr int kWheelDelta = 120;

// Window styles.
constexpr uint32_t kWsOverlapped = 0x00000000;
// Takes the top bit, so styles need an unsigned 32-bit type; in a signed int this value would be
// negative.
constexpr uint32_t kWsPopup = 0x80000000;
constexpr uint32_t kWsMinimize = 0x20000000;
constexpr uint32_t kWsVisible = 0x10000000;
// Contains kWsBorder (0x00800000 | 0x00400000). Test it with (style & kWsCaption) == kWsCaption,
// because a nonzero test also matches a window with a border alone.
constexpr uint32_t kWsCaption = 0x00C00000; // border and title bar
constexpr uint32_t kWsBorder = 0x00800000;
constexpr uint32_t kWsSysMenu = 0x00080000;
constexpr uint32_t kWsThickFrame = 0x00040000;
constexpr uint32_t kWsMinimizeBox = 0x00020000;
constexpr uint32_t kWsMaximizeBox = 0x00010000;

// Class styles.
constexpr uint32_t kCsDblClks = 0x0008;

// ShowWindow commands.
constexpr int kSwHide = 0;
constexpr int kSwShowNormal = 1;
constexpr int kSwShowMinimized = 2;
constexpr int kSwShowMaximized = 3;
constexpr int kSwShowNoActivate = 4;
constexpr int kSwShow = 5;
constexpr int kSwMinimize = 6;
constexpr int kSwShowMinNoActive = 7;
constexpr int kSwShowNa = 8;
constexpr int kSwRestore = 9;

// SetWindowPos flags.
constexpr unsigned kSwpNoSize = 0x0001;
constexpr unsigned kSwpNoMove = 0x0002;
constexpr unsigned kSwpNoZOrder = 0x0004;
constexpr unsigned kSwpNoRedraw = 0x0008;
constexpr unsigned kSwpNoActivate = 0x0010;
constexpr unsigned kSwpFrameChanged = 0x0020;
constexpr unsigned kSwpShowWindow = 0x0040;
constexpr unsigned kSwpHideWindow = 0x0080;

// PeekMessage removal.
constexpr unsigned kPmNoRemove = 0;
constexpr unsigned kPmRemove = 1;

// System metrics.
constexpr int kSmCxScreen = 0;
constexpr int kSmCyScreen = 1;

// System pointer shapes.
constexpr int kIdcArrow = 32512;
constexpr int kIdcIBeam = 32513;
constexpr int kIdcWait = 32514;
constexpr int kIdcCross = 32515;
constexpr int kIdcSizeNwse = 32642;
constexpr int kIdcSizeNesw = 32643;
constexpr int kIdcSizeWe = 32644;
constexpr int kIdcSizeNs = 32645;
constexpr int kIdcSizeAll = 32646;
constexpr int kIdcNo = 32648;
constexpr int kIdcHand = 32649;
constexpr int kIdcAppStarting = 32650;

// Display-mode change flags and results.
constexpr unsigned kCdsFullScreen = 0x00000004;
// Success is zero and the failures are negative, so a result has to be compared with this
// constant, not used as a truth value.
constexpr int kDispChangeSuccessful = 0;
constexpr int kDispChangeFailed = -1;
constexpr int kDispChangeBadMode = -2;

// Accelerator flags.
constexpr uint8_t kFVirtKey = 0x01;
constexpr uint8_t kFNoInvert = 0x02;
// Modifier bits are added to kFVirtKey: Ctrl+Shift with a virtual key is 0x01 | 0x04 | 0x08 =
// 0x0D.
constexpr uint8_t kFShift = 0x04;
constexpr uint8_t kFControl = 0x08;
constexpr uint8_t kFAlt = 0x10;

// Virtual keys.
constexpr int kVkLButton = 0x01;
constexpr int kVkRButton = 0x02;
constexpr int kVkMButton = 0x04;
constexpr int kVkBack = 0x08;
constexpr int kVkTab = 0x09;
constexpr int kVkClear = 0x0C;
constexpr int kVkReturn = 0x0D;
constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkMenu = 0x12; // Alt
constexpr int kVkPause = 0x13;
constexpr int kVkCapital = 0x14;
constexpr int kVkEscape = 0x1B;
constexpr int kVkSpace = 0x20;
constexpr int kVkPrior = 0x21;
constexpr int kVkNext = 0x22;
constexpr int kVkEnd = 0x23;
constexpr int kVkHome = 0x24;
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkRight = 0x27;
constexpr int kVkDown = 0x28;
constexpr int kVkSnapshot = 0x2C;
constexpr int kVkInsert = 0x2D;
constexpr int kVkDelete = 0x2E;
constexpr int kVk0 = 0x30; // digits 0x30..0x39, letters 0x41..0x5A
// Letters match upper-case ASCII, so a key can be computed: kVkA + 3 = 0x44 is the D key.
constexpr int kVkA = 0x41;
constexpr int kVkLWin = 0x5B;
constexpr int kVkRWin = 0x5C;
constexpr int kVkApps = 0x5D;
constexpr int kVkNumpad0 = 0x60;
constexpr int kVkMultiply = 0x6A;
constexpr int kVkAdd = 0x6B;
constexpr int kVkSubtract = 0x6D;
constexpr int kVkDecimal = 0x6E;
constexpr int kVkDivide = 0x6F;
constexpr int kVkF1 = 0x70; // F1..F24 are 0x70..0x87
constexpr int kVkF4 = 0x73;
constexpr int kVkF5 = 0x74;
constexpr int kVkF10 = 0x79;
constexpr int kVkF12 = 0x7B;
constexpr int kVkNumLock = 0x90;
constexpr int kVkScroll = 0x91;
// Win32 key messages carry the side-neutral kVkShift, kVkControl and kVkMenu; these sided codes
// serve key-state queries.
constexpr int kVkLShift = 0xA0;
constexpr int kVkRShift = 0xA1;
constexpr int kVkLControl = 0xA2;
constexpr int kVkRControl = 0xA3;
constexpr int kVkLMenu = 0xA4;
constexpr int kVkRMenu = 0xA5;
// The characters beside the Oem codes are those of a US layout; other layouts can have other
// characters on these keys.
constexpr int kVkOem1 = 0xBA;      // ;
constexpr int kVkOemPlus = 0xBB;   // =
constexpr int kVkOemComma = 0xBC;  // ,
constexpr int kVkOemMinus = 0xBD;  // -
constexpr int kVkOemPeriod = 0xBE; // .
constexpr int kVkOem2 = 0xBF;      // /
constexpr int kVkOem3 = 0xC0;      // `
constexpr int kVkOem4 = 0xDB;      // [
constexpr int kVkOem5 = 0xDC;      // backslash
constexpr int kVkOem6 = 0xDD;      // ]
constexpr int kVkOem7 = 0xDE;      // '

} // namespace Platform
