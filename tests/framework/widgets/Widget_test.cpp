// The base widget: colour table, showing, resizing, button-code decoding, digits, and the
// rectangle tests it provides.
#include <gtest/gtest.h>

#include "ProbeWidget.h"

#include <climits>
#include <string>
#include <vector>

#include "CallLog.h"

#include "framework/math/RectFunctions.h"
#include "framework/widgets/WidgetManager.h"

using Ruba::Widget;
using Ruba::WidgetManager;

namespace {

TEST(Widget, ColourTable) {
    CallLog log;
    ProbeWidget widget(log, "w", IntRect(0, 0, 10, 10));
    widget.SetColor(4, Color(1, 2, 3, 4));
    // Setting number 4 grows the table to 4 + 1 entries, and the gap from 0 to 3 is filled with
    // opaque black.
    ASSERT_EQ(widget.GetColors().size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(widget.GetColor(i), Color(0, 0, 0, 255)) << i;
    EXPECT_EQ(widget.GetColor(4), Color(1, 2, 3, 4));

    const int rgb[] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    // The count is in colours, not ints: 9 ints make 3 colours with alpha 255, and colour 2 comes
    // from ints 6 to 8. The call replaces the whole table, so it shrinks from 5 entries to 3.
    widget.SetColorsRGB(rgb, 3);
    ASSERT_EQ(widget.GetColors().size(), 3u);
    EXPECT_EQ(widget.GetColor(2), Color(70, 80, 90, 255));
    // Reading past the end gives opaque black, or the caller's fallback with GetColorOr, and does
    // not grow the table.
    EXPECT_EQ(widget.GetColor(5), Color(0, 0, 0, 255));
    EXPECT_EQ(widget.GetColorOr(5, Color(9, 9, 9, 9)), Color(9, 9, 9, 9));
    EXPECT_EQ(widget.GetColorOr(1, Color(9, 9, 9, 9)), Color(40, 50, 60, 255));
    EXPECT_EQ(widget.GetColor(-1), Color(0, 0, 0, 255));
    widget.SetColor(-3, Color(1, 1, 1));
    EXPECT_EQ(widget.GetColors().size(), 3u) << "a negative number is ignored";

    const int rgba[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Four ints a colour here, so colour 1 starts at int 4 and its alpha is 8.
    widget.SetColorsRGBA(rgba, 2);
    ASSERT_EQ(widget.GetColors().size(), 2u);
    EXPECT_EQ(widget.GetColor(1), Color(5, 6, 7, 8));
}

TEST(Widget, ShowingAndResizingInvalidateOnlyOnChange) {
    CallLog log;
    WidgetManager manager(nullptr);
    manager.SetScreenArea(IntRect(0, 0, 100, 100), IntRect(0, 0, 100, 100));
    ProbeWidget under(log, "under", IntRect(0, 0, 100, 100));
    ProbeWidget top(log, "top", IntRect(10, 10, 20, 20));
    manager.AddWidget(&under);
    manager.AddWidget(&top);
    // Clears both flags, so that each step shows only what it marked itself.
    auto clean = [&] {
        under.SetDirty(false);
        top.SetDirty(false);
    };

    clean();
    top.SetVisible(true);
    EXPECT_FALSE(top.IsDirty());
    EXPECT_FALSE(under.IsDirty());
    // The widget beneath is marked through the manager, since hiding the top one uncovers part of
    // it.
    top.SetVisible(false);
    EXPECT_TRUE(under.IsDirty()) << "what was under a hidden widget is drawn again";

    top.SetVisible(true);
    clean();
    // The same rectangle again is no change, so nothing is marked.
    top.Resize(10, 10, 20, 20);
    EXPECT_FALSE(top.IsDirty());
    // Moving keeps the 20 by 20 size. The widget beneath is marked as well, because the place left
    // behind has to be repainted.
    top.MoveTo(30, 40);
    EXPECT_EQ(top.GetBounds(), IntRect(30, 40, 20, 20));
    EXPECT_TRUE(top.IsDirty());
    EXPECT_TRUE(under.IsDirty());
    top.ResizeToRect(IntRect(1, 2, 3, 4));
    EXPECT_EQ(top.GetBounds(), IntRect(1, 2, 3, 4));
    manager.RemoveAllChildren(false, false);
}

TEST(Widget, ButtonCodesAreDecodedIntoButtonAndClicks) {
    // Overrides the four-argument handlers, which the base class calls from OnMouseDown and
    // OnMouseUp once it has decoded the code.
    class Decoder : public Widget {
    public:
        void OnMouseButtonDown(int, int, int button, int clicks) override { down = {button, clicks}; }
        void OnMouseButtonUp(int, int, int button, int clicks) override { up = {button, clicks}; }
        void OnMouseUpAt(int x, int y) override { upAt = {x, y}; }
        std::pair<int, int> down, up, upAt;
    };
    // Positive codes are button 0 with that many clicks, except 3, which is button 2 clicked once.
    // Negative codes are button 1 with the sign dropped, so -2 is two clicks. INT_MIN cannot be
    // negated in an int, so its clicks stop at INT_MAX.
    struct Case {
        int code;
        int button;
        int clicks;
    };
    // Codes from a recording may be any int; the lowest has no positive counterpart.
    for (const Case& c :
         {Case{1, 0, 1}, Case{2, 0, 2}, Case{-1, 1, 1}, Case{-2, 1, 2}, Case{3, 2, 1},
          Case{INT_MIN, 1, INT_MAX}, Case{INT_MIN + 1, 1, INT_MAX}, Case{INT_MAX, 0, INT_MAX}}) {
        Decoder decoder;
        decoder.OnMouseDown(4, 5, c.code);
        // A release reaches two handlers, one with the decoded button and one with just the point,
        // which differs from the press point so the two cannot be confused.
        decoder.OnMouseUp(6, 7, c.code);
        EXPECT_EQ(decoder.down, std::make_pair(c.button, c.clicks)) << c.code;
        EXPECT_EQ(decoder.up, std::make_pair(c.button, c.clicks)) << c.code;
        EXPECT_EQ(decoder.upAt, std::make_pair(6, 7)) << c.code;
    }
}

// Zero counts as one digit, and so do the negative cases, whatever their length: -123 gives 1.
TEST(Widget, CountDigits) {
    Widget widget;
    struct Case {
        int n;
        int digits;
    };
    for (const Case& c : {Case{0, 1}, Case{9, 1}, Case{-5, 1}, Case{-123, 1}, Case{10, 2}, Case{99, 2},
                          Case{100, 3}, Case{INT_MAX, 10}})
        EXPECT_EQ(widget.CountDigits(c.n), c.digits) << c.n;
}

TEST(Widget, InsetRectAndContainsPoint) {
    Widget widget;
    widget.Resize(10, 20, 30, 40);
    widget.SetInsets(1, 2, 3, 4);
    // Insets are left, top, right, bottom: x is 10 + 1, y is 20 + 2, the width 30 - 1 - 3 = 26 and
    // the height 40 - 2 - 4 = 34.
    EXPECT_EQ(widget.GetInsetRect(), IntRect(11, 22, 26, 34));
    // The insets play no part in this test: the outer corner counts as inside. The right and
    // bottom edges, 10 + 30 = 40 and 20 + 40 = 60, are already outside.
    EXPECT_TRUE(widget.ContainsPoint(10, 20));
    EXPECT_TRUE(widget.ContainsPoint(39, 59));
    EXPECT_FALSE(widget.ContainsPoint(40, 59));
    EXPECT_FALSE(widget.ContainsPoint(39, 60));
}

// A widget that was never added has no manager, so each of these calls must check for null before
// passing anything on.
TEST(Widget, WithoutAManagerNothingIsAskedOfOne) {
    Widget widget;
    widget.ShowHandCursor(true);
    widget.SetVisible(false);
    widget.SetDisabled(true);
    widget.SetDisabled(false);
    widget.RequestOverlay(3);
    widget.OnKeyDown(23);
    EXPECT_EQ(widget.GetWidgetManager(), nullptr);
    EXPECT_EQ(widget.GetApplication(), nullptr);
}

TEST(RectFunctions, OverlapAndIntersection) {
    struct Case {
        IntRect a;
        IntRect b;
        bool overlap;
        IntRect intersection;
    };
    // Rectangles that only touch do not overlap, yet their intersection keeps its place: x from 10
    // to 10 is width 0, with height 5. Rectangles apart on both axes give all zeros.
    const Case cases[] = {
        {IntRect(0, 0, 10, 10), IntRect(10, 0, 5, 5), false, IntRect(10, 0, 0, 5)},
        {IntRect(0, 0, 10, 10), IntRect(20, 20, 5, 5), false, IntRect(0, 0, 0, 0)},
        {IntRect(0, 0, 10, 10), IntRect(5, 5, 10, 10), true, IntRect(5, 5, 5, 5)},
        {IntRect(0, 0, 10, 10), IntRect(2, 3, 4, 5), true, IntRect(2, 3, 4, 5)},
        {IntRect(0, 0, 10, 10), IntRect(0, 10, 10, 10), false, IntRect(0, 10, 10, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectsOverlap(c.a, c.b), c.overlap);
        // The answer must not depend on the order of the two rectangles.
        EXPECT_EQ(RectsOverlap(c.b, c.a), c.overlap);
        EXPECT_EQ(RectIntersection(c.a, c.b), c.intersection);
    }
}

} // namespace
