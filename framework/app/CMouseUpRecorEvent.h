#pragma once
// A recorded button release with the widget manager's button code.
#include "framework/app/CRecordEvent.h"

class CMouseUpRecorEvent : public CRecordEvent {
public:
    CMouseUpRecorEvent(int updateCount, int x, int y, int button)
        : CRecordEvent(updateCount, x, y), mButton(button) {}
    int GetKind() const override { return kMouseUp; }
    int GetButton() const { return mButton; }

private:
    int mButton;
};
