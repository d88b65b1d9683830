#pragma once
// The level's persons as its goals count and show them: the workers, the cut-off workers who
// have rejoined the camp, the bears that can be reached and fed, and the pulse a click on a
// goal's entry starts on the workers still cut off. The level's population implements it.
class CGoalPersons {
public:
    virtual ~CGoalPersons() = default;

    virtual int GetWorkerCount() = 0;
    virtual int GetFreedWorkerCount() const = 0;
    // Bears whose way point exists and is not blocked.
    virtual int CountReachableBears() const = 0;
    // Every worker cut off from the camp pulses for the number of swings.
    virtual void PulseCutOffWorkers(int swings) = 0;
};
