#pragma once
// The framework's scroll bar: a track with an arrow button at each end and a thumb whose
// length shows the visible share of a scrolled range. Its value lies between 0 and maximum -
// page size. It moves by its arrows (one unit per press, repeating while held), by clicks on
// the track beside the thumb (one page per click, repeating while held), by dragging the thumb
// and by its owner. Every change is reported to the scroll listener with the bar's id. While
// nothing can be scrolled the bar and its arrows are disabled, and can be hidden.
//
// Geometry in the bar's own coordinates: the arrow size is the start arrow's width; the track
// is the bar's length less two arrows; the thumb position is measured from the bar's start
// edge, so a thumb at the start of the track stands at the arrow size.
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Ruba {

class ScrollListener;
class ScrollbuttonWidget;

class ScrollbarWidget : public Widget, public ButtonListener {
public:
    // Repeats: an arrow after 25 updates held, then every update; a page after 25, then every 5.
    static constexpr int kRepeatDelay = 25;

    // The listener is borrowed; a bar without one reports nothing.
    ScrollbarWidget(int id, ScrollListener* listener);
    ~ScrollbarWidget() override;

    // When set, the bar and its arrows are hidden while nothing can be scrolled.
    virtual void SetHideWhenFull(bool hide);
    virtual void SetMaxValue(double maximum);
    virtual void SetPageSize(double pageSize);
    // Held within range, then always reported.
    virtual void SetValue(double value);
    virtual void SetHorizontal(bool horizontal);
    // Places the bar and squares its arrows at both ends.
    virtual void ResizeScrollbar(int x, int y, int width, int height);
    virtual bool IsAtEnd();
    virtual void GoToEnd();
    // A raised box: light face, white top-left, black bottom-right, grey inner shadow.
    virtual void DrawThumb(Graphics& graphics, int x, int y, int width, int height);
    virtual int GetTrackSize();
    virtual int GetThumbSize();
    virtual int GetThumbPosition();
    virtual void ClampValue();
    // The value whose thumb stands at the position.
    virtual void SetThumbPosition(int position);
    // -1 before the thumb, 1 after it, 0 on it.
    virtual int ThumbHitTest(int x, int y);

    void Update() override;
    void Draw(Graphics& graphics) override;
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;
    void OnMouseButtonUp(int x, int y, int button, int clickCount) override;
    void OnMouseDrag(int x, int y) override;

    void OnButtonPress(int buttonId) override;
    void OnButtonHeld(int buttonId) override;

    // The raised edges of the thumb (its steps without the face), shared with the arrows.
    static void DrawRaisedEdges(Graphics& graphics, int x, int y, int width, int height);

    int GetId() const { return mId; }
    double GetValue() const { return mValue; }
    double GetMaxValue() const { return mMaximum; }
    double GetPageSize() const { return mPageSize; }
    bool IsHorizontal() const { return mHorizontal; }
    bool IsHideWhenFull() const { return mHideWhenFull; }
    bool IsDragging() const { return mDragging; }
    // 0 none, 1 paging toward the start, 2 toward the end.
    int GetPagingMode() const { return mPagingMode; }
    ScrollbuttonWidget* GetUpButton() const { return mUpButton; }
    ScrollbuttonWidget* GetDownButton() const { return mDownButton; }
    ScrollListener* GetListener() const { return mListener; }

protected:
    void Report();
    int ArrowSize();

    // Children of the bar, deleted with it.
    ScrollbuttonWidget* mUpButton = nullptr;
    ScrollbuttonWidget* mDownButton = nullptr;
    bool mHideWhenFull = false;
    int mId = 0;
    double mValue = 0.0;
    double mMaximum = 0.0;
    double mPageSize = 0.0;
    bool mHorizontal = false;
    bool mDragging = false;
    int mDragStartThumb = 0;
    int mDragStartX = 0;
    int mDragStartY = 0;
    int mPagingMode = 0;
    int mPagingCounter = 0;
    int mArrowCounter = 0;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    ScrollListener* mListener = nullptr;
};

} // namespace Ruba
