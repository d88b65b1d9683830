// Engine keys and pointer services over the window layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/input/ZInput.h"
#include "engine/system/ZSystem.h"
#include "platform/window/InputInjection.h"
#include "platform/window/Keyboard.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Pointer.h"
#include "platform/window/Window.h"
#include "platform/window/WindowConstants.h"

using namespace Platform;

namespace {

// Drives the engine's static input layer through a real window and checks what it reports for
// keys, pointer position, cursor visibility and the built-in pointer picture. The fixture gives
// ZInput a fresh window before each test body. Key tests inject a key and then pump the queue
// before reading state; pointer tests move the screen cursor and read it back in game pixels. The
// offsets and scales set through setMouseScale persist between calls, so a test that needs the
// identity mapping relies on the initialize call in SetUp.
intptr_t plainProc(WindowHandle w, unsigned m, uintptr_t wp, intptr_t lp) {
    return defWindowProc(w, m, wp, lp);
}

// A fatal failure in SetUp skips the test body, but TearDown still runs.
class ZInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(windowVideoAvailable());
        registerWindowClass({u"__zinput_test__", &plainProc, kCsDblClks, nullptr});
        // A frameless window at (200, 100): client pixels are screen pixels minus that.
        window_ = createWindow(u"__zinput_test__", u"input", kWsPopup | kWsVisible, 200, 100, 1024, 768);
        ASSERT_NE(window_, nullptr);
        ZInput::initialize(fakeWindow(), window_);
        // Dropping what is queued so far means that a later pump starts from the test's own input.
        clearMessageQueue();
        releaseAllKeys();
        resetPointerState();
        gSystemCursorHidden = false;
    }

    void TearDown() override {
        // Undone in reverse order: ZInput lets go of the window before it is destroyed, and the
        // class goes after its window.
        ZInput::releaseWindow();
        destroyWindow(window_);
        unregisterWindowClass(u"__zinput_test__");
        releaseAllKeys();
        resetPointerState();
    }

    // The address of a plain int posing as a ZWindow. It serves as an identity to compare, so
    // nothing reached from these tests may read through it.
    static ZWindow* fakeWindow() { return reinterpret_cast<ZWindow*>(&fakeWindowStorage_); }

    void pump() {
        Message m;
        // The null handle takes messages for whichever window they belong to, and the loop ends
        // once the queue is empty.
        while (peekMessage(m, nullptr, kPmRemove)) {
            dispatchMessage(m);
        }
    }

    // The 200 and 100 must match the origin given to createWindow in SetUp. Client (10, 20)
    // becomes screen (210, 120).
    void pointerAtClient(int x, int y) { setCursorPos(200 + x, 100 + y); }

    WindowHandle window_ = nullptr;
    static inline int fakeWindowStorage_ = 0;
};

TEST_F(ZInputTest, KeyTablesBothWays) {
    struct Row {
        int virtualKey;
        int engineKey;
    };
    // Letters and digits run in sequence: 'A' is 25, so 'D' is 25 + 3 = 28 and 'Z' is 25 + 25 =
    // 50, with '0' next at 51. The value 100 answers for a virtual key without an engine key,
    // including numbers outside the table on either side.
    const Row rows[] = {
        {kVkLeft, 0},    {kVkUp, 1},       {kVkDown, 2},  {kVkRight, 3}, {kVkSpace, 4}, {kVkShift, 6},
        {kVkReturn, 7},  {kVkControl, 9},  {kVkF1, 10},   {kVkF12, 21},  {kVkBack, 22}, {kVkEscape, 24},
        {'A', 25},       {'D', 28},        {'Z', 50},     {'0', 51},     {'9', 60},     {kVkNumpad0, 61},
        {kVkDivide, 75}, {kVkMenu, 77},    {kVkOem1, 82}, {kVkOem3, 88}, {kVkOem7, 92}, {kVkNext, 99},
        {255, 100},      {kVkLShift, 100}, {256, 100},    {-1, 100},     {-200, 100},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ZInput::getKeyFromVirtualKey(row.virtualKey), row.engineKey) << row.virtualKey;
    }
    // Two engine keys share Shift: 5 and 6 both stand for it, while the lookup from the virtual
    // key gives 6. A round trip from 5 therefore does not return to 5.
    EXPECT_EQ(ZInput::getVirtualKey(5), kVkShift);
    EXPECT_EQ(ZInput::getVirtualKey(97), kVkSnapshot);
    // Engine ids run from 0 to 99; the first id past them, one further on and a negative one give
    // -1.
    EXPECT_EQ(ZInput::getVirtualKey(100), -1);
    EXPECT_EQ(ZInput::getVirtualKey(-3), -1);
    EXPECT_EQ(ZInput::getVirtualKey(101), -1);
}

TEST_F(ZInputTest, KeyDownReadsTheHeldKeyAndRefusesIdsOutsideTheTable) {
    injectKey(window_, 'D', true);
    pump();
    // 28 is 'D' in the key table and 27 is its neighbour 'C', which shows that the right slot is
    // read.
    EXPECT_TRUE(ZInput::isKeyDown(28));
    EXPECT_FALSE(ZInput::isKeyDown(27));
    EXPECT_FALSE(ZInput::isKeyDown(150));
    EXPECT_FALSE(ZInput::isKeyDown(100));
    // Negative ids are out of range, never an index before the table.
    EXPECT_FALSE(ZInput::isKeyDown(-1));
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_FALSE(ZInput::isKeyDown(-2147483647 - 1));
    injectKey(window_, 'D', false);
    pump();
    EXPECT_FALSE(ZInput::isKeyDown(28));
}

TEST_F(ZInputTest, MouseScaleReportsChanges) {
    EXPECT_FALSE(ZInput::setMouseScale(0, 0, 1.0f, 1.0f)); // the identity after initialize
    EXPECT_TRUE(ZInput::setMouseScale(112, 0, 1.0f, 1.0f));
    EXPECT_FALSE(ZInput::setMouseScale(112, 0, 1.0f, 1.0f));
    // One differing value is enough to report a change: first the vertical scale alone, then the
    // vertical offset alone.
    EXPECT_TRUE(ZInput::setMouseScale(112, 0, 1.0f, 0.5f));
    EXPECT_TRUE(ZInput::setMouseScale(112, 1, 1.0f, 0.5f));
}

TEST_F(ZInputTest, PointerInGamePixels) {
    struct Case {
        int offsetX, offsetY;
        float scaleX, scaleY;
        int clientX, clientY;
        int gameX, gameY;
    };
    // Game position is (client - offset) * scale. In the third row 1919 * 1024 / 1920 is about
    // 1023.47 and reads 1023, the last column of a picture 1024 wide.
    const Case cases[] = {
        {0, 0, 1.0f, 1.0f, 10, 20, 10, 20},
        {112, 0, 1.0f, 1.0f, 112, 5, 0, 5}, // a pillar-boxed picture starts at client x 112
        {0, 0, 1024.0f / 1920.0f, 768.0f / 1080.0f, 1919, 1079, 1023, 767},
        {240, 0, 0.711111f, 0.711111f, 240, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ZInput::setMouseScale(c.offsetX, c.offsetY, c.scaleX, c.scaleY);
        pointerAtClient(c.clientX, c.clientY);
        EXPECT_EQ(ZInput::getMouseX(), c.gameX) << c.clientX;
        EXPECT_EQ(ZInput::getMouseY(), c.gameY) << c.clientY;
    }
}

TEST_F(ZInputTest, SetMousePositionMovesThePointerToTheGamePosition) {
    ZInput::setMouseScale(240, 10, 0.5f, 0.5f);
    // The mapping run backwards: 100 / 0.5 + 240 = 440 in the client, plus the window's 200 gives
    // screen x 640; likewise 50 / 0.5 + 10 + 100 = 210 for y.
    ZInput::setMousePosition(100, 50);
    Point p;
    getCursorPos(p);
    EXPECT_EQ(p.x, 200 + 240 + 200);
    EXPECT_EQ(p.y, 100 + 10 + 100);
    EXPECT_EQ(ZInput::getMouseX(), 100);
    EXPECT_EQ(ZInput::getMouseY(), 50);
    // The pointer keeps its game position across a change of the mapping.
    const int x = ZInput::getMouseX();
    const int y = ZInput::getMouseY();
    // The game position has to be read before the mapping changes. Left where it is, the pointer
    // at client (440, 110) would read as (440, 110) under the identity.
    if (ZInput::setMouseScale(0, 0, 1.0f, 1.0f)) {
        ZInput::setMousePosition(x, y);
    }
    EXPECT_EQ(ZInput::getMouseX(), 100);
    EXPECT_EQ(ZInput::getMouseY(), 50);
}

TEST_F(ZInputTest, WithoutAWindowThePointerReadsZeroAndDoesNotMove) {
    pointerAtClient(50, 60);
    // TearDown releases again, so releasing has to tolerate being repeated.
    ZInput::releaseWindow();
    EXPECT_EQ(ZInput::getMouseX(), 0);
    EXPECT_EQ(ZInput::getMouseY(), 0);
    ZInput::setMousePosition(500, 500);
    Point p;
    getCursorPos(p);
    EXPECT_EQ(p.x, 250);
    EXPECT_EQ(p.y, 160);
}

// Hiding lowers the count at least once and goes on until it is below 0; showing raises it until
// it reaches 0. Two hides therefore give -2, and a single show climbs both steps back.
TEST_F(ZInputTest, ShowAndHideDriveTheDisplayCountToItsThreshold) {
    ZInput::hidePointer();
    EXPECT_TRUE(gSystemCursorHidden);
    EXPECT_EQ(cursorDisplayCount(), -1);
    ZInput::hidePointer();
    EXPECT_EQ(cursorDisplayCount(), -2);
    ZInput::showPointer();
    EXPECT_FALSE(gSystemCursorHidden);
    EXPECT_EQ(cursorDisplayCount(), 0); // visible after hiding twice and showing once
    // Raised elsewhere: hiding still reaches below 0.
    showCursor(true);
    showCursor(true);
    // Starting from 2, this one call steps through 1 and 0 to -1.
    ZInput::hidePointer();
    EXPECT_EQ(cursorDisplayCount(), -1);
}

TEST_F(ZInputTest, BuiltInPointerPictureAndItsPlace) {
    const std::vector<uint32_t>& pixels = ZInput::defaultPointerPixels();
    // Fatal on a mismatch, because the lambda below indexes without a bounds check.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(ZInput::kPointerWidth * ZInput::kPointerHeight));
    // Rows are stored top to bottom: (2, 5) is index 5 * 16 + 2 = 82. Alpha sits in the top byte
    // of each pixel.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * ZInput::kPointerWidth + x)]; };
    EXPECT_EQ(at(0, 0) >> 24, 0u);              // clear around the tip
    EXPECT_EQ(at(1, 1) >> 24, 0xFFu);           // the tip
    EXPECT_EQ(at(2, 5), 0xFFFFFFFFu);           // white inside
    EXPECT_NE(at(1, 5) & 0xFFFFFFu, 0xFFFFFFu); // dark outline
    EXPECT_EQ(at(15, 22) >> 24, 0u);

    // The same picture as a PNG: signature, then a 16 x 23 RGBA header.
    const std::vector<uint8_t>& png = ZInput::defaultPointerPng();
    // 33 bytes are the 8-byte signature plus the 25-byte header chunk: length 4, type 4, data 13,
    // checksum 4. This keeps the offsets read below in range.
    ASSERT_GT(png.size(), 33u);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    // PNG stores its integers with the high byte first; width begins at offset 16 and height at
    // 20.
    auto be32 = [&](size_t offset) {
        return (uint32_t{png[offset]} << 24) | (uint32_t{png[offset + 1]} << 16) |
               (uint32_t{png[offset + 2]} << 8) | png[offset + 3];
    };
    EXPECT_EQ(be32(16), 16u);
    EXPECT_EQ(be32(20), 23u);
    EXPECT_EQ(png[24], 8); // bits per channel
    EXPECT_EQ(png[25], 6); // colour with alpha

    pointerAtClient(30, 40);
    int16_t x = 0;
    int16_t y = 0;
    // The picture is drawn one pixel up and left of the pointer, so that its tip at (1, 1) lands
    // on the pointer: 30 - 1 = 29 and 40 - 1 = 39.
    ZInput::getPointerDrawPosition(x, y);
    EXPECT_EQ(x, 29);
    EXPECT_EQ(y, 39);
}

TEST_F(ZInputTest, ReinitializingResetsTheMapping) {
    ZInput::setMouseScale(5, 6, 2.0f, 2.0f);
    ZInput::initialize(fakeWindow(), window_);
    // Setting the identity reports no change, which proves that initialize had already restored
    // it.
    EXPECT_FALSE(ZInput::setMouseScale(0, 0, 1.0f, 1.0f));
    EXPECT_EQ(ZInput::getInputWindow(), fakeWindow());
}

// Run in a fresh process, where no window has built the key tables yet: until one does, every
// virtual key reads as no key.
TEST(ZInputBeforeAWindowDeathTest, EveryVirtualKeyReadsAsNoKey) {
    // This style starts the test binary anew for the child instead of just forking, so the child
    // does not inherit tables built by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's verdict travels back as its exit code, 0 when the three lookups all gave kNoKey.
    EXPECT_EXIT(
        {
            const bool noKeys = ZInput::getKeyFromVirtualKey(kVkF1) == ZInput::kNoKey &&
                                ZInput::getKeyFromVirtualKey('A') == ZInput::kNoKey &&
                                ZInput::getKeyFromVirtualKey(kVkShift) == ZInput::kNoKey;
            std::exit(noKeys ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
