/*
 * Turns each input or focus call on a widget into one line of text in a log shared with the test,
 * so that the order of calls across several widgets can be compared as a list of strings. Some
 * handlers also pass the call to the base Widget and keep its behaviour, while the others only
 * record. The log is held by reference and has to outlive the widget.
 */
#pragma once
// A widget that records the input calls the widget manager makes on it, with its name:
// "enter a", "move a 3 4", "down a 3 4 1", "up a 3 4 1", "drag a 3 4", "wheel a 1",
// "key a 23", "keyup a 23", "char a 65", "focus a", "blur a", "leave a", "detached a".
#include <string>

#include "CallLog.h"

#include "framework/widgets/Widget.h"

class ProbeWidget : public Ruba::Widget {
public:
    // The rectangle is written straight into the base's fields, so setting up a probe goes through
    // no resize call.
    ProbeWidget(CallLog& log, std::string name, IntRect rect) : mLog(log), mName(std::move(name)) {
        mX = rect.x;
        mY = rect.y;
        mWidth = rect.width;
        mHeight = rect.height;
    }

    const std::string& Name() const { return mName; }
    void SetWantsFocusFlag(bool wants) { mWantsFocus = wants; }

    void OnMouseEnter() override { mLog.Add("enter " + mName); }
    void OnMouseLeave() override { mLog.Add("leave " + mName); }
    void OnMouseMove(int x, int y) override { mLog.Add("move " + mName + Point(x, y)); }
    // The entry is written before the base runs, so whatever the base sets off is logged after it.
    // OnMouseUp and OnKeyDown keep the same order.
    void OnMouseDown(int x, int y, int code) override {
        mLog.Add("down " + mName + Point(x, y) + " " + std::to_string(code));
        Widget::OnMouseDown(x, y, code);
    }
    void OnMouseUp(int x, int y, int code) override {
        mLog.Add("up " + mName + Point(x, y) + " " + std::to_string(code));
        Widget::OnMouseUp(x, y, code);
    }
    void OnMouseDrag(int x, int y) override { mLog.Add("drag " + mName + Point(x, y)); }
    void OnMouseWheel(int delta) override { mLog.Add("wheel " + mName + " " + std::to_string(delta)); }
    void OnKeyDown(int key) override {
        mLog.Add("key " + mName + " " + std::to_string(key));
        Widget::OnKeyDown(key);
    }
    void OnKeyUp(int key) override { mLog.Add("keyup " + mName + " " + std::to_string(key)); }
    void OnKeyChar(char16_t c) override {
        mLog.Add("char " + mName + " " + std::to_string(static_cast<int>(c)));
    }
    // Here the base goes first, so the entry follows anything the base causes; losing focus and
    // being detached work the same way.
    void OnFocusGained() override {
        Widget::OnFocusGained();
        mLog.Add("focus " + mName);
    }
    void OnFocusLost() override {
        Widget::OnFocusLost();
        mLog.Add("blur " + mName);
    }
    void OnDetachedFromManager(Ruba::WidgetManagerBase* manager) override {
        Widget::OnDetachedFromManager(manager);
        mLog.Add("detached " + mName);
    }

private:
    // The leading space lets the result be joined directly to a name: "move a" and Point(3, 4)
    // make "move a 3 4".
    static std::string Point(int x, int y) { return " " + std::to_string(x) + " " + std::to_string(y); }

    CallLog& mLog;
    std::string mName;
};
