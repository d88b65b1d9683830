#pragma once
// The widget manager as the application base sees it: the root of the widget tree that the
// base gives the game area, feeds the drained input to, and updates and draws from the main
// loop. This is the whole of what the base asks of it, so any root that implements these
// operations (the full widget manager, a test double, the plain root the base starts with)
// slots in through RubaAppBase::CreateWidgetManager.
//
// Button codes: 1 left, -1 right, 3 middle, 2 and -2 the second press of a left or right
// double click. Keys are engine key ids; characters are UTF-16 units.
#include "framework/math/IntRect.h"
#include "framework/widgets/WidgetManagerBase.h"

namespace Ruba {

class Graphics;

class AppWidgetManager : public WidgetManagerBase {
public:
    // The game area on the screen and the area that takes input (the base passes the same).
    virtual void SetScreenArea(const IntRect& area, const IntRect& inputArea) = 0;
    // One fixed update: the update count moves on, then the tree is updated. Returns whether
    // the root is dirty.
    virtual bool UpdateFrame() = 0;
    // The fractional update after a group of fixed updates, with the steps it stands for.
    virtual bool UpdateFrameF(float steps) = 0;
    // Draws what needs drawing; true when anything was drawn.
    virtual bool DrawScreen(Graphics& graphics) = 0;
    // Whether DrawScreen would draw anything now: the root or one of its widgets is dirty.
    virtual bool HasSomethingToDraw() const {
        if (IsDirty())
            return true;
        for (const WidgetContainer* child : GetChildren())
            if (child->IsDirty())
                return true;
        return false;
    }

    virtual bool HandleMouseMove(int x, int y) = 0;
    virtual bool HandleMouseDown(int x, int y, int button) = 0;
    virtual bool HandleMouseUp(int x, int y, int button) = 0;
    // Whole wheel notches, positive away from the user.
    virtual void HandleMouseWheel(int steps) = 0;
    virtual bool HandleKeyDown(int key) = 0;
    virtual bool HandleKeyUp(int key) = 0;
    virtual bool HandleKeyChar(int character) = 0;

    // The last pointer position received, in manager coordinates.
    virtual int GetLastPointerX() const = 0;
    virtual int GetLastPointerY() const = 0;

    // The release of the buttons held now will never come (something outside the game took
    // it): the widget holding them is let go without being told of a release (no click), and
    // the buttons count as up. A root that routes no pointer input holds nothing.
    virtual void ForgetPressedWidget() {}
};

} // namespace Ruba
