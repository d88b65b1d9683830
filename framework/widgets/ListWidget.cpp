/*
 * Draws and edits the columns of a scrollable text table, each column a list linked to its
 * neighbours by borrowed pointers. Adding, removing, sorting, colouring, selecting and hiliting
 * run through ForChain, so that one index means the same row in the linked lists. A mouse move
 * sets the hilite line, and a click reports that line to the listener. The wheel moves the scroll
 * bar, while the list's own position changes in OnScrolled; Draw and OnMouseMove both calculate
 * from that position, and Draw picks its rows with the page size from Resize.
 */
#include "framework/widgets/ListWidget.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

#include "framework/fonts/RubaFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/ScrollbarWidget.h"

namespace Ruba {

namespace {

// Three values per colour, in the order of the colour indexes; the count passed in the constructor
// is in colours, so it has to grow with the table.
constexpr int kListDefaultColors[] = {
    255, 255, 255, // background
    255, 255, 255, // outline
    0,   0,   0,   // text of a new line
    0,   192, 0,   // text of the hilite line
    0,   0,   128, // selection bar
    255, 255, 255, // text of the selected line
};

} // namespace

// The font's ascent is copied into lineHeightOverride here, so GetLineHeight decides the height
// only without a font or after the owner sets the override back to -1.
ListWidget::ListWidget(int id, RubaFont* font, ListListener* listener)
    : lineHeightOverride(font ? font->GetAscent() : -1), mId(id), mFont(font), mListener(listener) {
    SetColorsRGB(kListDefaultColors, 6);
}

// Nothing here unlinks the list: neighbours still pointing to it must be relinked by their owner,
// because ForChain follows those pointers.
ListWidget::~ListWidget() = default;

// Walks back to the list without a predecessor. In a ring there is none, so the walk stops before
// it would return to this list.
ListWidget* ListWidget::ChainHead() {
    ListWidget* head = this;
    while (head->previousList && head->previousList != this)
        head = head->previousList;
    return head;
}

// Scales alpha alone and drops the fraction: alpha 255 with colorAlpha 0.5 gives 127.
Color ListWidget::Faded(const Color& color) const {
    Color faded = color;
    faded.alpha = static_cast<int>(static_cast<float>(color.alpha) * colorAlpha);
    return faded;
}

int ListWidget::GetLineHeight() {
    return mFont ? mFont->GetAscent() : 0;
}

int ListWidget::LineHeight() {
    const int height = lineHeightOverride != -1 ? lineHeightOverride : GetLineHeight();
    // Divided by: a height of 0 would give an endless page and line number.
    return height != 0 ? height : 1;
}

// Padding makes numbers compare by value as text: with sortWidth 4, "9" becomes "0009" and sorts
// before "0010". The recursion appends the columns to the right and ends at the last list, or at
// the head when the links form a ring.
std::u16string ListWidget::GetSortKey(int line) {
    std::u16string key = GetLine(line);
    if (static_cast<int>(key.size()) < sortWidth)
        key.insert(0, static_cast<size_t>(sortWidth) - key.size(), u'0');
    if (!nextList || nextList == ChainHead())
        return key;
    const std::u16string next = nextList->GetSortKey(line);
    return nextKeyFirst ? next + key : key + next;
}

void ListWidget::SortLines(bool ascending) {
    // order[i] is the old index of the line that ends up at i. Keys "c", "a", "b" sorted ascending
    // give the order 1, 2, 0, which is then applied to each list.
    const size_t count = mLines.size();
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    // Keys are built once, before any line moves, since GetSortKey also reads the other lists at
    // the same index.
    std::vector<std::u16string> keys(count);
    for (size_t i = 0; i < count; ++i)
        keys[i] = GetSortKey(static_cast<int>(i));
    // A bubble sort: equal keys never change places.
    for (size_t pass = 0; pass + 1 < count; ++pass) {
        // After each pass one more key at the end is final, so the range shrinks by one. Writing
        // pass + 1 < count, not count - 1, keeps an empty list from wrapping the unsigned count.
        for (size_t j = 0; j + 1 < count - pass; ++j) {
            const bool swap = ascending ? keys[j] > keys[j + 1] : keys[j] < keys[j + 1];
            if (swap) {
                std::swap(keys[j], keys[j + 1]);
                std::swap(order[j], order[j + 1]);
            }
        }
    }
    ForChain([&](ListWidget& list) {
        // A list of another length than this one cannot follow the order.
        if (list.mLines.size() == count && list.mLineColors.size() == count) {
            std::vector<std::u16string> lines(count);
            std::vector<Color> colors(count);
            for (size_t i = 0; i < count; ++i) {
                lines[i] = list.mLines[order[i]];
                colors[i] = list.mLineColors[order[i]];
            }
            list.mLines = std::move(lines);
            list.mLineColors = std::move(colors);
        }
        list.Invalidate();
    });
}

std::u16string ListWidget::GetLine(int line) {
    return IsLine(line) ? mLines[static_cast<size_t>(line)] : std::u16string();
}

// The sorted position is found by comparing the raw lines, not the sort keys, and presumes
// ascending lines. Adding "b" to "a", "b", "c" returns 2, behind its equal.
int ListWidget::AddLine(const std::u16string& text, bool sorted) {
    size_t index = mLines.size();
    if (sorted) {
        for (size_t i = 0; i < mLines.size(); ++i) {
            if (mLines[i] > text) {
                index = i;
                break;
            }
        }
    }
    const Color color = GetColor(2);
    ForChain([&](ListWidget& list) {
        // A shorter list of the chain takes the new line at its end, as inserting past the end is
        // not allowed.
        const size_t at = std::min(index, list.mLines.size());
        list.mLines.insert(list.mLines.begin() + static_cast<std::ptrdiff_t>(at),
                           &list == this ? text : u"-");
        const size_t colorAt = std::min(at, list.mLineColors.size());
        list.mLineColors.insert(list.mLineColors.begin() + static_cast<std::ptrdiff_t>(colorAt), color);
        list.Invalidate();
    });
    if (scrollbar)
        scrollbar->SetMaxValue(static_cast<double>(mLines.size()));
    return static_cast<int>(index);
}

// Changes this list alone; the other columns get their texts by their own SetLine calls after
// AddLine has put "-" there.
void ListWidget::SetLine(int line, const std::u16string& text) {
    if (!IsLine(line))
        return;
    mLines[static_cast<size_t>(line)] = text;
    Invalidate();
}

int ListWidget::GetLineCount() {
    return static_cast<int>(mLines.size());
}

int ListWidget::FindLine(const std::u16string& text) {
    for (size_t i = 0; i < mLines.size(); ++i) {
        if (mLines[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

// A text that is not found gives -1, which SetLineColor ignores.
void ListWidget::SetLineColorByText(const std::u16string& text, const Color& color) {
    SetLineColor(FindLine(text), color);
}

void ListWidget::SetLineColor(int line, const Color& color) {
    if (!IsLine(line))
        return;
    ForChain([&](ListWidget& list) {
        if (static_cast<size_t>(line) < list.mLineColors.size())
            list.mLineColors[static_cast<size_t>(line)] = color;
        list.Invalidate();
    });
}

void ListWidget::RemoveLine(int line) {
    if (!IsLine(line))
        return;
    // Lines and colours are erased at the same index so that they stay paired; a list too short to
    // have the line is left as it is.
    ForChain([&](ListWidget& list) {
        const auto index = static_cast<size_t>(line);
        if (index < list.mLines.size())
            list.mLines.erase(list.mLines.begin() + static_cast<std::ptrdiff_t>(index));
        if (index < list.mLineColors.size())
            list.mLineColors.erase(list.mLineColors.begin() + static_cast<std::ptrdiff_t>(index));
        list.Invalidate();
    });
    if (scrollbar)
        scrollbar->SetMaxValue(static_cast<double>(mLines.size()));
}

// The hilite is reset without a call to OnListHilite, so listeners don't hear of it here.
void ListWidget::RemoveAllLines() {
    ForChain([](ListWidget& list) {
        list.mLines.clear();
        list.mLineColors.clear();
        list.mHiliteLine = -1;
        list.mSelectedLine = -1;
        list.Invalidate();
    });
    if (scrollbar)
        scrollbar->SetMaxValue(0.0);
}

int ListWidget::GetOptimalWidth() {
    if (mLines.empty())
        return 16;
    // A font without a face measures every line as -1.
    const auto width = [this](const std::u16string& line) { return mFont ? mFont->StringWidth(line) : 0; };
    // Starts from the first line instead of 0, so a measured -1 is kept and the result is then 15.
    int widest = width(mLines.front());
    for (auto line = mLines.begin() + 1; line != mLines.end(); ++line)
        widest = std::max(widest, width(*line));
    return widest + 16;
}

// The 8 is the margin of 4 above and below the lines that Draw uses. Ten lines of 12 give 128, and
// Resize turns 128 back into a page of 10. The height is taken raw here, so a font without height
// gives 8.
int ListWidget::GetOptimalHeight() {
    const int height = lineHeightOverride != -1 ? lineHeightOverride : GetLineHeight();
    return height * static_cast<int>(mLines.size()) + 8;
}

void ListWidget::SetSelectedLine(int line) {
    // Stored as given: the drawing only compares line numbers with it, and GetLine answers an
    // index outside the lines with an empty text.
    ForChain([&](ListWidget& list) {
        list.mSelectedLine = line;
        list.Invalidate();
    });
}

void ListWidget::OnDetachedFromManager(WidgetManagerBase* manager) {
    Widget::OnDetachedFromManager(manager);
    if (mListener)
        mListener->OnListDetached(mId);
}

void ListWidget::Draw(Graphics& graphics) {
    graphics.SetColor(GetColor(0));
    graphics.FillRect(0, 0, mWidth, mHeight);

    // Two copies with clips of their own: text keeps 4 pixels off every side, while the selection
    // bar runs the full width and is cut only above and below.
    Graphics text(graphics);
    text.ClipRect(4, 4, mWidth - 8, mHeight - 8);
    text.SetFont(mFont);
    Graphics bar(graphics);
    bar.ClipRect(0, 4, mWidth, mHeight - 8);

    const int count = static_cast<int>(mLines.size());
    const int first = std::max(0, static_cast<int>(std::clamp(mScrollPosition, 0.0, double(INT_MAX / 2))));
    const int page = static_cast<int>(std::clamp(mPageSize, -double(INT_MAX / 4), double(INT_MAX / 4)));
    const int last = std::min(count - 1, first + page + 1);
    int height = 0;
    int offset = 0;
    if (lineHeightOverride != -1) {
        height = lineHeightOverride;
        // Centres the text in its line: height 20 with ascent 12 moves it down by 4.
        offset = (lineHeightOverride - (mFont ? mFont->GetAscent() : 0)) / 2;
    } else {
        height = GetLineHeight();
    }
    for (int i = first; i <= last; ++i) {
        // A line this far off lies outside every clip (and outside what an int holds).
        const double lineTop = (i - mScrollPosition) * height;
        if (!(lineTop > -1e6 && lineTop < 1e6))
            continue;
        const int y = static_cast<int>(lineTop) + 4;
        if (i == mSelectedLine || (i == mHiliteLine && hiliteDrawnAsSelection)) {
            bar.SetColor(Faded(GetColor(4)));
            bar.FillRect(0, y, mWidth, height);
        }
        Color color;
        // The hilite colour wins over the selected one, so a selected line under the pointer keeps
        // its bar but shows colour 3.
        if (i == mHiliteLine)
            color = GetColor(3);
        else if (i == mSelectedLine && mColors.size() > 5)
            color = GetColor(5);
        else
            color = static_cast<size_t>(i) < mLineColors.size() ? mLineColors[static_cast<size_t>(i)]
                                                                : GetColor(2);
        text.SetColor(Faded(color));
        const std::u16string& line = mLines[static_cast<size_t>(i)];
        int x = 4;
        if (justification != 0) {
            const int width = mFont ? mFont->StringWidth(line) : 0;
            // With a list 200 wide and a text of 50, centred gives x = 75 and right-aligned 146.
            x = justification == 1 ? (mWidth - width) / 2 : mWidth - width - 4;
        }
        text.DrawStringInRect(line, x, y + offset);
    }
    // Drawn last and without the inner clips, so the outline lies over the background and the
    // bars.
    if (drawOutline) {
        graphics.SetColor(Faded(GetColor(1)));
        graphics.DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }
}

void ListWidget::OnZOrderChanged() {
    // The column to the right and the scroll bar stay drawn just above this list, in the
    // container that holds them all.
    WidgetContainer* parent = GetParent();
    if (!parent)
        return;
    if (nextList)
        parent->PlaceInFront(nextList, this);
    if (scrollbar)
        parent->PlaceInFront(scrollbar, this);
}

void ListWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    const int line = LineHeight();
    // The page may hold a fraction of a line and falls back to 1 when no more than one line fits.
    // A later change of lineHeightOverride reaches it with the next Resize.
    mPageSize = height > line + 8 ? static_cast<double>(height - 8) / line : 1.0;
    if (scrollbar)
        scrollbar->SetPageSize(mPageSize);
}

void ListWidget::OnMouseLeave() {
    ForChain([](ListWidget& list) {
        const int old = list.mHiliteLine;
        // Set before the listener is called, so a handler that asks for the hilite line gets the
        // new value. Each list reports to its own listener with its own id.
        list.mHiliteLine = -1;
        if (old != -1 && list.mListener)
            list.mListener->OnListHilite(list.mId, old, -1);
        list.Invalidate();
    });
    SetCursorMode(0);
}

void ListWidget::OnMouseMove(int, int y) {
    const double position = static_cast<double>(y - 4) / LineHeight() + mScrollPosition;
    int line = -1;
    if (std::isfinite(position) && position > -1.0 && position < static_cast<double>(mLines.size()))
        line = static_cast<int>(position);
    if (line >= static_cast<int>(mLines.size()))
        line = -1;
    // Moves within one line end here, without repeated reports or redrawing.
    if (line == mHiliteLine)
        return;
    ForChain([&](ListWidget& list) {
        const int old = list.mHiliteLine;
        list.mHiliteLine = line;
        if (old != line && list.mListener)
            list.mListener->OnListHilite(list.mId, old, line);
        list.Invalidate();
    });
    SetCursorMode(line != -1 && handCursorOverLines ? 1 : 0);
}

// The line comes from the last mouse move, not from the click's coordinates, and any button
// counts.
void ListWidget::OnMouseButtonDown(int, int, int, int clickCount) {
    if (mHiliteLine != -1 && mListener)
        mListener->OnListClick(mId, mHiliteLine, clickCount);
}

void ListWidget::OnMouseWheel(int delta) {
    if (!scrollbar || delta == 0)
        return;
    // Five lines a call, whatever the size of delta; a positive delta scrolls towards the first
    // line.
    scrollbar->SetValue(scrollbar->GetValue() + (delta > 0 ? -5.0 : 5.0));
}

// Passes the value on to the right, so the bar should report to the leftmost list that is to
// scroll. A value that isn't finite becomes 0, as Draw and OnMouseMove calculate with it.
void ListWidget::OnScrolled(int scrollbarId, double value) {
    if (nextList && nextList != ChainHead())
        nextList->OnScrolled(scrollbarId, value);
    mScrollPosition = std::isfinite(value) ? value : 0.0;
    Invalidate();
}

} // namespace Ruba
