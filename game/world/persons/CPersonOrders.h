#pragma once
// What a person is doing and for whom: its state, the object it works at or walks to, the
// shelter it waits in, and the timers and flags of its orders (held back in a queue, busy,
// idle, cut off from the camp, frightened, celebrating). The person's state machine changes
// them; the level and the buildings ask them and set the few the level decides.
#include "game/foundation/geometry/CVector2.h"
#include <string>

#include "game/world/persons/CPersonShelter.h"
#include "game/world/persons/CPersonState.h"

class CInteractionObj;

namespace testsupport {
class PersonAccess;
}

class CPersonOrders {
public:
    CPersonState GetState() const { return state_; }
    CInteractionObj* GetTarget() const { return target_; }

    // A person sent out of a building in a queue waits its turn in sight: for the seconds of its
    // start delay its update only counts down, and it counts as busy.
    void SetStartDelay(float seconds) { startDelay_ = seconds; }
    float GetStartDelay() const { return startDelay_; }
    float GetHoldTime() const { return holdTime_; }
    // Busy (not to be given orders) for the seconds.
    void SetBusyDelay(float seconds) { busyDelay_ = seconds; }
    float GetBusyDelay() const { return busyDelay_; }
    float GetIdleTimer() const { return idleTimer_; }
    float GetWinDelay() const { return winDelay_; }
    float GetHappyTime() const { return happyTime_; }
    float GetActionTime() const { return actionTime_; }
    CPersonShelter* GetShelter() const { return waitingAt_; }
    // The person waits in the shelter (none: null), which expects a person of its kind now ...
    void WaitIn(CPersonShelter* shelter, const std::string& kindName) {
        waitingAt_ = shelter;
        if (shelter)
            shelter->AddExpectedPerson(kindName);
    }
    // ... until it leaves.
    void LeaveShelter(const std::string& kindName) {
        if (!waitingAt_)
            return;
        waitingAt_->RemoveExpectedPerson(kindName);
        waitingAt_ = nullptr;
    }

    // A worker a building made for itself does not count among the level's workers.
    void SetUncounted() { uncounted_ = true; }
    bool IsUncounted() const { return uncounted_; }
    // A removed person takes no part in the level (it left, or the level hides it for now).
    bool IsRemoved() const { return removed_; }
    void SetRemoved(bool removed) { removed_ = removed; }
    // A worker no route joins to the camp.
    bool IsCutOff() const { return cutOff_; }
    bool IsFrightened() const { return frightened_; }
    // The person was the first at work when it started working at its target.
    bool StartedAsFirstWorker() const { return firstWorker_; }
    bool IsHappyWalk() const { return happyWalk_; }
    bool IsCelebrating() const { return celebrating_; }
    // Where the hourglass of the hero's action on this person is drawn.
    CVector2 GetProgressBarPoint() const { return progressBarPoint_; }

private:
    friend class CPerson;
    friend class testsupport::PersonAccess;

    CPersonState state_ = CPersonState::kIdle;
    CInteractionObj* target_ = nullptr;   // not owned
    CPersonShelter* waitingAt_ = nullptr; // not owned
    float holdTime_ = 0.0f;
    float startDelay_ = 0.0f;
    float busyDelay_ = 0.0f;
    float idleTimer_ = 0.0f;
    float winDelay_ = 0.2f;
    float happyTime_ = 0.0f;
    float actionTime_ = 0.0f;
    bool firstWorker_ = true;
    bool uncounted_ = false;
    bool removed_ = false;
    bool cutOff_ = false;
    bool leaving_ = false;
    bool frightened_ = false;
    bool happyWalk_ = false;
    bool celebrating_ = false;
    CVector2 progressBarPoint_;
};
