#pragma once
// A recorded button press (double clicks included) with the widget manager's button code.
#include "framework/app/CRecordEvent.h"

class CMouseDownRecorEvent : public CRecordEvent {
public:
    CMouseDownRecorEvent(int updateCount, int x, int y, int button)
        : CRecordEvent(updateCount, x, y), mButton(button) {}
    int GetKind() const override { return kMouseDown; }
    int GetButton() const { return mButton; }

private:
    int mButton;
};
