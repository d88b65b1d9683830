#pragma once
// The framework's list box: wide-string lines in one font, the line under the pointer (the
// hilite line), a selected line, a text colour per line, fractional scrolling driven by an
// attached scroll bar and the wheel, sorting by a text key, and a chain of sibling lists that
// show the columns of one table and share hilite, selection, colours, line removal and
// scrolling. The list never selects by itself: a click is reported and the owner selects.
//
// Line indexes from outside are checked where they would reach into the lines: an index
// outside them does nothing (reads give an empty text). The selected line is stored as
// given, whatever it is; nothing reads a line through it.
//
// Colours: 0 background, 1 outline, 2 text of a new line, 3 text of the hilite line, 4
// selection bar, 5 text of the selected line (used only when the table has more than five).
#include <string>
#include <vector>

#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/Widget.h"

namespace Ruba {

class ListListener;
class RubaFont;
class ScrollbarWidget;

class ListWidget : public Widget, public ScrollListener {
public:
    // The font and the listener are borrowed; either may be null.
    ListWidget(int id, RubaFont* font, ListListener* listener);
    ~ListWidget() override;

    // The font's height (its ascent value); 0 without a font.
    virtual int GetLineHeight();
    // The line padded on the left with "0" to the sort width, joined with the next list's key.
    virtual std::u16string GetSortKey(int line);
    // Sorts every list of the chain by this list's keys; equal keys keep their order.
    virtual void SortLines(bool ascending);
    virtual std::u16string GetLine(int line);
    // Sorted: before the first line that compares greater. The other lists of the chain get
    // "-" at the same index. Returns the index.
    virtual int AddLine(const std::u16string& text, bool sorted);
    virtual void SetLine(int line, const std::u16string& text);
    virtual int GetLineCount();
    // The first line equal to the text (exactly, case included), -1 when none.
    virtual int FindLine(const std::u16string& text);
    virtual void SetLineColorByText(const std::u16string& text, const Color& color);
    virtual void SetLineColor(int line, const Color& color);
    virtual void RemoveLine(int line);
    virtual void RemoveAllLines();
    virtual int GetOptimalWidth();
    virtual int GetOptimalHeight();
    // -1 for none; any index is stored as given, also one outside the lines (no line then
    // shows as selected).
    virtual void SetSelectedLine(int line);

    void OnDetachedFromManager(WidgetManagerBase* manager) override;
    void Draw(Graphics& graphics) override;
    // Keeps the next list and the scroll bar just above this list.
    void OnZOrderChanged() override;
    void Resize(int x, int y, int width, int height) override;
    void OnMouseLeave() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;
    void OnMouseWheel(int delta) override;
    void OnScrolled(int scrollbarId, double value) override;

    int GetId() const { return mId; }
    RubaFont* GetFont() const { return mFont; }
    int GetHiliteLine() const { return mHiliteLine; }
    int GetSelectedLine() const { return mSelectedLine; }
    double GetScrollPosition() const { return mScrollPosition; }
    double GetPageSize() const { return mPageSize; }
    const std::vector<std::u16string>& GetLines() const { return mLines; }
    const std::vector<Color>& GetLineColors() const { return mLineColors; }
    ListListener* GetListener() const { return mListener; }
    void SetListener(ListListener* listener) { mListener = listener; }

    // Set by the owner after construction. The scroll bar and the chained lists are borrowed.
    ScrollbarWidget* scrollbar = nullptr;
    // 0 left, 1 centred, anything else right-aligned.
    int justification = 0;
    ListWidget* previousList = nullptr;
    ListWidget* nextList = nullptr;
    // In a sort key, the next list's key comes first.
    bool nextKeyFirst = false;
    bool drawOutline = true;
    int sortWidth = 0;
    // Line height in pixels; -1 leaves it to GetLineHeight.
    int lineHeightOverride = -1;
    bool hiliteDrawnAsSelection = false;
    bool handCursorOverLines = true;
    // Multiplies the alpha of every colour but the background.
    float colorAlpha = 1.0f;

protected:
    // The line height in use; a height of 0 counts as 1 in the arithmetic, so that a font
    // without height never divides by zero.
    int LineHeight();
    bool IsLine(int line) const { return line >= 0 && static_cast<size_t>(line) < mLines.size(); }
    ListWidget* ChainHead();
    // Calls the visit for every list of the chain from the head.
    template <class Visit> void ForChain(Visit&& visit);
    Color Faded(const Color& color) const;

    int mId = 0;
    RubaFont* mFont = nullptr;
    std::vector<std::u16string> mLines;
    std::vector<Color> mLineColors;
    double mScrollPosition = 0.0;
    double mPageSize = 0.0;
    int mHiliteLine = -1;
    int mSelectedLine = -1;
    ListListener* mListener = nullptr;
};

template <class Visit> void ListWidget::ForChain(Visit&& visit) {
    ListWidget* head = ChainHead();
    // A chain closed into a ring still visits each list once.
    for (ListWidget* list = head; list;) {
        visit(*list);
        list = list->nextList;
        if (list == head)
            break;
    }
}

} // namespace Ruba
