#pragma once
// A recorded input that is not a pointer event: a key going down or up, a typed character, a
// turn of the wheel, the game window gaining or losing the focus, or the developer game speed
// changing. Each is replayed before the same update as it was recorded, in list order with
// the pointer events, so that a replay sees exactly the input the recorded run saw.
#include "framework/app/CRecordEvent.h"

class CInputRecordEvent : public CRecordEvent {
public:
    // Kinds after the pointer kinds (0 down, 2 move, 3 up).
    static constexpr int kKeyDown = 4;
    static constexpr int kKeyUp = 5;
    static constexpr int kCharacter = 6;
    static constexpr int kWheel = 7;
    static constexpr int kActivity = 8;
    static constexpr int kGameSpeed = 9;

    CInputRecordEvent(int kind, int updateCount, int value)
        : CRecordEvent(updateCount, 0, 0), mKind(kind), mValue(value) {}
    int GetKind() const override { return mKind; }
    // The engine key id, the UTF-16 unit, the wheel steps, 1/0 for the focus, or the speed.
    int GetValue() const { return mValue; }

private:
    int mKind;
    int mValue;
};
