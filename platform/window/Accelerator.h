#pragma once
// Keyboard accelerators: chosen keys become a command message for the window and never reach
// it as key messages.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/window/MessageQueue.h"

namespace Platform {

struct AcceleratorEntry {
    uint8_t flags = 0; // kFVirtKey with any of kFShift, kFControl, kFAlt (kFNoInvert is ignored)
    uint16_t key = 0;  // virtual key
    uint16_t command = 0;
};

class AcceleratorTable {
public:
    explicit AcceleratorTable(std::vector<AcceleratorEntry> entries);

    // When the message is a key-down (plain or system) matching an entry, sends kWmCommand
    // with the entry's command in the low word and 1 in the high word of wParam to the window
    // and returns true: the caller must not translate or dispatch the message.
    bool translate(WindowHandle window, const Message& message) const;

    // The table of the game window: Alt+Enter and F10, both sending kAcceleratorCommand.
    static std::unique_ptr<AcceleratorTable> makeGameWindowTable();

private:
    std::vector<AcceleratorEntry> entries_;
};

} // namespace Platform
