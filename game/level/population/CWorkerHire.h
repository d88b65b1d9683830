#pragma once
// The worker hire at the main building as the rest of the level reads it: how far along it is.
// The level's action buttons, which run the hire, answer it.
class CWorkerHire {
public:
    virtual ~CWorkerHire() = default;

    // 0.01 to 1 while a worker is being hired, 0 otherwise.
    virtual float GetWorkerHireProgress() const = 0;
};
