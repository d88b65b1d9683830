#pragma once
// The level's sheriff: whether one is present, the orders the level gives him by itself (a
// free sheriff goes after a robber that has been on screen a while, or to the standing glider
// when the level's script sends him), and his take-off on the glider, whose flight the board
// draws over the world. The persons, orders and way points are the population's, the order
// desk's and the routing's, the glider the structures', whether the level is won the level's
// state's; the scene of the flight and its sound are the stage's.
#include "game/level/sheriff/CGliderFlights.h"

class CInteractionObj;
class CLevelOrderDesk;
class CLevelPopulation;
class CLevelRouting;
class CLevelStage;
class CLevelStatus;
class CLevelStructures;
class CPerson;
namespace Ruba {
class CDrawableObject;
class Graphics;
} // namespace Ruba

class CLevelSheriff : public CGliderFlights {
public:
    // Everything handed outlives the sheriff.
    CLevelSheriff(CLevelStage& stage, CLevelPopulation& population, CLevelOrderDesk& desk,
                  CLevelRouting& routing, CLevelStructures& structures, CLevelStatus& status);
    CLevelSheriff(const CLevelSheriff&) = delete;
    CLevelSheriff& operator=(const CLevelSheriff&) = delete;

    bool IsPresent() const { return present_; }
    void SetPresent(bool present) { present_ = present; }
    // Update step: every fifth update a free sheriff is sent after the first robber that has
    // been on screen 2 s and that nobody deals with yet.
    void SendAfterRobber();
    // A free sheriff walks to the glider once it stands.
    void SendToGlider() override;
    // The sheriff leaves play and the glider takes off with him (nothing for a null one).
    void StartGliderFlight(CPerson* sheriff, CInteractionObj* target) override;
    // The flight's picture, null before the take-off; drawn over the world.
    Ruba::CDrawableObject* GetGlider() const { return glider_; }
    void DrawGlider(Ruba::Graphics& graphics);

private:
    CLevelStage& stage_;
    CLevelPopulation& population_;
    CLevelOrderDesk& desk_;
    CLevelRouting& routing_;
    CLevelStructures& structures_;
    CLevelStatus& status_;
    bool present_ = false;
    int scanCounter_ = 0;                     // updates seen by the robber scan
    Ruba::CDrawableObject* glider_ = nullptr; // owned by the scene's list
};
