#pragma once
// The level's sheriff as world objects meet him: whether he is on the level (set when he
// arrives; the persons who stay at work after the level is complete ask it) and his take-off on
// the glider. The level's sheriff implements it.
class CInteractionObj;
class CPerson;

class CWorldSheriff {
public:
    virtual ~CWorldSheriff() = default;

    virtual bool IsPresent() const = 0;
    virtual void SetPresent(bool present) = 0;
    // The sheriff takes off on the glider from the target.
    virtual void StartGliderFlight(CPerson* sheriff, CInteractionObj* target) = 0;
};
