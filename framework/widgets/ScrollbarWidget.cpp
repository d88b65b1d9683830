/*
 * Keeps a value inside a scrollable range and converts it to thumb pixels and back. The range,
 * page and value setters store first and then run ClampValue, which also refreshes the disabled
 * and hidden state of the bar and its arrows. Arrows, track clicks, repeated paging and thumb
 * drags go through SetValue, so clamping, reporting and redrawing happen in one place. Thumb size
 * and position are not stored but worked out when needed. A button-down picks the paging mode,
 * Update repeats it and a button-up ends it.
 */
#include "framework/widgets/ScrollbarWidget.h"

#include <cmath>
#include <limits>

#include "framework/graphics/Graphics.h"
#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/ScrollbuttonWidget.h"

namespace Ruba {

namespace {

// The counter restarts here after a repeat: 20 leaves 5 more updates to reach kRepeatDelay (25),
// while 24 for the arrows leaves a single one.
constexpr int kPageRepeatRestart = 20;
constexpr int kArrowRepeatRestart = 24;

} // namespace

ScrollbarWidget::ScrollbarWidget(int id, ScrollListener* listener) : mId(id), mListener(listener) {
    SetDisabled(true);
    // The ids matter: OnButtonPress and OnButtonHeld step back for 0 and forward for any other id.
    mUpButton = new ScrollbuttonWidget(0, this, 0);
    mDownButton = new ScrollbuttonWidget(1, this, 0);
    mUpButton->SetDisabled(true);
    mDownButton->SetDisabled(true);
    AddWidget(mUpButton);
    AddWidget(mDownButton);
}

ScrollbarWidget::~ScrollbarWidget() {
    RemoveAllChildren(true, false);
}

void ScrollbarWidget::Report() {
    if (mListener)
        mListener->OnScrolled(mId, mValue);
}

int ScrollbarWidget::ArrowSize() {
    return mUpButton ? mUpButton->GetWidth() : 0;
}

void ScrollbarWidget::SetHideWhenFull(bool hide) {
    mHideWhenFull = hide;
    if (!hide)
        return;
    SetVisible(false);
    mDownButton->SetVisible(false);
    mUpButton->SetVisible(false);
}

void ScrollbarWidget::SetMaxValue(double maximum) {
    // A NaN passes every clamp, and an endless range would make the end of the list endless:
    // both are taken as an empty range. Minus infinity only leaves nothing to scroll.
    mMaximum = std::isnan(maximum) || maximum == std::numeric_limits<double>::infinity() ? 0.0 : maximum;
    ClampValue();
    Invalidate();
}

void ScrollbarWidget::SetPageSize(double pageSize) {
    // A NaN passes every clamp, and a page of minus infinity makes an endless thumb; a page of
    // plus infinity only shows that everything fits.
    mPageSize = std::isnan(pageSize) || pageSize == -std::numeric_limits<double>::infinity() ? 0.0 : pageSize;
    ClampValue();
    Invalidate();
}

void ScrollbarWidget::SetValue(double value) {
    // A NaN passes the clamp; the infinities are brought into range by it.
    mValue = std::isnan(value) ? 0.0 : value;
    // A value out of range is reported by ClampValue and then again below, so a listener can hear
    // the same number twice: with maximum 100 and page 20, SetValue(95) reports 80 both times.
    ClampValue();
    Report();
    Invalidate();
}

void ScrollbarWidget::SetHorizontal(bool horizontal) {
    mHorizontal = horizontal;
    mUpButton->SetHorizontal(horizontal);
    mDownButton->SetHorizontal(horizontal);
}

void ScrollbarWidget::ResizeScrollbar(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    // The arrows become squares as wide as the bar is thick, and ArrowSize reads that width back,
    // so a change of direction needs a new call here.
    if (mHorizontal) {
        mUpButton->Resize(0, 0, height, height);
        mDownButton->Resize(width - height, 0, height, height);
    } else {
        mUpButton->Resize(0, 0, width, width);
        mDownButton->Resize(0, height - width, width, width);
    }
}

bool ScrollbarWidget::IsAtEnd() {
    return mMaximum - mPageSize - mValue <= 1.0;
}

void ScrollbarWidget::GoToEnd() {
    mValue = mMaximum - mPageSize;
    ClampValue();
    SetValue(mValue);
}

void ScrollbarWidget::DrawRaisedEdges(Graphics& graphics, int x, int y, int width, int height) {
    graphics.SetColor(Color(255, 255, 255));
    graphics.FillRect(x + 1, y + 1, width - 2, 1);
    graphics.FillRect(x + 1, y + 1, 1, height - 2);
    graphics.SetColor(Color(0, 0, 0));
    graphics.FillRect(x, y + height - 1, width, 1);
    graphics.FillRect(x + width - 1, y, 1, height);
    graphics.SetColor(Color(132, 132, 132));
    graphics.FillRect(x + 1, y + height - 2, width - 2, 1);
    graphics.FillRect(x + width - 2, y + 1, 1, height - 2);
}

void ScrollbarWidget::DrawThumb(Graphics& graphics, int x, int y, int width, int height) {
    graphics.SetColor(Color(212, 212, 212));
    graphics.FillRect(x, y, width, height);
    DrawRaisedEdges(graphics, x, y, width, height);
}

int ScrollbarWidget::GetTrackSize() {
    return (mHorizontal ? mWidth : mHeight) - 2 * ArrowSize();
}

int ScrollbarWidget::GetThumbSize() {
    if (mMaximum < mPageSize)
        return 0;
    const int track = GetTrackSize();
    // An empty range (maximum and page size 0) shows the thumb filling the track.
    if (mMaximum <= 0.0)
        return track;
    // Rounded to the nearest pixel: a track of 168 with page 20 and maximum 100 gives 33.6, so 34.
    // A long range would shrink the thumb to nothing, hence the floor of 8.
    const int size = static_cast<int>(track * mPageSize / mMaximum + 0.5);
    return size < 8 ? 8 : size;
}

int ScrollbarWidget::GetThumbPosition() {
    const int arrow = ArrowSize();
    if (mMaximum <= mPageSize)
        return arrow;
    const double travel = GetTrackSize() - GetThumbSize();
    // The range of maximum - page size is spread over the pixels the thumb can travel. In a bar
    // 200 long with arrows of 16, thumb 34 and travel 134, value 40 of 80 gives 67 + 16 = 83.
    return static_cast<int>(travel * mValue / (mMaximum - mPageSize) + 0.5) + arrow;
}

void ScrollbarWidget::ClampValue() {
    const double before = mValue;
    // The upper bound goes first: with maximum 10 and page 20 it is -10, and the second test then
    // lifts the value to 0. In the other order the value would stay negative.
    if (mMaximum - mPageSize < mValue)
        mValue = mMaximum - mPageSize;
    if (mValue < 0.0)
        mValue = 0.0;
    const bool scrollable = mMaximum > mPageSize;
    SetDisabled(!scrollable);
    mUpButton->SetDisabled(!scrollable);
    mDownButton->SetDisabled(!scrollable);
    if (mHideWhenFull) {
        SetVisible(scrollable);
        mDownButton->SetVisible(scrollable);
        mUpButton->SetVisible(scrollable);
    }
    // Reported last, once the disabled and visible states are settled, and only on a real change.
    if (mValue != before)
        Report();
}

void ScrollbarWidget::SetThumbPosition(int position) {
    const int travel = GetTrackSize() - GetThumbSize();
    // A thumb filling the whole track has nowhere to go: the value stays.
    if (travel == 0 || mMaximum <= mPageSize)
        return;
    // The inverse of GetThumbPosition: 80 * (83 - 16) / 134 gives 40 again. Positions beyond the
    // track are brought back by the clamp in SetValue.
    SetValue((mMaximum - mPageSize) * (position - ArrowSize()) / travel);
}

int ScrollbarWidget::ThumbHitTest(int x, int y) {
    const int c = mHorizontal ? x : y;
    const int position = GetThumbPosition();
    if (c < position)
        return -1;
    if (c >= position + GetThumbSize())
        return 1;
    return 0;
}

void ScrollbarWidget::Update() {
    Widget::Update();
    if (mPagingMode == 0)
        return;
    const int wanted = mPagingMode == 1 ? -1 : 1;
    // Tested before counting, so paging ends once the thumb covers the pointer or has passed it,
    // and does not swing back.
    if (ThumbHitTest(mLastMouseX, mLastMouseY) != wanted) {
        // The thumb has reached the pointer.
        mPagingMode = 0;
        Invalidate();
        return;
    }
    if (++mPagingCounter >= kRepeatDelay) {
        SetValue(mValue + wanted * mPageSize);
        mPagingCounter = kPageRepeatRestart;
    }
}

void ScrollbarWidget::Draw(Graphics& graphics) {
    const int size = GetThumbSize();
    const int position = GetThumbPosition();
    const Color dark(48, 48, 48);
    const Color light(232, 232, 232);
    graphics.SetColor(mPagingMode == 1 ? dark : light);
    if (mHorizontal)
        graphics.FillRect(0, 0, position, mHeight);
    else
        graphics.FillRect(0, 0, mWidth, position);
    if (size > 0) {
        if (mHorizontal)
            DrawThumb(graphics, position, 0, size, mHeight);
        else
            DrawThumb(graphics, 0, position, mWidth, size);
    }
    const int end = position + size;
    graphics.SetColor(mPagingMode == 2 ? dark : light);
    if (mHorizontal)
        graphics.FillRect(end, 0, mWidth - end, mHeight);
    else
        graphics.FillRect(0, end, mWidth, mHeight - end);
}

void ScrollbarWidget::OnMouseButtonDown(int x, int y, int button, int clickCount) {
    Widget::OnMouseButtonDown(x, y, button, clickCount);
    if (mDisabled)
        return;
    switch (ThumbHitTest(x, y)) {
    case -1:
        SetValue(mValue - mPageSize);
        mPagingMode = 1;
        mPagingCounter = 0;
        break;
    case 1:
        SetValue(mValue + mPageSize);
        mPagingMode = 2;
        mPagingCounter = 0;
        break;
    default:
        mDragging = true;
        // Thumb and pointer are both remembered so that the grabbed point stays under the pointer:
        // a thumb at 83 grabbed at 90 stands at 93 when the pointer reaches 100.
        mDragStartThumb = GetThumbPosition();
        mDragStartX = x;
        mDragStartY = y;
        break;
    }
    mLastMouseX = x;
    mLastMouseY = y;
}

void ScrollbarWidget::OnMouseButtonUp(int x, int y, int button, int clickCount) {
    Widget::OnMouseButtonUp(x, y, button, clickCount);
    mPagingMode = 0;
    mDragging = false;
    Invalidate();
}

void ScrollbarWidget::OnMouseDrag(int x, int y) {
    if (mDragging)
        SetThumbPosition(mHorizontal ? mDragStartThumb - mDragStartX + x : mDragStartThumb - mDragStartY + y);
    // Kept while paging too, since Update compares this point with the thumb.
    mLastMouseX = x;
    mLastMouseY = y;
}

void ScrollbarWidget::OnButtonPress(int buttonId) {
    mArrowCounter = 0;
    SetValue(mValue + (buttonId != 0 ? 1.0 : -1.0));
}

void ScrollbarWidget::OnButtonHeld(int buttonId) {
    if (++mArrowCounter >= kRepeatDelay) {
        SetValue(mValue + (buttonId != 0 ? 1.0 : -1.0));
        mArrowCounter = kArrowRepeatRestart;
    }
}

} // namespace Ruba
