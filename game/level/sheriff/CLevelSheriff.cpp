/*
 * Gives the level's sheriff the orders no click asks for and stages his take-off. SendAfterRobber
 * and SendToGlider both take a free sheriff from the population, find a goal way point and pass a
 * filled-in errand to the order desk, which does the sending. StartGliderFlight replaces the
 * person with a scene picture and keeps a plain pointer to it, which DrawGlider paints from then
 * on.
 */
#include "game/level/sheriff/CLevelSheriff.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/system/DebugTrace.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/level/orders/CLevelOrderDesk.h"
#include "game/level/population/CLevelPopulation.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/routes/CLevelWayGraphs.h"
#include "game/level/stage/CLevelStage.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/route/CWayPoint.h"

namespace {

constexpr float kGliderSoundDelay = 1.8f;
const CVector2 kGliderSeatShift(22.0f, -10.0f);
// The sheriff scan on every update whose count is a multiple of this, for robbers on screen at
// least this long.
constexpr int kSheriffScanPeriod = 5;
constexpr float kRobberOnScreenBeforeSheriff = 2.0f;
constexpr float kGliderRadius = 250.0f;
// Used twice for a robber: as the search radius for a way point near him and as the errand's start
// radius.
constexpr float kSheriffRadius = 100.0f;

} // namespace

CLevelSheriff::CLevelSheriff(CLevelStage& stage, CLevelPopulation& population, CLevelOrderDesk& desk,
                             CLevelWayGraphs& wayGraphs, CLevelRouteMeasures& measures,
                             CLevelStructures& structures, CLevelProgress& progress)
    : stage_(stage), population_(population), desk_(desk), wayGraphs_(wayGraphs), measures_(measures),
      structures_(structures), progress_(progress) {}

void CLevelSheriff::StartGliderFlight(CPerson* sheriff, CInteractionObj* target) {
    if (sheriff == nullptr || target == nullptr)
        return;
    // Out of play: no longer drawn, hit, counted or ordered.
    sheriff->Remove();
    target->SetActive(false);
    auto glider = std::make_unique<Ruba::CDrawableObject>(
        "images/persons/sheriff/interaction/deltaplan_sit/interaction_0000", &stage_.GetScene());
    // The seat's position is relative to the target's own layout, so the layout's board offset is
    // added to get a board point. A seat at (40, 60) in a layout at (300, 200) puts the glider at
    // (362, 250), the shift of (22, -10) included. Without a seat no position is set, but the
    // flight and its sound still go ahead.
    Ruba::CBaseBoard* layout = target->GetLayout();
    Ruba::CDrawableObject* seat = layout != nullptr ? layout->FindDrawableByName("deltaplan") : nullptr;
    if (seat != nullptr) {
        const CVector2 at = seat->GetPosition();
        const CVector2 offset = layout->GetBoardOffset();
        glider->SetPosition(at.x + offset.x + kGliderSeatShift.x, at.y + offset.y + kGliderSeatShift.y);
    } else {
        DebugTrace("Game: the glider's layout has no \"deltaplan\" object; the flight starts at the corner");
    }
    glider->AttachAnimation("data/animations/buildings/deltaplan/sheriff_fly.anm", false, true);
    // Drawn by the board over the world, never in the scene's layers.
    glider->SetHidden(true);
    // The move empties the local pointer, so the one handed back by the stage is the only way left
    // to reach the picture.
    glider_ = stage_.AddSceneObject(std::move(glider));
    stage_.ScheduleSound("sounds/sheriff_fly/sheriff_fly", kGliderSoundDelay, 2);
}

void CLevelSheriff::DrawGlider(Ruba::Graphics& graphics) {
    if (glider_ != nullptr)
        glider_->DrawOnBoard(graphics, nullptr, false);
}

void CLevelSheriff::SendToGlider() {
    CPerson* sheriff = population_.FindFreeSheriff();
    CBuilding* glider = structures_.FindBuildingByType("deltaplan");
    if (sheriff == nullptr || glider == nullptr || !glider->IsBuilt())
        return;
    CVector2 usePoint;
    // This call also receives the address of usePoint, so it has to run before the errand is built
    // from that point.
    CWayPoint* goal = measures_.ChooseOrderWayPoint(glider, &usePoint, 0);
    CLevelOrderDesk::PersonErrand errand(sheriff, glider, goal, usePoint);
    errand.startRadius = kGliderRadius;
    errand.hideHintArrow = false;
    desk_.SendPersonTo(errand);
}

void CLevelSheriff::SendAfterRobber() {
    // Counts 10 and 15 scan, 11 to 14 return here.
    if (stage_.GetUpdateCount() % kSheriffScanPeriod != 0)
        return;
    if (!present_ || progress_.AreAllGoalsDone())
        return;
    CPerson* sheriff = population_.FindFreeSheriff();
    if (sheriff == nullptr)
        return;
    for (const auto& person : population_.GetPersonList()) {
        CInteractionObj* target = person->GetPersonTarget();
        // The order of the tests matters: hostile data is asked only of a robber, and the target
        // is checked for null before the desk and the population are asked about it. A robber seen
        // for 1.9 s is passed over, one seen for 2.0 s qualifies.
        if (!person->IsRobber() || person->Hostile().GetRobberOnScreenTime() < kRobberOnScreenBeforeSheriff ||
            target == nullptr || desk_.IsQueued(target) ||
            population_.CountPersonsTargeting(target, true) > 0)
            continue;
        CWayPoint* goal = wayGraphs_.FindNearestWayPoint(person->GetPosition().x, person->GetPosition().y,
                                                         kSheriffRadius, nullptr);
        CLevelOrderDesk::PersonErrand errand(sheriff, target, goal, person->GetPosition());
        errand.startRadius = kSheriffRadius;
        errand.orderAction = kActionNone;
        errand.payAction = kActionNone;
        errand.sound = "sounds/sheriff_start_run/sheriff_start_run_0000";
        errand.soundBeforeWalk = true;
        errand.hideHintArrow = false;
        // One sheriff was looked up for the whole scan, so the first accepted errand ends it; a
        // refused one lets the loop try the next robber with the same man.
        if (desk_.SendPersonTo(errand))
            return;
    }
}
