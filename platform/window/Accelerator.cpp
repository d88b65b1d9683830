/*
 * Turns key-down messages into commands for a window. translate tries the entries in table order;
 * the first whose key and modifiers fit sends its command and ends the search, so an earlier entry
 * wins over a later duplicate.
 */
#include "platform/window/Accelerator.h"

#include "platform/window/Keyboard.h"
#include "platform/window/WindowConstants.h"

namespace Platform {

AcceleratorTable::AcceleratorTable(std::vector<AcceleratorEntry> entries) : entries_(std::move(entries)) {}

bool AcceleratorTable::translate(WindowHandle window, const Message& message) const {
    if (message.message != kWmKeyDown && message.message != kWmSysKeyDown) {
        return false;
    }
    if (window == nullptr || !isWindow(window)) {
        return false;
    }
    const bool shift = (getKeyState(kVkShift) & 0x8000) != 0;
    const bool control = (getKeyState(kVkControl) & 0x8000) != 0;
    // Alt is read from the message itself (its context bit), as it was when the key went down.
    const bool alt = (message.lParam & (1 << 29)) != 0;
    for (const AcceleratorEntry& entry : entries_) {
        // An entry without kFVirtKey never matches.
        if ((entry.flags & kFVirtKey) == 0 || entry.key != message.wParam) {
            continue;
        }
        // Modifiers must agree both ways: one held but not listed rules the entry out just as one
        // listed but not held does.
        if (((entry.flags & kFShift) != 0) != shift || ((entry.flags & kFControl) != 0) != control ||
            ((entry.flags & kFAlt) != 0) != alt) {
            continue;
        }
        sendMessage(window, kWmCommand, (1u << 16) | entry.command, 0);
        return true;
    }
    return false;
}

std::unique_ptr<AcceleratorTable> AcceleratorTable::makeGameWindowTable() {
    // The F10 entry lists no modifiers, so Shift+F10 or Alt+F10 sends nothing.
    return std::make_unique<AcceleratorTable>(std::vector<AcceleratorEntry>{
        {static_cast<uint8_t>(kFAlt | kFNoInvert | kFVirtKey), static_cast<uint16_t>(kVkReturn),
         static_cast<uint16_t>(kAcceleratorCommand)},
        {kFVirtKey, static_cast<uint16_t>(kVkF10), static_cast<uint16_t>(kAcceleratorCommand)},
    });
}

} // namespace Platform
