#pragma once
// What the level's scripts, and the sheriff through the scripts role, ask of the level's sheriff
// about the glider: a free sheriff sent to the built glider, and the flight taking off. The
// level's sheriff implements it.
class CInteractionObj;
class CPerson;

class CGliderFlights {
public:
    virtual ~CGliderFlights() = default;

    // A free sheriff is sent to the built glider, when both are there.
    virtual void SendToGlider() = 0;
    // The sheriff takes off on the glider from the target.
    virtual void StartGliderFlight(CPerson* sheriff, CInteractionObj* target) = 0;
};
