#pragma once
// The base of every visible, input-taking element: buttons, text entries, dialogs, lists,
// sliders and the game's boards. To the container it adds what every interactive element
// shares: enabled state, keyboard focus, the pointer-over and pressed states the widget
// manager drives, a numbered colour table, insets, a tab order and the default reactions to
// mouse and keyboard input.
//
// Button codes handed to OnMouseDown and OnMouseUp: 1 left, -1 right, 3 middle, 2 and -2 the
// second press of a left or right double click. They are decoded into a button (0 left,
// 1 right, 2 middle) and a click count for OnMouseButtonDown and OnMouseButtonUp.
//
// The virtual operations keep their order; derived widgets add theirs after them.
#include <vector>

#include "framework/math/Color.h"
#include "framework/math/IntRect.h"
#include "framework/widgets/WidgetContainer.h"

namespace Ruba {

class Graphics;
class RubaAppBase;
class WidgetManager;

class Widget : public WidgetContainer {
public:
    Widget() = default;
    ~Widget() override;

    // Shows or hides; hiding redraws what lay under the widget. The manager then looks again
    // for the widget under the pointer.
    virtual void SetVisible(bool visible);
    // values holds count (red, green, blue, alpha) quadruples; the table is replaced.
    virtual void SetColorsRGBA(const int* values, int count);
    // values holds count (red, green, blue) triples, opaque; the table is replaced.
    virtual void SetColorsRGB(const int* values, int count);
    // Grows the table when needed (new entries opaque black). Negative numbers are ignored.
    virtual void SetColor(int number, const Color& color);
    virtual Color GetColorOr(int number, const Color& fallback);
    // Opaque black for numbers outside the table.
    virtual const Color& GetColor(int number);
    // A disabled widget gets no input: the manager forgets it as the widget under the
    // pointer, the pressed widget and the focus.
    virtual void SetDisabled(bool disabled);
    // The hand cursor (true) or the arrow (false); nothing without a manager.
    virtual void ShowHandCursor(bool show);
    virtual void ResizeToRect(const IntRect& rect);
    virtual void Resize(int x, int y, int width, int height);
    virtual void MoveTo(int x, int y);
    virtual bool WantsFocus();
    virtual void DrawOverlayAt(Graphics& graphics, int priority);
    virtual void DrawOverlay(Graphics& graphics);
    virtual void OnFocusGained();
    virtual void OnFocusLost();
    virtual void OnKeyChar(char16_t character);
    // Tab gives the focus to the next widget of the tab order, Shift+Tab to the previous one.
    virtual void OnKeyDown(int key);
    virtual void OnKeyUp(int key);
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    // Widget coordinates.
    virtual void OnMouseMove(int x, int y);
    virtual void OnMouseButtonDown(int x, int y, int button, int clickCount);
    virtual void OnMouseDown(int x, int y, int buttonCode);
    virtual void OnMouseButtonUp(int x, int y, int button, int clickCount);
    virtual void OnMouseUp(int x, int y, int buttonCode);
    virtual void OnMouseUpAt(int x, int y);
    // Delivered to the widget holding the pressed buttons, wherever the pointer is.
    virtual void OnMouseDrag(int x, int y);
    virtual void OnMouseWheel(int delta);
    // Narrows the hit area of an irregular widget (widget coordinates).
    virtual bool IsPointVisible(int x, int y);
    // Decimal digits of n; 1 for every n below 10, negative ones included.
    virtual int CountDigits(int n);
    // Parent coordinates.
    virtual bool ContainsPoint(int x, int y);
    // The rectangle less the insets, in parent coordinates.
    virtual IntRect GetInsetRect();

    // Asks the manager to call DrawOverlayAt after the whole tree is drawn this frame.
    void RequestOverlay(int priority);

    // The full widget manager of the tree this widget is in, or null.
    WidgetManager* GetWidgetManager() const;
    // The application of that manager, or null.
    RubaAppBase* GetApplication() const;

    bool IsMouseVisible() const { return mMouseVisible; }
    void SetMouseVisible(bool mouseVisible) { mMouseVisible = mouseVisible; }
    bool IsDisabled() const { return mDisabled; }
    bool HasFocus() const { return mHasFocus; }
    bool IsDown() const { return mIsDown; }
    bool IsOver() const { return mIsOver; }
    void SetHasAlpha(bool hasAlpha) { mHasAlpha = hasAlpha; }
    bool GetHandCursorOnHover() const { return mHandCursorOnHover; }
    void SetHandCursorOnHover(bool hand) { mHandCursorOnHover = hand; }
    void SetWantsFocus(bool wantsFocus) { mWantsFocus = wantsFocus; }
    void SetInsets(int left, int top, int right, int bottom);
    Widget* GetTabPrevious() const { return mTabPrevious; }
    Widget* GetTabNext() const { return mTabNext; }
    void SetTabPrevious(Widget* widget) { mTabPrevious = widget; }
    void SetTabNext(Widget* widget) { mTabNext = widget; }
    const std::vector<Color>& GetColors() const { return mColors; }

    // Engine key ids the widgets look at.
    static constexpr int kKeyLeft = 0;
    static constexpr int kKeyRight = 3;
    static constexpr int kKeyShiftLeft = 5;
    static constexpr int kKeyShiftRight = 6;
    static constexpr int kKeyReturn = 7;
    static constexpr int kKeyControlLeft = 8;
    static constexpr int kKeyControlRight = 9;
    static constexpr int kKeyBackspace = 22;
    static constexpr int kKeyTab = 23;
    static constexpr int kKeyEscape = 24;
    static constexpr int kKeyEnd = 93;
    static constexpr int kKeyHome = 94;
    static constexpr int kKeyDelete = 95;
    static constexpr int kNoKey = 100;

protected:
    // Either Shift key, either Control key, as the manager's key table has them.
    bool IsShiftHeld() const;
    bool IsControlHeld() const;
    // The application's cursor mode (0 arrow, 1 hand, 2 move); nothing without one.
    void SetCursorMode(int mode) const;

    bool mMouseVisible = true;
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mIsDown = false;
    bool mIsOver = false;
    std::vector<Color> mColors;
    int mInsetLeft = 0;
    int mInsetTop = 0;
    int mInsetRight = 0;
    int mInsetBottom = 0;
    bool mHandCursorOnHover = false;
    bool mWantsFocus = false;
    Widget* mTabPrevious = nullptr;
    Widget* mTabNext = nullptr;

private:
    friend class WidgetManager;
};

} // namespace Ruba
