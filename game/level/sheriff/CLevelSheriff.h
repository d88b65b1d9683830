#pragma once
// The level's sheriff: whether one is present, the orders the level gives him by itself (a
// free sheriff goes after a robber that has been on screen a while, or to the standing glider
// when the level's script sends him), and his take-off on the glider, whose flight the board
// draws over the world. The persons, orders and way points are the population's, the order
// desk's and the way graphs' (the glider's way point the route measures'), the glider the structures',
// whether every goal is done the goals'; the scene of the flight and its sound are the stage's;
// which update it is, the widget manager's count.
#include "game/level/sheriff/CGliderFlights.h"
#include "game/world/roles/CWorldSheriff.h"

class CInteractionObj;
class CLevelOrderDesk;
class CLevelPopulation;
class CLevelProgress;
class CLevelRouteMeasures;
class CLevelStage;
class CLevelStructures;
class CLevelWayGraphs;
class CPerson;
namespace Ruba {
class CDrawableObject;
class Graphics;
} // namespace Ruba

class CLevelSheriff : public CGliderFlights, public CWorldSheriff {
public:
    // Everything handed outlives the sheriff.
    CLevelSheriff(CLevelStage& stage, CLevelPopulation& population, CLevelOrderDesk& desk,
                  CLevelWayGraphs& wayGraphs, CLevelRouteMeasures& measures, CLevelStructures& structures,
                  CLevelProgress& progress);
    CLevelSheriff(const CLevelSheriff&) = delete;
    CLevelSheriff& operator=(const CLevelSheriff&) = delete;

    // CWorldSheriff: whether he is on the level.
    bool IsPresent() const override { return present_; }
    void SetPresent(bool present) override { present_ = present; }
    // Update step: on every update whose count is a multiple of 5 (the widget manager's count,
    // which also runs while the level loads or the options dialog holds it), a free sheriff is
    // sent after the first robber that has been on screen 2 s and that nobody deals with yet.
    void SendAfterRobber();
    // A free sheriff walks to the glider once it stands.
    void SendToGlider() override;
    // The sheriff leaves play and the glider takes off with him (nothing for a null one): asked
    // by the scripts (CGliderFlights) and by the sheriff himself (CWorldSheriff).
    void StartGliderFlight(CPerson* sheriff, CInteractionObj* target) override;
    // The flight's picture, null before the take-off; drawn over the world.
    Ruba::CDrawableObject* GetGlider() const { return glider_; }
    void DrawGlider(Ruba::Graphics& graphics);

private:
    CLevelStage& stage_;
    CLevelPopulation& population_;
    CLevelOrderDesk& desk_;
    CLevelWayGraphs& wayGraphs_;
    CLevelRouteMeasures& measures_;
    CLevelStructures& structures_;
    CLevelProgress& progress_;
    bool present_ = false;
    Ruba::CDrawableObject* glider_ = nullptr; // owned by the scene's list
};
