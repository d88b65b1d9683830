// The list box: adding, finding, sorting and removing lines across a chain of columns, the
// hilite line and clicks, scrolling with an attached scroll bar, line heights of 0 and below,
// and checked line indexes.
#include <gtest/gtest.h>

#include "WidgetWindow.h"

#include <limits>
#include <string>
#include <vector>

#include "CallLog.h"
#include "RecordingListeners.h"
#include "WidgetTestFont.h"

#include "framework/fonts/RubaFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"

using Ruba::ListWidget;
using Ruba::WidgetManager;

namespace {

std::vector<std::u16string> Lines(ListWidget& list) {
    return list.GetLines();
}

// Puts one list, id 4, at (10, 10) with a size of 100 by 100 into a manager. The listener keeps a
// reference to the log, and the list is built from the font and the listener, so those members are
// declared before it and outlive it.
class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager.SetScreenArea(IntRect(0, 0, 400, 300), IntRect(0, 0, 400, 300));
        list.Resize(10, 10, 100, 100);
        manager.AddWidget(&list);
    }
    // The list is a member of the fixture and is destroyed before the manager, so the manager has
    // to let go of it first.
    void TearDown() override { manager.RemoveAllChildren(false, false); }

    widgettest::WidgetWindow window{64, 32};
    widgettest::WidgetFontFixture fonts;
    CallLog log;
    RecordingListListener listener{log};
    WidgetManager manager{nullptr};
    ListWidget list{4, fonts.font.get(), &listener};
};

TEST_F(ListTest, LinesAndTheirMeasures) {
    EXPECT_EQ(list.lineHeightOverride, fonts.font->GetAscent());
    // With no lines only the fixed margins remain: 16 across and 8 down. Both are added to the
    // measures further down.
    EXPECT_EQ(list.GetOptimalWidth(), 16);
    EXPECT_EQ(list.GetOptimalHeight(), 8);
    for (const char16_t* line : {u"a", u"c", u"b"})
        list.AddLine(line, true);
    EXPECT_EQ(Lines(list), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    // The lines are a, b, c, so a second b goes in at index 2, behind the one it equals. FindLine
    // below still gives 1, the first match.
    EXPECT_EQ(list.AddLine(u"b", true), 2) << "after the equal line";
    EXPECT_EQ(list.AddLine(u"0", false), 4) << "unsorted: at the end";
    EXPECT_EQ(list.FindLine(u"b"), 1);
    EXPECT_EQ(list.FindLine(u"B"), -1);
    // Each line here is one character, 4 pixels wide in the test font. The height counts all five
    // lines, equal ones included.
    EXPECT_EQ(list.GetOptimalWidth(), 4 + 16);
    EXPECT_EQ(list.GetOptimalHeight(), 5 * fonts.font->GetAscent() + 8);
    EXPECT_EQ(list.GetLineColors().size(), 5u);
    EXPECT_EQ(list.GetLineColors()[0], Color(0, 0, 0)) << "colour 2 of the table";
}

TEST_F(ListTest, TheLineHeightGivesThePageAndTheLineUnderThePointer) {
    // Only a height of 0, which would divide by 0, counts as 1; a negative height divides as it
    // is: a negative page, and lines counted upward from the top margin.
    struct Case {
        int lineHeight;
        int height;
        double page;
        int y; // in the list
        int hilite;
    };
    // The page is (height - 8) / line height, as in (100 - 8) / 20 = 4.6 and (5 - 8) / -10 = 0.3.
    // The line is (y - 4) / line height cut toward zero: (30 - 4) / 20 = 1.3 gives 1, and (8 - 4)
    // / -10 = -0.4 gives 0, where rounding down would give -1.
    const Case cases[] = {
        {20, 100, 4.6, 30, 1},    {20, 28, 1.0, 10, 0},   {0, 50, 42.0, 6, 2},
        {-10, 100, -9.2, 20, -1}, {-10, 100, -9.2, 8, 0}, {-10, 5, 0.3, 2, 0},
    };
    Ruba::ScrollbarWidget bar(1, &list);
    bar.ResizeScrollbar(110, 10, 16, 100);
    list.scrollbar = &bar;
    manager.AddWidget(&bar);
    for (const char16_t* line : {u"a", u"b", u"c"})
        list.AddLine(line, false);
    Ruba::Graphics graphics;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lineHeight) + " in " + std::to_string(c.height));
        // Moving the pointer off the list clears the hilite, so a line left over from the previous
        // case cannot pass for this one's result.
        manager.HandleMouseMove(300, 300);
        list.lineHeightOverride = c.lineHeight;
        // The resize follows the new line height, so the page read from the list and from its bar
        // belongs to this pair of values.
        list.Resize(10, 10, 100, c.height);
        EXPECT_DOUBLE_EQ(list.GetPageSize(), c.page);
        EXPECT_DOUBLE_EQ(bar.GetPageSize(), c.page);
        manager.HandleMouseMove(20, 10 + c.y);
        EXPECT_EQ(list.GetHiliteLine(), c.hilite);
        list.Invalidate();
        manager.DrawScreen(graphics);
    }
    // The bar is local to this test and dies before the list does, so both the list's pointer and
    // the manager's entry are dropped here.
    list.scrollbar = nullptr;
    manager.RemoveWidget(&bar);
}

TEST_F(ListTest, TheOptimalWidthIsTheWidestLinePlus16) {
    // A font without a face measures every line as -1; a list without a font measures 0.
    Ruba::RubaFont faceless;
    struct Case {
        Ruba::RubaFont* font;
        std::vector<std::u16string> lines;
        int width;
    };
    // The test font gives 4 pixels a character, so ABC measures 12. The faceless font with lines
    // expects 15: the -1 goes into the sum and is not raised to 0, while the same font without
    // lines still gives 16.
    const Case cases[] = {
        {fonts.font.get(), {}, 16},
        {fonts.font.get(), {u"A", u"ABC", u"AB"}, 12 + 16},
        {&faceless, {}, 16},
        {&faceless, {u"A", u"ABC"}, -1 + 16},
        {nullptr, {u"A", u"ABC"}, 0 + 16},
    };
    for (const Case& c : cases) {
        ListWidget measured(9, c.font, nullptr);
        for (const std::u16string& line : c.lines)
            measured.AddLine(line, false);
        EXPECT_EQ(measured.GetOptimalWidth(), c.width) << c.lines.size() << " lines";
    }
}

TEST_F(ListTest, IndexesOutsideTheLinesDoNothing) {
    list.AddLine(u"a", false);
    list.AddLine(u"b", false);
    // With two lines, 2 is the first index past the end and -1 the first before the start; the
    // other two lie far outside on either side.
    for (int bad : {-5, -1, 2, 1000}) {
        list.SetLineColor(bad, Color(1, 2, 3));
        list.RemoveLine(bad);
        list.SetLine(bad, u"x");
        EXPECT_EQ(list.GetLine(bad), u"");
    }
    EXPECT_EQ(Lines(list), (std::vector<std::u16string>{u"a", u"b"}));
    list.SetLineColorByText(u"missing", Color(1, 2, 3));
    EXPECT_EQ(list.GetLineColors()[0], Color(0, 0, 0));
    list.SetLineColorByText(u"b", Color(1, 2, 3));
    EXPECT_EQ(list.GetLineColors()[1], Color(1, 2, 3));

    // Removing the selected line leaves the index: the next line shows as selected.
    list.AddLine(u"c", false);
    list.SetSelectedLine(1);
    list.RemoveLine(1);
    EXPECT_EQ(list.GetSelectedLine(), 1);
    EXPECT_EQ(list.GetLine(1), u"c");
}

TEST_F(ListTest, TheSelectedLineIsStoredAsGiven) {
    // The owner's index is taken without a range check, along the whole chain; a selection
    // outside the lines marks no line, draws, and reads back as no text.
    ListWidget second(5, fonts.font.get(), &listener);
    second.Resize(110, 10, 100, 100);
    list.nextList = &second;
    second.previousList = &list;
    manager.AddWidget(&second);
    list.AddLine(u"a", false);
    list.AddLine(u"b", false);
    Ruba::Graphics graphics;
    // Only 1 names a line that exists and is expected to read b. 2 is one past the end, -1 is the
    // value the list has before any selection, and the largest int is the extreme a row comparison
    // can meet.
    for (int selected : {7, 2, -5, 1, -1, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(selected);
        second.SetSelectedLine(selected);
        EXPECT_EQ(list.GetSelectedLine(), selected);
        EXPECT_EQ(second.GetSelectedLine(), selected);
        manager.DrawScreen(graphics);
        EXPECT_EQ(list.GetLine(list.GetSelectedLine()), selected == 1 ? u"b" : u"");
    }
    manager.RemoveWidget(&second);
}

TEST_F(ListTest, AChainOfColumnsSharesLinesSelectionAndScrolling) {
    ListWidget second(5, fonts.font.get(), &listener);
    second.Resize(110, 10, 100, 100);
    // The columns are linked in both directions before any line is added, because calls on either
    // one are expected to reach the other.
    list.nextList = &second;
    second.previousList = &list;
    manager.AddWidget(&second);

    // A line added to one column gets a "-" in the other at the same index, so that both keep the
    // same number of rows.
    EXPECT_EQ(second.AddLine(u"x", false), 0);
    EXPECT_EQ(Lines(list), std::vector<std::u16string>{u"-"});
    EXPECT_EQ(Lines(second), std::vector<std::u16string>{u"x"});
    list.SetLine(0, u"m");
    // Sorting a into the first column puts it at row 0, and the second column receives its "-" at
    // row 0 too, which moves x down beside m.
    list.AddLine(u"a", true);
    EXPECT_EQ(Lines(list), (std::vector<std::u16string>{u"a", u"m"}));
    EXPECT_EQ(Lines(second), (std::vector<std::u16string>{u"-", u"x"}));

    second.SetSelectedLine(1);
    EXPECT_EQ(list.GetSelectedLine(), 1);
    second.SetLineColor(0, Color(9, 9, 9));
    EXPECT_EQ(list.GetLineColors()[0], Color(9, 9, 9));
    second.RemoveLine(0);
    EXPECT_EQ(Lines(list), std::vector<std::u16string>{u"m"});
    EXPECT_EQ(Lines(second), std::vector<std::u16string>{u"x"});

    // The scroll position given to the first column has to show up in the second, or their rows
    // would no longer line up on screen.
    list.OnScrolled(1, 0.5);
    EXPECT_EQ(second.GetScrollPosition(), 0.5);
    list.RemoveAllLines();
    EXPECT_TRUE(Lines(second).empty());
    EXPECT_EQ(second.GetSelectedLine(), -1);

    // Sorting by the joined keys moves both columns together.
    list.AddLine(u"b", false);
    list.AddLine(u"a", false);
    list.AddLine(u"b", false);
    // These replace the "-" fillers and make the rows b2, a9, b1. Sorted by the joined key they
    // come out as a9, b1, b2, so the second column reads 9, 1, 2.
    second.SetLine(0, u"2");
    second.SetLine(1, u"9");
    second.SetLine(2, u"1");
    list.SortLines(true);
    EXPECT_EQ(Lines(list), (std::vector<std::u16string>{u"a", u"b", u"b"}));
    EXPECT_EQ(Lines(second), (std::vector<std::u16string>{u"9", u"1", u"2"}));
    // With the next column's key in front the rows compare as 1b, 2b, 9a, so the second column
    // decides the order.
    list.nextKeyFirst = true;
    list.SortLines(true);
    EXPECT_EQ(Lines(second), (std::vector<std::u16string>{u"1", u"2", u"9"}));
    manager.RemoveWidget(&second);
}

TEST_F(ListTest, SortKeysArePaddedToTheSortWidth) {
    for (const char16_t* line : {u"100", u"9", u"10"})
        list.AddLine(line, false);
    // Keys are compared as text, where 10 and 100 come before 9. Zeros in front up to three
    // characters give 009, 010 and 100, whose text order is the numeric one; the stored lines stay
    // unpadded.
    list.sortWidth = 3;
    EXPECT_EQ(list.GetSortKey(1), u"009");
    list.SortLines(true);
    EXPECT_EQ(Lines(list), (std::vector<std::u16string>{u"9", u"10", u"100"}));
    list.SortLines(false);
    EXPECT_EQ(Lines(list), (std::vector<std::u16string>{u"100", u"10", u"9"}));
}

TEST_F(ListTest, HiliteAndClicks) {
    list.lineHeightOverride = 10;
    for (const char16_t* line : {u"a", u"b", u"c"})
        list.AddLine(line, false);
    // The list's lines start 4 pixels down; the top margin still counts as line 0.
    manager.HandleMouseMove(20, 11);
    // The pointer is 1 pixel into the list, 3 above the first line: (1 - 4) / 10 is cut to 0.
    EXPECT_EQ(list.GetHiliteLine(), 0);
    manager.HandleMouseMove(20, 10 + 4 + 15);
    EXPECT_EQ(list.GetHiliteLine(), 1);
    manager.HandleMouseMove(20, 10 + 4 + 35);
    EXPECT_EQ(list.GetHiliteLine(), -1) << "below the last line";
    // There is no line under this press, as 35 / 10 = 3 is past the last index 2, so the log
    // expected below holds no click for it.
    manager.HandleMouseDown(20, 10 + 4 + 35, 1);
    manager.HandleMouseUp(20, 10 + 4 + 35, 1);
    manager.HandleMouseMove(20, 10 + 4 + 25);
    manager.HandleMouseDown(20, 10 + 4 + 25, 1);
    manager.HandleMouseUp(20, 10 + 4 + 25, 1);
    manager.HandleMouseDown(20, 10 + 4 + 25, 2);
    manager.HandleMouseUp(20, 10 + 4 + 25, 2);
    // A code of -1 is reported with a click count of 1, the same as the code 1 above.
    manager.HandleMouseDown(20, 10 + 4 + 25, -1);
    manager.HandleMouseUp(20, 10 + 4 + 25, -1);
    manager.HandleMouseMove(300, 300);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"hilite 4 -1 0", "hilite 4 0 1", "hilite 4 1 -1", "hilite 4 -1 2",
                                        "click 4 2 1", "click 4 2 2", "click 4 2 1", "hilite 4 2 -1"}));
    EXPECT_EQ(list.GetSelectedLine(), -1) << "the list never selects by itself";
}

TEST_F(ListTest, TheWheelMovesTheScrollBarFiveLinesAStep) {
    RecordingScrollListener scrolled(log);
    Ruba::ScrollbarWidget bar(1, &list);
    bar.ResizeScrollbar(110, 10, 16, 100);
    list.scrollbar = &bar;
    list.lineHeightOverride = 10;
    // (58 - 8) / 10 = 5. With 30 lines the scroll position can then go up to 25.
    list.Resize(10, 10, 100, 58); // 5 lines shown
    manager.AddWidget(&bar);
    for (int i = 0; i < 30; ++i)
        list.AddLine(u"x", false);
    EXPECT_EQ(bar.GetMaxValue(), 30);
    EXPECT_EQ(bar.GetPageSize(), 5);
    // A wheel call carries no position, so the pointer has to be over the list beforehand.
    manager.HandleMouseMove(20, 20);
    manager.HandleMouseWheel(-1);
    EXPECT_EQ(list.GetScrollPosition(), 5);
    // The size of the delta does not count, only its sign: -3 moves 5 lines just as -1 did.
    manager.HandleMouseWheel(-3);
    EXPECT_EQ(list.GetScrollPosition(), 10);
    manager.HandleMouseWheel(3);
    EXPECT_EQ(list.GetScrollPosition(), 5);
    manager.HandleMouseWheel(1);
    // The first of these two steps reaches 0 and the second has to stay there.
    manager.HandleMouseWheel(1);
    EXPECT_EQ(list.GetScrollPosition(), 0);
    // Placing the list in front keeps its scroll bar right above it.
    manager.RaiseToTop(&list);
    EXPECT_TRUE(manager.IsDrawnBefore(&list, &bar));
    list.RemoveAllLines();
    EXPECT_EQ(bar.GetMaxValue(), 0);
    list.scrollbar = nullptr;
    manager.RemoveWidget(&bar);
}

TEST_F(ListTest, LeavingTheManagerIsReported) {
    manager.RemoveWidget(&list);
    EXPECT_EQ(log.calls, std::vector<std::string>{"detached 4"});
}

// Nothing is compared here; the test passes when drawing and pointer hits get through every
// position. OnScrolled is called directly, with no scroll bar to hold the value in range.
TEST_F(ListTest, DrawingSurvivesAnyScrollPosition) {
    for (int i = 0; i < 5; ++i)
        list.AddLine(u"line", false);
    Ruba::Graphics graphics;
    // With five lines, 4.0 starts at the last one and 5.0 just past it. 1e12 does not fit a 32-bit
    // int, and infinity and NaN have no integer value at all.
    for (double position : {-3.0, 0.5, 4.0, 5.0, 1e12, -1e12, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()}) {
        list.OnScrolled(0, position);
        list.Invalidate();
        manager.DrawScreen(graphics);
        // Moving onto the list and off again makes it look up a line under the pointer at this
        // scroll position, then clear it.
        manager.HandleMouseMove(20, 20);
        manager.HandleMouseMove(200, 200);
    }
}

TEST(ListWidget, WorksWithoutAFontOrAListener) {
    WidgetManager manager(nullptr);
    manager.SetScreenArea(IntRect(0, 0, 100, 100), IntRect(0, 0, 100, 100));
    ListWidget list(1, nullptr, nullptr);
    EXPECT_EQ(list.lineHeightOverride, -1);
    list.Resize(0, 0, 50, 50);
    manager.AddWidget(&list);
    list.AddLine(u"a", true);
    // Without a line height every line counts as one pixel high.
    manager.HandleMouseMove(5, 4);
    manager.HandleMouseDown(5, 4, 1);
    manager.HandleMouseUp(5, 4, 1);
    // No scroll bar is attached, so the wheel has nothing to move.
    manager.HandleMouseWheel(1);
    EXPECT_EQ(list.GetHiliteLine(), 0);
    manager.RemoveWidget(&list);
}

} // namespace
