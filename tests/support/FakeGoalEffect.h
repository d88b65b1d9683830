#pragma once
// A stand-in for a goal's completion effect: it arrives after a set number of updates, emits
// until told to stop, then finishes after a set number of updates; what it was asked is kept.
#include "game/level/goals/CGoalEffect.h"

namespace testsupport {

class FakeGoalEffect : public CGoalEffect {
public:
    struct Record {
        int updates = 0;
        int sweeps = 0;
        float sweepDistance = 0.0f;
        bool stopped = false;
        bool deleted = false;
        int draws = 0;
    };

    FakeGoalEffect(Record& record, int flightUpdates, int windDownUpdates)
        : record_(record), moveLeft_(flightUpdates), windDown_(windDownUpdates) {}
    ~FakeGoalEffect() override { record_.deleted = true; }

    void Update() override {
        ++record_.updates;
        if (moveLeft_ > 0)
            --moveLeft_;
        else if (record_.stopped && windDown_ > 0)
            --windDown_;
    }
    bool IsMoving() const override { return moveLeft_ > 0; }
    void SweepRight(float distance) override {
        ++record_.sweeps;
        record_.sweepDistance = distance;
        moveLeft_ = sweepUpdates;
    }
    bool IsEmitting() const override { return !record_.stopped; }
    void StopEmitting() override { record_.stopped = true; }
    bool IsFinished() const override { return record_.stopped && windDown_ == 0; }
    void Draw(Ruba::Graphics&) override { ++record_.draws; }

    int sweepUpdates = 3;

private:
    Record& record_;
    int moveLeft_;
    int windDown_;
};

} // namespace testsupport
