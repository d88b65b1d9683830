/*
 * Checks how window messages become engine events. One table-driven test sends each message
 * through eventsForMessage with a fixed position and a small key lookup, then compares the number
 * of events and their fields, including the order when one message makes two. A second test calls
 * eventFromMessage directly for positions wider than sixteen bits and for a null lookup.
 */
#include "engine/window/ZMessageTranslation.h"
#include "platform/window/WindowConstants.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace messagetranslationtest {
namespace {

using namespace Platform;

// A stand-in key table: the return key is engine key 7, every other key has none.
int keyLookup(int virtualKey) {
    // Key 13 gives 7 and key 65 gives 25. The 100 returned for the rest is also what the
    // translation must give without a lookup, so mouse and character rows expect it too.
    return virtualKey == 13 ? 7 : virtualKey == 65 ? 25 : 100;
}

// The fields that differ between messages. Position, message number and lParam are checked against
// the arguments of the call instead.
struct Expected {
    int32_t kind;
    int32_t button;
    int32_t virtualKey;
    int32_t engineKey;
    // Its source depends on the message: the scan code for a key press, the low byte of the
    // virtual key for a release, and the character itself for a character byte.
    uint8_t keyCode;
    int16_t wheel;
    int32_t character;
};

struct Case {
    const char* name;
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
    // Number of events expected, from 0 to 2; entries of the array at or past this count are not
    // compared.
    int count;
    Expected events[2];
};

TEST(ZMessageTranslation, MessagesToEvents) {
    const intptr_t scanA = 0x001E0001; // scan code 0x1E in bits 16..23
    // Some rows pin down a boundary. The wheel delta is the signed high word of wParam: 0xFF880000
    // gives 0xFF88, which is -120. Character 233 fits a byte and makes two events, while 256 makes
    // one. Activation is read from the low word, so the added 0x10000 changes nothing. A double
    // click yields a press (3) and then the double click (8), so the second press is not lost.
    const Case cases[] = {
        {"move", kWmMouseMove, 0, 0, 1, {{1, 0, 0, 100, 0, 0, 0}}},
        {"left down", kWmLButtonDown, 1, 0, 1, {{3, 1, 0, 100, 0, 0, 0}}},
        {"right down", kWmRButtonDown, 2, 0, 1, {{3, 2, 0, 100, 0, 0, 0}}},
        {"middle down", kWmMButtonDown, 0x10, 0, 1, {{3, 3, 0, 100, 0, 0, 0}}},
        {"left up", kWmLButtonUp, 0, 0, 1, {{2, 1, 0, 100, 0, 0, 0}}},
        {"right up", kWmRButtonUp, 0, 0, 1, {{2, 2, 0, 100, 0, 0, 0}}},
        {"middle up", kWmMButtonUp, 0, 0, 1, {{2, 3, 0, 100, 0, 0, 0}}},
        {"left double click after a press",
         kWmLButtonDblClk,
         1,
         0,
         2,
         {{3, 1, 0, 100, 0, 0, 0}, {8, 1, 0, 100, 0, 0, 0}}},
        {"right double click after a press",
         kWmRButtonDblClk,
         2,
         0,
         2,
         {{3, 2, 0, 100, 0, 0, 0}, {8, 2, 0, 100, 0, 0, 0}}},
        {"middle double click after a press",
         kWmMButtonDblClk,
         0,
         0,
         2,
         {{3, 3, 0, 100, 0, 0, 0}, {8, 3, 0, 100, 0, 0, 0}}},
        {"wheel towards the user",
         kWmMouseWheel,
         static_cast<uintptr_t>(0xFF880000u),
         0,
         1,
         {{11, 0, 0, 100, 0, -120, 0}}},
        {"wheel away", kWmMouseWheel, static_cast<uintptr_t>(240u << 16), 0, 1, {{11, 0, 0, 100, 0, 240, 0}}},
        {"key down", kWmKeyDown, 65, scanA, 1, {{6, 0, 65, 25, 0x1E, 0, 0}}},
        {"enter alone", kWmKeyDown, 13, 0x001C0001, 1, {{6, 0, 13, 7, 0x1C, 0, 0}}},
        {"alt+enter", kWmSysKeyDown, 13, 0x201C0001, 1, {{200, 0, 13, 7, 0x1C, 0, 0}}},
        {"alt+other key", kWmSysKeyDown, 65, scanA, 1, {{6, 0, 65, 25, 0x1E, 0, 0}}},
        {"key up carries the virtual key's low byte",
         kWmKeyUp,
         0x141,
         scanA,
         1,
         {{7, 0, 0x141, 100, 0x41, 0, 0}}},
        {"releasing alt makes nothing", kWmSysKeyUp, 18, 0, 0, {}},
        {"character byte then character",
         kWmChar,
         233,
         0,
         2,
         {{5, 0, 0, 100, 233, 0, 0}, {50, 0, 0, 100, 0, 0, 233}}},
        {"wide character only", kWmChar, 256, 0, 1, {{50, 0, 0, 100, 0, 0, 256}}},
        {"context menu", kWmContextMenu, 0, 0, 1, {{12, 0, 0, 100, 0, 0, 0}}},
        {"activated", kWmActivate, kWaActive, 0, 1, {{13, 0, 0, 100, 0, 0, 0}}},
        {"activated by a click", kWmActivate, kWaClickActive | 0x10000, 0, 1, {{13, 0, 0, 100, 0, 0, 0}}},
        {"deactivated", kWmActivate, kWaInactive, 0, 1, {{14, 0, 0, 100, 0, 0, 0}}},
        {"resize makes no event", kWmSize, 0, 0x01000200, 0, {}},
        {"dropped files make no event", kWmDropFiles, 0, 0, 0, {}},
        {"close makes no event", kWmClose, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that no event from an earlier case can pass for a result of
        // this one. Two entries are enough for the largest count in the table.
        ZEvent events[2];
        const int count =
            ZMessageTranslation::eventsForMessage(c.message, c.wParam, c.lParam, 40, -7, &keyLookup, events);
        // Stops the test on a wrong count, since the loop below indexes both arrays by it.
        ASSERT_EQ(count, c.count);
        for (int i = 0; i < count; ++i) {
            const Expected& e = c.events[i];
            const ZEvent& got = events[i];
            EXPECT_EQ(got.kind, e.kind) << i;
            EXPECT_EQ(got.button, e.button) << i;
            EXPECT_EQ(got.virtualKey, e.virtualKey) << i;
            EXPECT_EQ(got.engineKey, e.engineKey) << i;
            EXPECT_EQ(got.keyCode, e.keyCode) << i;
            EXPECT_EQ(got.wheelDelta, e.wheel) << i;
            EXPECT_EQ(got.character, e.character) << i;
            // For character 233 the first event takes this branch and the second takes the other,
            // so the two events of one message differ in more than their kind.
            if (got.kind == kZEventCharacterByte) {
                // Sent before the event is completed: no message, position or lParam.
                EXPECT_EQ(got.message, 0u);
                EXPECT_EQ(got.x, 0);
                EXPECT_EQ(got.y, 0);
            } else {
                EXPECT_EQ(got.message, c.message) << i;
                EXPECT_EQ(got.x, 40) << i;
                EXPECT_EQ(got.y, -7) << i;
                // The event holds 32 bits of lParam, so the expected value is narrowed in the same
                // way where intptr_t is wider.
                EXPECT_EQ(got.messageLParam, static_cast<int32_t>(c.lParam)) << i;
            }
        }
    }
}

TEST(ZMessageTranslation, PositionIsTakenAsSixteenBitsAndNoLookupMeansNoKey) {
    const ZEvent e = ZMessageTranslation::eventFromMessage(kWmKeyDown, 65, 0, 0x12345, 70000, nullptr);
    // 0x12345 loses its top digit and leaves 0x2345, or 9029; 70000 less 65536 leaves 4464. Both
    // are below 32768, so they stay positive.
    EXPECT_EQ(e.x, static_cast<int16_t>(0x2345));
    EXPECT_EQ(e.y, static_cast<int16_t>(70000 & 0xFFFF));
    EXPECT_EQ(e.engineKey, 100);
}

} // namespace
} // namespace messagetranslationtest
