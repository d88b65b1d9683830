// The pointer: display count, position, clip and shapes.
#include <gtest/gtest.h>

#include "WindowFixture.h"

#include <SDL2/SDL.h>

#include "platform/window/InputInjection.h"

using namespace Platform;

namespace {

class PointerTest : public WindowFixture {};

TEST_F(PointerTest, DisplayCountDecidesVisibility) {
    // SDL shows the pointer exactly while the count is 0 or more, however often it is hidden
    // again (the engine hides it on every update; SDL is only told of a change).
    const auto sdlShows = [] { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; };
    EXPECT_EQ(cursorDisplayCount(), 0);
    EXPECT_EQ(showCursor(false), -1);
    EXPECT_FALSE(sdlShows());
    EXPECT_EQ(showCursor(false), -2);
    EXPECT_FALSE(sdlShows());
    EXPECT_EQ(showCursor(true), -1); // still hidden: the count is below 0
    EXPECT_FALSE(sdlShows());
    EXPECT_EQ(showCursor(true), 0);
    EXPECT_TRUE(sdlShows());
    EXPECT_EQ(showCursor(true), 1);
    EXPECT_TRUE(sdlShows());
    EXPECT_EQ(cursorDisplayCount(), 1);
}

TEST_F(PointerTest, InjectedMovesAndSetPositionMoveThePointerInsideTheClip) {
    injectMouseMove(window_, 10, 20);
    Point p;
    ASSERT_TRUE(getCursorPos(p));
    EXPECT_EQ(p.x, 113);
    EXPECT_EQ(p.y, 96);

    const Rect clip{103, 76, 203, 126}; // client (0, 0) to (99, 49)
    ASSERT_TRUE(clipCursor(&clip));
    Rect got;
    ASSERT_TRUE(getClipCursor(got));
    EXPECT_EQ(got.right, 203);
    setCursorPos(1000, 0);
    getCursorPos(p);
    EXPECT_EQ(p.x, 202);
    EXPECT_EQ(p.y, 76);

    // An injected move outside the clip arrives clamped, as real input would.
    pump();
    seen().clear();
    injectMouseMove(window_, 500, 500);
    pump();
    const std::vector<SeenMessage> expected = {{kWmMouseMove, 0, makeLParam(99, 49)}};
    EXPECT_EQ(inputMessages(), expected);

    ASSERT_TRUE(clipCursor(nullptr));
    EXPECT_FALSE(getClipCursor(got));
    setCursorPos(1000, 0);
    getCursorPos(p);
    EXPECT_EQ(p.x, 1000);
}

TEST_F(PointerTest, SystemShapesAreSharedAndPicturesAreOurOwn) {
    const int ids[] = {kIdcArrow,    kIdcHand,   kIdcIBeam,    kIdcNo,     kIdcSizeAll,
                       kIdcSizeNesw, kIdcSizeNs, kIdcSizeNwse, kIdcSizeWe, kIdcWait};
    for (int id : ids) {
        const CursorHandle c = loadSystemCursor(id);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(loadSystemCursor(id), c) << id;
        EXPECT_EQ(cursorSystemId(c), id);
    }
    EXPECT_EQ(loadSystemCursor(12345), nullptr);

    uint8_t andMask[128];
    uint8_t xorMask[128];
    for (int i = 0; i < 128; ++i) {
        andMask[i] = static_cast<uint8_t>(i % 2 == 0 ? 0xFF : 0x0F);
        xorMask[i] = static_cast<uint8_t>(i % 3 == 0 ? 0xF0 : 0x00);
    }
    const CursorHandle hand = createCursor(15, 10, andMask, xorMask);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(cursorSystemId(hand), 0);
    EXPECT_EQ(createCursor(32, 0, andMask, xorMask), nullptr); // hot spot outside the picture
    EXPECT_EQ(createCursor(0, 0, nullptr, xorMask), nullptr);

    std::vector<uint32_t> pixels(32 * 32, 0xFF00FF00u);
    const CursorHandle colour = createColorCursor(0, 0, pixels.data());
    ASSERT_NE(colour, nullptr);
    EXPECT_NE(colour, hand);

    const CursorHandle arrow = loadSystemCursor(kIdcArrow);
    setCursor(arrow);
    EXPECT_EQ(setCursor(hand), arrow);
    EXPECT_EQ(getCursor(), hand);
    EXPECT_TRUE(destroyCursor(hand));
    EXPECT_EQ(getCursor(), nullptr); // a destroyed current shape is not kept
    EXPECT_FALSE(destroyCursor(hand));
    EXPECT_FALSE(destroyCursor(arrow)); // shared shapes stay
    EXPECT_TRUE(destroyCursor(colour));
    EXPECT_EQ(setCursor(reinterpret_cast<CursorHandle>(static_cast<uintptr_t>(999999))), nullptr);
    EXPECT_EQ(getCursor(), nullptr);
}

} // namespace
