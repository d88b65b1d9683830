/*
 * Tags a recorded position as a pointer move, without a button.
 */
#pragma once
// A recorded pointer move.
#include "framework/app/CRecordEvent.h"

class CMouseMoveRecorEvent : public CRecordEvent {
public:
    using CRecordEvent::CRecordEvent;
    int GetKind() const override { return kMouseMove; }
};
