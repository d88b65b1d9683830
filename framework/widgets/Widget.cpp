/*
 * Supplies the default behaviour of a widget: bounds, visibility, colours, disabled state, focus
 * by Tab and the split of raw mouse codes into button and click count. Bounds are in the parent's
 * coordinates. A change of bounds or visibility asks for a redraw and then has the manager recheck
 * what lies under the pointer, since a mouse at rest would not reveal it. Without a manager the
 * state still changes and the requests to it are skipped.
 */
#include "framework/widgets/Widget.h"

#include <limits>

#include "framework/widgets/WidgetManager.h"

namespace Ruba {

namespace {

// One lasting object, so that GetColor can return a reference for numbers outside the list.
const Color& SharedBlack() {
    static const Color black(0, 0, 0, 255);
    return black;
}

// A negative button code is the right button with its click count negated. Codes come from
// recordings too, where the lowest int has no positive counterpart.
int RightClickCount(int buttonCode) {
    return buttonCode == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -buttonCode;
}

} // namespace

Widget::~Widget() = default;

WidgetManager* Widget::GetWidgetManager() const {
    return dynamic_cast<WidgetManager*>(GetManager());
}

RubaAppBase* Widget::GetApplication() const {
    WidgetManager* manager = GetWidgetManager();
    return manager ? manager->GetApplication() : nullptr;
}

bool Widget::IsShiftHeld() const {
    WidgetManager* manager = GetWidgetManager();
    return manager && (manager->IsKeyDown(kKeyShiftLeft) || manager->IsKeyDown(kKeyShiftRight));
}

bool Widget::IsControlHeld() const {
    WidgetManager* manager = GetWidgetManager();
    return manager && (manager->IsKeyDown(kKeyControlLeft) || manager->IsKeyDown(kKeyControlRight));
}

void Widget::SetCursorMode(int mode) const {
    if (WidgetManager* manager = GetWidgetManager())
        manager->SetCursorMode(mode);
}

void Widget::SetVisible(bool visible) {
    if (visible == mVisible)
        return;
    mVisible = visible;
    if (visible)
        Invalidate();
    else
        InvalidateFully();
    if (WidgetManagerBase* manager = GetManager())
        manager->RecheckWidgetUnderPointer();
}

void Widget::SetColorsRGBA(const int* values, int count) {
    mColors.clear();
    // Four ints per colour, so values must hold 4 * count of them; a null pointer just empties the
    // list.
    for (int i = 0; values && i < count; ++i)
        SetColor(i, Color(values[i * 4], values[i * 4 + 1], values[i * 4 + 2], values[i * 4 + 3]));
    Invalidate();
}

void Widget::SetColorsRGB(const int* values, int count) {
    mColors.clear();
    for (int i = 0; values && i < count; ++i)
        SetColor(i, Color(values[i * 3], values[i * 3 + 1], values[i * 3 + 2], 255));
    Invalidate();
}

void Widget::SetColor(int number, const Color& color) {
    if (number < 0)
        return;
    const size_t index = static_cast<size_t>(number);
    // Numbers skipped over become opaque black: setting 5 in a list of 2 fills 2, 3 and 4, and
    // GetColorOr then returns black for them instead of its fallback.
    if (index >= mColors.size())
        mColors.resize(index + 1, Color(0, 0, 0, 255));
    mColors[index] = color;
    Invalidate();
}

Color Widget::GetColorOr(int number, const Color& fallback) {
    if (number >= 0 && static_cast<size_t>(number) < mColors.size())
        return mColors[static_cast<size_t>(number)];
    return fallback;
}

const Color& Widget::GetColor(int number) {
    // The reference points into the list and must not be kept across a colour change, which may
    // clear or regrow it.
    if (number >= 0 && static_cast<size_t>(number) < mColors.size())
        return mColors[static_cast<size_t>(number)];
    return SharedBlack();
}

void Widget::SetDisabled(bool disabled) {
    if (disabled == mDisabled)
        return;
    mDisabled = disabled;
    WidgetManager* manager = GetWidgetManager();
    if (disabled && GetManager())
        GetManager()->DropWidgetReferences(this);
    Invalidate();
    // Enabled under the pointer: the widget is told the pointer is over it. The pointer is
    // taken into the parent's coordinates, so that a nested widget is found too.
    if (!disabled && manager) {
        const WidgetContainer* parent = GetParent();
        const WidgetPoint origin = parent ? parent->GetAbsolutePosition() : WidgetPoint{};
        const int x = manager->GetLastPointerX();
        const int y = manager->GetLastPointerY();
        // ContainsPoint works in the parent's coordinates, while HandleMouseMove gets the pointer
        // as the manager keeps it: with the parent at x 100 and the pointer at 115, a widget at 10
        // with width 20 is tested against 15.
        if (ContainsPoint(x - origin.x, y - origin.y))
            manager->HandleMouseMove(x, y);
    }
}

void Widget::ShowHandCursor(bool show) {
    if (GetManager())
        SetCursorMode(show ? 1 : 0);
}

void Widget::ResizeToRect(const IntRect& rect) {
    Resize(rect.x, rect.y, rect.width, rect.height);
}

void Widget::Resize(int x, int y, int width, int height) {
    if (x == mX && y == mY && width == mWidth && height == mHeight)
        return;
    // Requested while the old bounds still stand, so that the place being left is covered; the
    // second request, after the change, is for the new place.
    InvalidateFully();
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    Invalidate();
    if (WidgetManagerBase* manager = GetManager())
        manager->RecheckWidgetUnderPointer();
}

void Widget::MoveTo(int x, int y) {
    Resize(x, y, mWidth, mHeight);
}

bool Widget::WantsFocus() {
    return mWantsFocus;
}

void Widget::DrawOverlayAt(Graphics& graphics, int) {
    DrawOverlay(graphics);
}

void Widget::DrawOverlay(Graphics&) {}

void Widget::OnFocusGained() {
    mHasFocus = true;
}

void Widget::OnFocusLost() {
    mHasFocus = false;
}

void Widget::OnKeyChar(char16_t) {}

void Widget::OnKeyDown(int key) {
    if (key != kKeyTab)
        return;
    // Shift+Tab goes back, Tab alone goes forward; without a target the focus stays. An override
    // that does not call this loses Tab navigation.
    Widget* target = IsShiftHeld() ? mTabPrevious : mTabNext;
    if (target && GetManager())
        GetManager()->SetFocus(target);
}

void Widget::OnKeyUp(int) {}
void Widget::OnMouseEnter() {}
void Widget::OnMouseLeave() {}
void Widget::OnMouseMove(int, int) {}
void Widget::OnMouseButtonDown(int, int, int, int) {}

void Widget::OnMouseDown(int x, int y, int buttonCode) {
    // Code 3 is tested first because it names a button, not three clicks: 3 becomes button 2 with
    // one click, -2 becomes button 1 with two, and 2 becomes button 0 with two.
    if (buttonCode == 3)
        OnMouseButtonDown(x, y, 2, 1);
    else if (buttonCode < 0)
        OnMouseButtonDown(x, y, 1, RightClickCount(buttonCode));
    else
        OnMouseButtonDown(x, y, 0, buttonCode);
}

void Widget::OnMouseButtonUp(int, int, int, int) {}

void Widget::OnMouseUp(int x, int y, int buttonCode) {
    // Runs before the button-specific handler and for every code, so a widget such as Slider can
    // end its drag whatever the button.
    OnMouseUpAt(x, y);
    if (buttonCode == 3)
        OnMouseButtonUp(x, y, 2, 1);
    else if (buttonCode < 0)
        OnMouseButtonUp(x, y, 1, RightClickCount(buttonCode));
    else
        OnMouseButtonUp(x, y, 0, buttonCode);
}

void Widget::OnMouseUpAt(int, int) {}
void Widget::OnMouseDrag(int, int) {}
void Widget::OnMouseWheel(int) {}

bool Widget::IsPointVisible(int, int) {
    return true;
}

int Widget::CountDigits(int n) {
    // Every number below 10 (negative ones included) has one digit.
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

bool Widget::ContainsPoint(int x, int y) {
    // The right and bottom edges lie outside: x 10 with width 20 covers 10 to 29, and a widget of
    // zero size contains nothing.
    return mX <= x && x < mX + mWidth && mY <= y && y < mY + mHeight;
}

IntRect Widget::GetInsetRect() {
    // Still in the parent's coordinates. Width 100 with side insets 5 and 10 leaves 85; insets
    // larger than the widget give a negative size.
    return IntRect(mX + mInsetLeft, mY + mInsetTop, mWidth - mInsetLeft - mInsetRight,
                   mHeight - mInsetTop - mInsetBottom);
}

void Widget::RequestOverlay(int priority) {
    if (WidgetManager* manager = GetWidgetManager())
        manager->QueueOverlay(this, priority);
}

void Widget::SetInsets(int left, int top, int right, int bottom) {
    mInsetLeft = left;
    mInsetTop = top;
    mInsetRight = right;
    mInsetBottom = bottom;
}

} // namespace Ruba
