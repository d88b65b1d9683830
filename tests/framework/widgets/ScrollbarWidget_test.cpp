// The scroll bar: thumb geometry, holding the value in range, the arrows' and the track's
// auto-repeat on the update clock, dragging the thumb, hiding when full, and no arithmetic on
// an empty range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CallLog.h"
#include "RecordingListeners.h"

#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/ScrollbuttonWidget.h"
#include "framework/widgets/WidgetManager.h"

using Ruba::ScrollbarWidget;
using Ruba::WidgetManager;

namespace {

// A vertical bar 16 x 100 at (50, 0): arrows 16 x 16, track 68.
class ScrollbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager.SetScreenArea(IntRect(0, 0, 200, 200), IntRect(0, 0, 200, 200));
        bar.ResizeScrollbar(50, 0, 16, 100);
        manager.AddWidget(&bar);
    }
    void TearDown() override { manager.RemoveAllChildren(false, false); }
    void Set(double maximum, double page, double value) {
        bar.SetMaxValue(maximum);
        bar.SetPageSize(page);
        bar.SetValue(value);
        log.Clear();
    }

    CallLog log;
    RecordingScrollListener listener{log};
    WidgetManager manager{nullptr};
    ScrollbarWidget bar{2, &listener};
};

TEST_F(ScrollbarTest, Geometry) {
    struct Case {
        const char* name;
        double maximum;
        double page;
        double value;
        int thumbSize;
        int thumbPosition;
        double heldValue;
        bool enabled;
    };
    const Case cases[] = {
        {"20 lines, 5.5 shown, at 7.25", 20, 5.5, 7.25, 19, 41, 7.25, true},
        {"at the start", 20, 5.5, 0, 19, 16, 0, true},
        {"at the end", 20, 5.5, 14.5, 19, 16 + 49, 14.5, true},
        {"more shown than there is", 3, 5, 2, 0, 16, 0, false},
        {"exactly all shown", 5, 5, 1, 68, 16, 0, false},
        {"a tiny thumb is 8 long", 1000, 5, 0, 8, 16, 0, true},
        {"an empty range", 0, 0, 0, 68, 16, 0, false},
        {"the thumb rounds up to the whole track", 20, 19.9, 0.05, 68, 16, 0.05, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.maximum, c.page, c.value);
        EXPECT_EQ(bar.GetTrackSize(), 68);
        EXPECT_EQ(bar.GetThumbSize(), c.thumbSize);
        EXPECT_EQ(bar.GetThumbPosition(), c.thumbPosition);
        EXPECT_DOUBLE_EQ(bar.GetValue(), c.heldValue);
        EXPECT_EQ(bar.IsDisabled(), !c.enabled);
        EXPECT_EQ(bar.GetUpButton()->IsDisabled(), !c.enabled);
        EXPECT_EQ(bar.GetDownButton()->IsDisabled(), !c.enabled);
        // Moving the thumb anywhere keeps the value in range, whatever the geometry.
        for (int position : {-100, 0, 16, 40, 84, 500}) {
            bar.SetThumbPosition(position);
            EXPECT_TRUE(std::isfinite(bar.GetValue()));
            EXPECT_GE(bar.GetValue(), 0.0);
            EXPECT_LE(bar.GetValue(), std::max(0.0, c.maximum - c.page));
        }
    }
}

TEST_F(ScrollbarTest, ValuesAreHeldInRangeAndReported) {
    Set(20, 5.5, 0);
    bar.SetValue(100);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"scrolled 2 14.5", "scrolled 2 14.5"}))
        << "once from the clamp, once from SetValue";
    EXPECT_TRUE(bar.IsAtEnd());
    log.Clear();
    bar.SetValue(13.5);
    EXPECT_TRUE(bar.IsAtEnd());
    bar.SetValue(13.4);
    EXPECT_FALSE(bar.IsAtEnd());
    bar.SetValue(-3);
    EXPECT_EQ(bar.GetValue(), 0.0);
    bar.SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(bar.GetValue(), 0.0);
    log.Clear();
    bar.GoToEnd();
    EXPECT_EQ(bar.GetValue(), 14.5);
    // Shrinking the range pulls the value back, and says so.
    log.Clear();
    bar.SetMaxValue(10);
    EXPECT_EQ(log.calls, std::vector<std::string>{"scrolled 2 4.5"});
}

TEST_F(ScrollbarTest, InputsThatAreNotFinite) {
    // Each row starts from 20 lines, 5.5 shown, at 7.25 and sets one input. The clamp brings
    // the infinities of the value, a maximum of minus infinity and a page of plus infinity into
    // range as it brings any number; a NaN, an endless maximum and a page of minus infinity,
    // which it cannot bring there, count as 0.
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    enum Input { kMaximum, kPage, kValue };
    struct Case {
        const char* name;
        Input input;
        double in;
        double value;
        int thumbSize;
        int thumbPosition;
        bool enabled;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"value +inf", kValue, kInfinity, 14.5, 19, 65, true, {"scrolled 2 14.5", "scrolled 2 14.5"}},
        {"value -inf", kValue, -kInfinity, 0, 19, 16, true, {"scrolled 2 0", "scrolled 2 0"}},
        {"value NaN", kValue, kNaN, 0, 19, 16, true, {"scrolled 2 0"}},
        {"page +inf", kPage, kInfinity, 0, 0, 16, false, {"scrolled 2 0"}},
        {"page -inf", kPage, -kInfinity, 7.25, 8, 16 + 22, true, {}},
        {"page NaN", kPage, kNaN, 7.25, 8, 16 + 22, true, {}},
        {"maximum +inf", kMaximum, kInfinity, 0, 0, 16, false, {"scrolled 2 0"}},
        {"maximum -inf", kMaximum, -kInfinity, 0, 0, 16, false, {"scrolled 2 0"}},
        {"maximum NaN", kMaximum, kNaN, 0, 0, 16, false, {"scrolled 2 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(20, 5.5, 7.25);
        if (c.input == kMaximum)
            bar.SetMaxValue(c.in);
        else if (c.input == kPage)
            bar.SetPageSize(c.in);
        else
            bar.SetValue(c.in);
        EXPECT_EQ(bar.GetValue(), c.value);
        EXPECT_EQ(bar.GetThumbSize(), c.thumbSize);
        EXPECT_EQ(bar.GetThumbPosition(), c.thumbPosition);
        EXPECT_EQ(bar.IsDisabled(), !c.enabled);
        EXPECT_EQ(log.calls, c.reports);
        // The end of the range, and every report on the way, stay finite.
        log.Clear();
        bar.GoToEnd();
        EXPECT_TRUE(std::isfinite(bar.GetValue()));
        for (const std::string& call : log.calls)
            EXPECT_EQ(call.find("inf"), std::string::npos) << call;
    }
}

TEST_F(ScrollbarTest, AnArrowHeldRepeatsAfterTwentyFiveUpdates) {
    Set(100, 10, 50);
    manager.HandleMouseMove(55, 95);
    manager.HandleMouseDown(55, 95, 1);
    EXPECT_EQ(bar.GetValue(), 51) << "one unit at once";
    std::vector<double> values;
    for (int i = 0; i < 28; ++i) {
        manager.UpdateFrame();
        values.push_back(bar.GetValue());
    }
    const std::vector<double> expected = {51, 51, 51, 51, 51, 51, 51, 51, 51, 51, 51, 51, 51, 51,
                                          51, 51, 51, 51, 51, 51, 51, 51, 51, 51, 52, 53, 54, 55};
    EXPECT_EQ(values, expected);
    // Away from the arrow nothing repeats; back over it, it goes on.
    manager.HandleMouseMove(150, 150);
    manager.UpdateFrame();
    EXPECT_EQ(bar.GetValue(), 55);
    manager.HandleMouseMove(55, 95);
    manager.UpdateFrame();
    EXPECT_EQ(bar.GetValue(), 56);
    manager.HandleMouseUp(55, 95, 1);
    manager.UpdateFrame();
    EXPECT_EQ(bar.GetValue(), 56);

    // The up arrow goes the other way.
    manager.HandleMouseDown(55, 5, 1);
    manager.HandleMouseUp(55, 5, 1);
    EXPECT_EQ(bar.GetValue(), 55);
}

TEST_F(ScrollbarTest, HoldingTheTrackPagesUntilTheThumbReachesThePointer) {
    // 100 lines, 10 shown: the thumb is 8 long (6.8 by the ratio) and travels 60 pixels; the
    // pointer is near the bottom of the track.
    Set(100, 10, 0);
    manager.HandleMouseMove(55, 80);
    manager.HandleMouseDown(55, 80, 1);
    EXPECT_EQ(bar.GetValue(), 10) << "one page at once";
    EXPECT_EQ(bar.GetPagingMode(), 2);
    std::vector<double> changes;
    double last = bar.GetValue();
    int updates = 0;
    std::vector<int> at;
    while (bar.GetPagingMode() != 0 && updates < 500) {
        manager.UpdateFrame();
        ++updates;
        if (bar.GetValue() != last) {
            last = bar.GetValue();
            at.push_back(updates);
        }
    }
    // Pages to 20, 30, ... 90; at 90 the thumb (76..83) covers the pointer.
    EXPECT_EQ(at, (std::vector<int>{25, 30, 35, 40, 45, 50, 55, 60}));
    EXPECT_EQ(bar.GetValue(), 90);
    EXPECT_EQ(bar.ThumbHitTest(5, 80), 0) << "stopped with the thumb under the pointer";
    manager.HandleMouseUp(55, 80, 1);
}

TEST_F(ScrollbarTest, DraggingTheThumb) {
    Set(20, 5.5, 0);
    // The thumb spans 16..34; grab it at 20 and move it down by the whole travel (49).
    manager.HandleMouseDown(55, 20, 1);
    EXPECT_TRUE(bar.IsDragging());
    manager.HandleMouseMove(55, 20 + 49);
    EXPECT_DOUBLE_EQ(bar.GetValue(), 14.5);
    manager.HandleMouseMove(55, 20 + 49 / 2);
    EXPECT_NEAR(bar.GetValue(), 14.5 * 24 / 49, 1e-9);
    manager.HandleMouseMove(55, 500);
    EXPECT_DOUBLE_EQ(bar.GetValue(), 14.5);
    manager.HandleMouseUp(55, 500, 1);
    EXPECT_FALSE(bar.IsDragging());
}

TEST_F(ScrollbarTest, HiddenWhileNothingCanBeScrolled) {
    bar.SetHideWhenFull(true);
    EXPECT_FALSE(bar.IsVisible());
    bar.SetMaxValue(10);
    bar.SetPageSize(5);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_TRUE(bar.GetUpButton()->IsVisible());
    bar.SetMaxValue(5);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_FALSE(bar.GetDownButton()->IsVisible());
    bar.SetMaxValue(6);
    EXPECT_TRUE(bar.IsVisible());
}

TEST(Scrollbar, WorksWithoutAListener) {
    WidgetManager manager(nullptr);
    manager.SetScreenArea(IntRect(0, 0, 100, 100), IntRect(0, 0, 100, 100));
    ScrollbarWidget bar(1, nullptr);
    bar.SetHorizontal(true);
    bar.ResizeScrollbar(0, 0, 100, 10);
    manager.AddWidget(&bar);
    bar.SetMaxValue(50);
    bar.SetPageSize(10);
    bar.SetValue(5);
    manager.HandleMouseDown(95, 5, 1);
    manager.UpdateFrame();
    manager.HandleMouseUp(95, 5, 1);
    manager.HandleMouseDown(50, 5, 1);
    manager.UpdateFrame();
    manager.HandleMouseUp(50, 5, 1);
    EXPECT_GT(bar.GetValue(), 5);
    manager.RemoveWidget(&bar);
}

} // namespace
