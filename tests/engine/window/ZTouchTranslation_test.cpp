/*
 * Checks how mouse events become touch events, with made-up mouse events around them. The send
 * helper plays the window procedure: translation may rewrite the event or deliver others before
 * it, then the event itself is recorded, and the flush delivers those that follow it. Two clocks
 * matter: the virtual clock measures the gap between presses, and updatePointerTimer receives the
 * elapsed milliseconds that complete a delayed release. The tests compare the order of kinds in
 * gDelivered.
 */
#include "engine/window/ZTouchTranslation.h"

#include "engine/system/ZSystem.h"
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Global because the callback is a plain function without a context; events are stored as copies,
// since send passes a local one.
std::vector<ZEvent> gDelivered;

bool record(const ZEvent* event) {
    gDelivered.push_back(*event);
    return true;
}

class ZTouchTranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::setVirtualClock(true);
        gDelivered.clear();
    }
    void TearDown() override { Platform::setVirtualClock(false); }

    // What the window procedure does with one built event in touch mode.
    void send(int kind, int x, int y, int button) {
        ZEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        event.button = button;
        // A mark on the real event: made-up events carry 0 here, which tells the two apart.
        event.engineKey = 100;
        touch.translatePointerEvent(event, &record);
        // kZEventNone means the translation swallowed the event, which is then neither recorded
        // nor flushed.
        if (event.kind == kZEventTouch) {
            record(&event);
            touch.flushPointerEvents(event, &record);
        } else if (event.kind != kZEventNone) {
            record(&event);
            touch.flushPointerEvents(event, &record);
        }
    }

    std::vector<int> kinds() const {
        std::vector<int> out;
        for (const ZEvent& e : gDelivered)
            out.push_back(e.kind);
        return out;
    }

    ZTouchTranslation touch;
};

TEST_F(ZTouchTranslationTest, ClickDragAndDelayedRelease) {
    send(kZEventButtonDown, 10, 20, kZButtonLeft);
    ASSERT_EQ(kinds(), (std::vector<int>{100, 3, 1}));
    EXPECT_EQ(gDelivered[0].touchPhase, kZTouchPress);
    EXPECT_EQ(gDelivered[0].touchX, 10);
    // Before the first press there is no previous point, which reads as -1.
    EXPECT_EQ(gDelivered[0].previousTouchX, -1);
    EXPECT_EQ(gDelivered[0].touchConstant[0], 1);
    EXPECT_EQ(gDelivered[0].touchConstant[1], 0);
    EXPECT_EQ(gDelivered[0].touchConstant[2], 1);
    EXPECT_EQ(gDelivered[0].x, 0);
    EXPECT_EQ(gDelivered[1].button, kZButtonLeft);
    EXPECT_EQ(gDelivered[1].engineKey, 0); // made up
    EXPECT_EQ(gDelivered[2].button, kZButtonNone);

    gDelivered.clear();
    send(kZEventMove, 15, 25, 0);
    ASSERT_EQ(kinds(), (std::vector<int>{100, 1}));
    EXPECT_EQ(gDelivered[0].touchPhase, kZTouchDrag);
    EXPECT_EQ(gDelivered[0].previousTouchX, 10);
    EXPECT_EQ(gDelivered[0].previousTouchY, 20);

    gDelivered.clear();
    send(kZEventButtonUp, 16, 26, kZButtonLeft);
    // The touch release goes out at once, but the matching button release is held back.
    ASSERT_EQ(kinds(), (std::vector<int>{100}));
    EXPECT_EQ(gDelivered[0].touchPhase, kZTouchRelease);
    EXPECT_EQ(gDelivered[0].previousTouchX, 15);

    gDelivered.clear();
    // 19 ms are not enough; one more makes 20 and completes the release at 16, 26, followed by a
    // move far away from it.
    touch.updatePointerTimer(19, &record);
    EXPECT_TRUE(gDelivered.empty());
    touch.updatePointerTimer(1, &record);
    ASSERT_EQ(kinds(), (std::vector<int>{2, 1}));
    EXPECT_EQ(gDelivered[0].x, 16);
    EXPECT_EQ(gDelivered[1].x, -1000);
    EXPECT_EQ(gDelivered[1].y, -1000);
}

TEST_F(ZTouchTranslationTest, SecondPressWithinHalfASecond) {
    // The limit is exclusive: a gap of 499 ms still counts as a second press, 500 ms does not.
    struct Case {
        int gapMs;
        bool second;
    } cases[] = {{499, true}, {500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gapMs);
        ZTouchTranslation fresh;
        // A fresh state drops the press remembered from the previous case, which could otherwise
        // pair with this one.
        touch = fresh;
        send(kZEventButtonDown, 1, 1, kZButtonLeft);
        send(kZEventButtonUp, 1, 1, kZButtonLeft);
        Platform::advanceVirtualClockMs(c.gapMs);
        gDelivered.clear();
        send(kZEventButtonDown, 2, 2, kZButtonLeft);
        if (c.second) {
            // The pending release is completed first, then the second press and the double click.
            EXPECT_EQ(kinds(), (std::vector<int>{2, 1, 106, 100, 3, 1, 8}));
        } else {
            EXPECT_EQ(kinds(), (std::vector<int>{2, 1, 100, 3, 1}));
        }
    }
    // A third quick press after a second press does not make another one.
    send(kZEventButtonUp, 2, 2, kZButtonLeft);
    send(kZEventButtonDown, 3, 3, kZButtonLeft); // 106 again: the 500 ms case remembered its press
    send(kZEventButtonUp, 3, 3, kZButtonLeft);
    // The press at 3, 3 was used up as a second press, so the one at 4, 4 starts over although the
    // clock has not moved. The leading 2, 1 complete the release still pending from 3, 3.
    gDelivered.clear();
    send(kZEventButtonDown, 4, 4, kZButtonLeft);
    EXPECT_EQ(kinds(), (std::vector<int>{2, 1, 100, 3, 1}));
}

TEST_F(ZTouchTranslationTest, OtherButtonsAndFreeMovesAreSwallowed) {
    send(kZEventButtonDown, 1, 1, kZButtonRight);
    send(kZEventButtonUp, 1, 1, kZButtonRight);
    send(kZEventDoubleClick, 1, 1, kZButtonMiddle);
    send(kZEventMove, 1, 1, 0);
    EXPECT_TRUE(gDelivered.empty());
    // Other kinds pass unchanged.
    send(kZEventKeyDown, 0, 0, 0);
    EXPECT_EQ(kinds(), (std::vector<int>{6}));
}

TEST_F(ZTouchTranslationTest, DeactivationWhilePressedReleases) {
    send(kZEventButtonDown, 5, 6, kZButtonLeft);
    gDelivered.clear();
    send(kZEventDeactivated, 7, 8, 0);
    // The deactivation itself is turned into the touch release, so kind 14 is not delivered here.
    ASSERT_EQ(kinds(), (std::vector<int>{100}));
    EXPECT_EQ(gDelivered[0].touchPhase, kZTouchRelease);
    EXPECT_FALSE(touch.pressed());
    gDelivered.clear();
    send(kZEventDeactivated, 7, 8, 0); // not pressed: passes as it is
    EXPECT_EQ(kinds(), (std::vector<int>{14}));
}

} // namespace
