#pragma once
// What a button tells its owner. Every call carries the button's id, so that one owner can
// listen to several buttons. All operations do nothing unless overridden, except that a press
// with its click count is passed on as a plain press.

namespace Ruba {

class ButtonListener {
public:
    virtual ~ButtonListener() = default;

    virtual void OnButtonPressCount(int id, int clickCount);
    virtual void OnButtonPress(int id);
    // The button went up with the pointer still over it: a click.
    virtual void OnButtonRelease(int id);
    // Once per update while the button is held with the pointer over it.
    virtual void OnButtonHeld(int id);
    virtual void OnButtonEnter(int id);
    virtual void OnButtonLeave(int id);
    virtual void OnButtonMouseMove(int id, int x, int y);
};

} // namespace Ruba
