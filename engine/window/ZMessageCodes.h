/*
 * Names the Win32 message numbers, activation states, system commands and the Return key code as
 * plain constants. The values are fixed by Windows, so changing one makes comparisons against real
 * messages fail.
 */
#pragma once
// The window-message numbers and the few constants the window procedure reads from them.
#include <cstdint>

namespace ZMessageCodes {

constexpr unsigned kWmDestroy = 0x0002;
constexpr unsigned kWmSize = 0x0005;
constexpr unsigned kWmActivate = 0x0006;
constexpr unsigned kWmClose = 0x0010;
constexpr unsigned kWmGetMinMaxInfo = 0x0024;
constexpr unsigned kWmContextMenu = 0x007B;
constexpr unsigned kWmNcMouseMove = 0x00A0;
constexpr unsigned kWmKeyDown = 0x0100;
constexpr unsigned kWmKeyUp = 0x0101;
constexpr unsigned kWmChar = 0x0102;
// Windows sends the SYS key messages for keys pressed while Alt is held, and for F10.
constexpr unsigned kWmSysKeyDown = 0x0104;
constexpr unsigned kWmSysKeyUp = 0x0105;
constexpr unsigned kWmSysCommand = 0x0112;
constexpr unsigned kWmMouseMove = 0x0200;
constexpr unsigned kWmLButtonDown = 0x0201;
constexpr unsigned kWmLButtonUp = 0x0202;
constexpr unsigned kWmLButtonDblClk = 0x0203;
constexpr unsigned kWmRButtonDown = 0x0204;
constexpr unsigned kWmRButtonUp = 0x0205;
constexpr unsigned kWmRButtonDblClk = 0x0206;
constexpr unsigned kWmMButtonDown = 0x0207;
constexpr unsigned kWmMButtonUp = 0x0208;
constexpr unsigned kWmMButtonDblClk = 0x0209;
constexpr unsigned kWmMouseWheel = 0x020A;
constexpr unsigned kWmDropFiles = 0x0233;

// Activation states, found in the low word of the activate message's wParam.
constexpr unsigned kWaInactive = 0;
constexpr unsigned kWaActive = 1;
constexpr unsigned kWaClickActive = 2;

// Windows uses the low four bits of a system command itself, so wParam is masked with 0xFFF0
// before comparing.
constexpr unsigned kScScreenSave = 0xF140;
constexpr unsigned kScMonitorPower = 0xF170;

constexpr int kVkReturn = 0x0D;

} // namespace ZMessageCodes
