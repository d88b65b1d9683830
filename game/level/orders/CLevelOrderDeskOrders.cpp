// Orders: a click on a hostile, a producer or a building becomes an order for the hero or a
// worker, or an entry of the order queue that waits for a free person.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/tuning/CBuildingSettings.h"
#include "game/level/actions/CLevelActionButtons.h"
#include "game/level/dialogs/CScriptDialogs.h"
#include "game/level/hud/CLevelHud.h"
#include "game/level/orders/CLevelOrderDesk.h"
#include "game/level/orders/COrderRules.h"
#include "game/level/population/CLevelPopulation.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/routes/CLevelWayGraphs.h"
#include "game/level/stage/CLevelStage.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingAttention.h"
#include "game/world/buildings/CBuildingPanels.h"
#include "game/world/interaction/InteractionPoints.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonState.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/route/CRouteTrail.h"
#include "game/world/route/CWayPoint.h"

namespace {

// Turns clicks into walks, payments and queue entries. SendMainHero, SendWorker and
// OrderBuildingAction each handle one kind of target and return false when the click is not
// theirs, leaving it for another use. An accepted order either sends a person at once through
// SendPersonTo, which pays after the walk has started, or is paid on the spot and put in the
// queue. DispatchOrderQueue later serves those entries through the same SendPersonTo but without a
// payment, so a click is charged once. A click on an object whose plain order still waits takes
// that order back.
constexpr float kNearRadius = 100.0f;
// The wider search is for places that may lie off the paths, such as where a robber stands or
// where a trail starts at a person.
constexpr float kFarRadius = 250.0f;
// Added for each further person sent to the same entry in one pass, so that those coming out of a
// building do not leave together.
constexpr float kStagger = 0.4f;
constexpr float kQueuePause = 0.25f;

const char* WorkerStartSound() {
    return "sounds/worker_start_action/worker_start_action_0000";
}

const char* HeroStartSound(bool male) {
    return male ? "sounds/mh_male_start_action/mh_start_action_0000"
                : "sounds/mh_start_action/mh_start_action_0000";
}

} // namespace

// Only shows the way, sends nobody. The path is searched with the last argument true, where
// SendPersonTo passes false, so the route found may contain blocked points. When even that search
// finds nothing, no trail appears.
void CLevelOrderDesk::ShowBlockedRoute(CWayPoint* from, CWayPoint* to) {
    if (from == nullptr || to == nullptr)
        return;
    std::vector<CWayPoint*> route;
    if (!wayGraphs_.FindPath(from, to, route, true) || route.empty())
        return;
    std::vector<CRouteTrail::Corner> corners;
    corners.reserve(route.size());
    for (CWayPoint* point : route)
        corners.push_back(
            CRouteTrail::Corner{point->x, point->y, !point->blocked, point->walkAnimation == "ladder"});
    // What stands on the first blocked node (an obstacle or a bear) shakes to show it is in the
    // way; what blocks the route further on is not reached before that one is cleared.
    const auto firstBlocked =
        std::find_if(route.begin(), route.end(), [](const CWayPoint* point) { return point->blocked; });
    if (firstBlocked != route.end() && (*firstBlocked)->building != nullptr)
        (*firstBlocked)->building->SetAnimationFile("data/animations/obstacle.anm");
    // Each call adds a trail of its own; the desk owns it until UpdateRouteTrails finds it
    // finished or the trails are cleared.
    routeTrails_.push_back(std::make_unique<CRouteTrail>(corners));
}

// The orders of clicks on the map say aloud that the way is blocked; the button presses only
// show the trail.
void CLevelOrderDesk::ShowBlockedRouteFromCamp(CWayPoint* to, BlockedRouteStart start) {
    // Played before the start is looked for, so the player hears the refusal even when no trail
    // can be drawn.
    CSoundPlayer::Get().PlayOnce("sounds/way_blocked");
    CBuilding* mainBuilding = structures_.GetMainBuilding();
    CWayPoint* from = FirstUseWayPoint(mainBuilding);
    // Without a standing main building the trail starts at the person who would have gone. If
    // there is no such person either, from stays null and ShowBlockedRoute draws nothing. With
    // kMainBuilding this replacement is skipped.
    if (start != BlockedRouteStart::kMainBuilding && (mainBuilding == nullptr || !mainBuilding->IsBuilt())) {
        from = nullptr;
        CPerson* person = start == BlockedRouteStart::kMainBuildingOrHero
                              ? population_.FindAssignableMainHero()
                              : population_.FindAssignableWorker();
        if (person != nullptr)
            from = wayGraphs_.FindNearestWayPoint(person->GetPosition().x, person->GetPosition().y,
                                                  kFarRadius, nullptr);
    }
    ShowBlockedRoute(from, to);
}

// The building learns of the worker through OrderAction with kActionAddWorker once the walk has
// started. No payAction is set, so this errand charges nothing.
bool CLevelOrderDesk::SendWorkerToAdd(CPerson* worker, CBuilding* building, CWayPoint* goal,
                                      const CVector2& usePoint) {
    PersonErrand errand(worker, building, goal, usePoint);
    errand.startRadius = kNearRadius;
    errand.orderAction = kActionAddWorker;
    errand.sound = WorkerStartSound();
    return SendPersonTo(errand);
}

// Everything that can fail is tested before anything changes, so false means no sound, no payment
// and the hint arrow still in place. The person must not be null, nor the target when an order or
// pay action is set; a null goal is answered with false.
bool CLevelOrderDesk::SendPersonTo(const PersonErrand& errand) {
    CPerson* person = errand.person;
    CWayPoint* start = wayGraphs_.FindNearestWayPoint(person->GetPosition().x, person->GetPosition().y,
                                                      errand.startRadius, nullptr);
    std::vector<CWayPoint*> route;
    if (start == nullptr || errand.goal == nullptr || !wayGraphs_.FindPath(start, errand.goal, route, false))
        return false;
    if (errand.hideHintArrow)
        dialogs_.HideHintArrow();
    if (errand.sound != nullptr && errand.soundBeforeWalk)
        CSoundPlayer::Get().PlayOnce(errand.sound);
    person->WalkAlongPath(route, errand.target, errand.end.x, errand.end.y);
    // Having an action set is what counts, not its value: kActionNone in the optional still makes
    // the call, an empty optional skips it. The same holds for the payment below.
    if (errand.orderAction)
        errand.target->OrderAction(*errand.orderAction);
    if (errand.payAction)
        errand.target->PayForAction(*errand.payAction);
    if (errand.sound != nullptr && !errand.soundBeforeWalk)
        CSoundPlayer::Get().PlayOnce(errand.sound);
    return true;
}

bool CLevelOrderDesk::SendMainHero() {
    // Looks for the hostile at the pointer itself instead of reading hoveredObject_, because the
    // person's kind, place and state are needed below, not just the target.
    CPerson* hostile = population_.FindHostileUnderCursor(gMouseX, gMouseY);
    if (hostile == nullptr)
        return false;
    CInteractionObj* target = hostile->GetPersonTarget();
    // A hostile without a target uses up the click, while one without use way points gives it back
    // for another kind of order.
    if (target == nullptr)
        return true;
    if (target->useWayPoints.empty())
        return false;
    // A second click on a hostile still waiting in the queue withdraws the order and refunds it.
    if (RemoveFromOrderQueue(target, false, false))
        return true;
    // A robber is checked from the way point nearest to where he stands now, a wolf or a bear from
    // the first use way point of its target.
    CWayPoint* check = hostile->IsRobber()
                           ? wayGraphs_.FindNearestWayPoint(hostile->GetPosition().x,
                                                            hostile->GetPosition().y, kFarRadius, nullptr)
                           : FirstUseWayPoint(target);
    // Comes before the tests of the hostile's own state, so a blocked way is shown even for a wolf
    // that is away from home or a bear that would refuse the order.
    if (rules_.OrdersNeedRouteToCamp() && !measures_.FindRouteToCamp(check, nullptr, false, false, true)) {
        ShowBlockedRouteFromCamp(check, BlockedRouteStart::kMainBuilding);
        return true;
    }
    // From here on a refusal still uses up the click: a wolf can be ordered only while at home, a
    // bear only when its target accepts the order at its price, a robber only when nobody is
    // heading for him yet.
    if (hostile->IsWolf() && !hostile->Hostile().IsAtHome())
        return true;
    if (hostile->IsBear() &&
        !target->CanAcceptOrder(/*checkPrice=*/true, /*acceptIdle=*/false, /*showShortage=*/false))
        return true;
    if (hostile->IsRobber() && population_.IsTargetedByPerson(target))
        return true;
    const char* heroSound = HeroStartSound(status_.HasMaleHero());
    CPerson* hero = population_.FindFreeMainHero();
    if (hero == nullptr) {
        // With the hero busy the order is paid now and waits. The test keeps a target that is
        // already being served from being paid for and queued a second time.
        if (!population_.IsTargetedByPerson(target) && !IsQueued(target)) {
            dialogs_.HideHintArrow();
            target->PayForAction(kActionNone);
            orderQueue_.push_back(QueuedOrder{target, kActionNone});
            target->SetPendingAction(kActionNone);
            CSoundPlayer::Get().PlayOnce(heroSound);
        }
        return true;
    }
    CVector2 end = FirstWorkPoint(*target);
    // A wolf is met at the way point nearest its work point, a bear at the first use way point of
    // its target, and a robber where he stands at this moment, which also replaces the end of the
    // walk. The goal may stay null; SendPersonTo then refuses and nothing is paid.
    CWayPoint* goal = nullptr;
    if (hostile->IsWolf()) {
        goal = wayGraphs_.FindNearestWayPoint(end.x, end.y, kNearRadius, nullptr);
    } else if (hostile->IsBear()) {
        goal = FirstUseWayPoint(target);
    } else {
        goal = wayGraphs_.FindNearestWayPoint(hostile->GetPosition().x, hostile->GetPosition().y, kNearRadius,
                                              nullptr);
        end = hostile->GetPosition();
    }
    PersonErrand errand(hero, target, goal, end);
    errand.orderAction = kActionNone;
    errand.payAction = kActionNone;
    errand.sound = heroSound;
    // The result is not needed: the click counts as used either way, and a walk that cannot start
    // costs nothing because payment follows the start.
    SendPersonTo(errand);
    return true;
}

bool CLevelOrderDesk::SendWorker() {
    CResourceProducer* producer = structures_.AsProducer(hoveredObject_);
    if (producer == nullptr)
        return false;
    buttons_.FadeOutActionButtons();
    // Clicking a producer that still waits in the queue cancels its order, refund included.
    if (RemoveFromOrderQueue(producer, false, false))
        return true;
    // Assigned without Select, so the selection times start again on the next
    // UpdateMouseOverSelection.
    selected_ = producer;
    CWayPoint* own = FirstUseWayPoint(producer);
    // Worked out here but acted on only after the next test, so a producer that would refuse the
    // order anyway shows no blocked trail.
    const bool reachable =
        !rules_.OrdersNeedRouteToCamp() || measures_.FindRouteToCamp(own, nullptr, false, false, false);
    if (!producer->CanAcceptOrder(/*checkPrice=*/true, /*acceptIdle=*/false, /*showShortage=*/false) ||
        population_.IsTargetedByPerson(producer) || IsQueued(producer))
        return true;
    if (!reachable) {
        ShowBlockedRouteFromCamp(own, BlockedRouteStart::kMainBuildingOrWorker);
        return true;
    }
    const CVector2 usePoint = FirstWorkPoint(*producer);
    CPerson* worker = measures_.FindNearestFreeWorker(usePoint.x, usePoint.y);
    if (worker == nullptr) {
        // Workers exist but none is free: the order waits in the queue. When no worker is
        // available at all, the producer only shows its feedback and nothing is paid or queued.
        if (population_.IsAnyWorkerAvailable()) {
            dialogs_.HideHintArrow();
            // Played before the payment, as soundBeforeWalk does for the direct sending below. The
            // sound draws from the recorded random numbers, so moving it could change what a
            // recording gives.
            CSoundPlayer::Get().PlayOnce(WorkerStartSound());
            // The price is paid when the order is taken, not when a worker arrives: one order,
            // one payment, whatever the clicks that follow.
            producer->PayForAction(kActionNone);
            orderQueue_.push_back(QueuedOrder{producer, kActionNone});
            producer->SetPendingAction(kActionNone);
        } else {
            producer->ShowOrderFeedback();
            CSoundPlayer::Get().PlayOnce("sounds/not_enough_res");
        }
        return true;
    }
    PersonErrand errand(worker, producer, own, usePoint);
    errand.payAction = kActionNone;
    errand.sound = WorkerStartSound();
    errand.soundBeforeWalk = true;
    SendPersonTo(errand);
    return true;
}

bool CLevelOrderDesk::OrderBuildingAction() {
    CBuilding* building = structures_.AsBuilding(hoveredObject_);
    if (building == nullptr)
        return false;
    // Asked first, because a building that concentrates resources takes the click without sending
    // a person.
    if (OrderResourceConcentration(building))
        return true;
    // A click takes back only a plain order. An entry with another action, such as
    // kActionBuyFood1, stays queued and the click is used up without effect.
    if (IsQueued(building)) {
        if (GetQueuedAction(building) == kActionNone)
            RemoveFromOrderQueue(building, false, false);
        return true;
    }
    // The click selects it afresh: buttons hidden after one of them was used come back with it.
    building->SetButtonsSuppressed(false);
    if (selected_ == building)
        building->Attention().HideTutorialArrow();
    buttons_.HideActionButtons(false);
    selected_ = nullptr;
    const CBuildingSettings& settings = building->GetSettings();
    // By now the old selection and its buttons are gone, so clicking a finished building that
    // cannot be selected still deselects, and the click is passed on.
    if (building->IsBuilt() && !settings.canBeSelectedWhenBuilded)
        return false;
    CVector2 usePoint;
    // The last argument is the number of persons already sent there, none for a fresh click;
    // DispatchOrderQueue passes the real count.
    CWayPoint* wayPoint = measures_.ChooseOrderWayPoint(building, &usePoint, 0);
    buttons_.SelectBuilding(building, wayPoint != nullptr);
    // A click dialog opens only for a building that can be reached, and once it opens, no order is
    // given by this click.
    if (wayPoint != nullptr && building->Attention().HasDialog() && building->OpenClickDialog()) {
        buttons_.OnClickDialogOpened(dialogs_.GetOpenDialog());
        return true;
    }
    // The click does not end here: the building stays selected, and the test below stops the order
    // because the way point is missing.
    if (wayPoint == nullptr) {
        ShowBlockedRouteFromCamp(measures_.FindWayPointNearestCamp(building, true),
                                 building->servedByMainHero ? BlockedRouteStart::kMainBuildingOrHero
                                                            : BlockedRouteStart::kMainBuildingOrWorker);
        building->Panels().ClearMissingResources();
    }
    // Each of these leaves the building selected but orders nothing. The order matters:
    // CanAcceptOrder may show the shortage, so it is asked only after the cheaper reasons to
    // refuse, and before the missing way point is considered.
    if (building->IsLongConstruction() || (building->IsBuilt() && !settings.interactipable) ||
        population_.IsTargetedByPerson(building) || IsQueued(building) ||
        !building->CanAcceptOrder(/*checkPrice=*/true, /*acceptIdle=*/false, /*showShortage=*/true) ||
        (building->IsBuilt() && settings.workerPlacedInside) || wayPoint == nullptr)
        return true;
    CPerson* person = building->servedByMainHero ? population_.FindFreeMainHero()
                                                 : measures_.FindNearestFreeWorker(usePoint.x, usePoint.y);
    const char* sound =
        building->servedByMainHero ? HeroStartSound(status_.HasMaleHero()) : WorkerStartSound();
    // A building that needs several workers is queued even when one is free, because a click sends
    // a single person while the dispatcher can send one after another to the same entry.
    if (building->GetWorkersForState() > 1 || person == nullptr) {
        dialogs_.HideHintArrow();
        orderQueue_.push_back(QueuedOrder{building, kActionNone});
        building->PayForAction(kActionNone);
        building->SetPendingAction(kActionNone);
        CSoundPlayer::Get().PlayOnce(sound);
        return true;
    }
    // The worker was chosen by his distance to the first use point, but another one may suit him
    // better. The call also replaces usePoint, so goal and end of the walk belong together.
    if (building->GetWorkersForState() == 1 && building->useWayPoints.size() > 1) {
        wayPoint = measures_.ChooseWayPointForPerson(building, person, &usePoint, false);
        if (wayPoint == nullptr)
            return true;
    }
    PersonErrand errand(person, building, wayPoint, usePoint);
    errand.payAction = kActionNone;
    errand.sound = sound;
    SendPersonTo(errand);
    return true;
}

// False only for a building that is not built or has no resourceConcentrateName. In the other
// cases the click ends here, whether or not the exchange starts.
bool CLevelOrderDesk::OrderResourceConcentration(CBuilding* building) {
    if (building == nullptr || building->GetSettings().resourceConcentrateName.empty() ||
        !building->IsBuilt())
        return false;
    // Hides the buttons of another selection only; a building clicked again keeps its own showing.
    if (selected_ != building) {
        buttons_.HideActionButtons(false);
        selected_ = nullptr;
    }
    CVector2 usePoint;
    CWayPoint* wayPoint = measures_.ChooseOrderWayPoint(building, &usePoint, 0);
    buttons_.SelectBuilding(building, wayPoint != nullptr);
    if (!building->CanConcentrateResource())
        return true;
    if (wayPoint == nullptr) {
        // The trail from the camp comes with the blocked-way sound; without one it plays alone.
        CBuilding* mainBuilding = structures_.GetMainBuilding();
        if (mainBuilding != nullptr && !mainBuilding->useWayPoints.empty())
            ShowBlockedRouteFromCamp(measures_.FindWayPointNearestCamp(building, true),
                                     BlockedRouteStart::kMainBuilding);
        else
            CSoundPlayer::Get().PlayOnce("sounds/way_blocked");
        building->Panels().ClearMissingResources();
        return true;
    }
    // What the building reports as its produced resources serves here as the price: it is tested
    // against the stock, taken from it and flown to the building.
    const ResourceAmount price = building->GetProducedResources();
    if (!stock_.HasResources(price, 0)) {
        building->Panels().ShowMissingResources(price, 0, true);
        return true;
    }
    stock_.PayResources(price, building->position.x, building->position.y, false);
    // The launch returns what the building has to wait for, so the icons must start before the
    // waiting does.
    building->StartWaitingForObjects(
        hud_.LaunchPaidResourceIcons(price, building->position.x, building->position.y));
    return true;
}

// Entries nobody can serve now stay where they are and the queue pauses; an entry whose person
// cannot start walking is left for the next pass instead of being examined again and again.
void CLevelOrderDesk::DispatchOrderQueue() {
    // With the goals done, entries stay in the queue and the pause stops counting.
    if (progress_.AreAllGoalsDone())
        return;
    // The update that uses up the pause still serves nobody. With a step of 0.125 a pause of 0.25
    // takes two updates, and the queue is looked at on the third.
    if (orderTimer_ > 0.0f) {
        orderTimer_ -= gUpdateStep;
        return;
    }
    float stagger = 0.0f;
    size_t index = 0;
    // Each turn either skips an entry by raising the index, erases it and keeps the index, or
    // repeats the same entry for its next worker. The pass ends early once nobody is free.
    while (index < orderQueue_.size() && population_.IsAnyWorkerOrHeroFree()) {
        // A copy, because the action is still read after the entry has been erased.
        const QueuedOrder order = orderQueue_[index];
        CInteractionObj* object = order.object;
        // Counts the persons already on their way, including those sent in earlier passes, so an
        // entry served only in part continues where it stopped.
        const int sent = population_.CountPersonsTargeting(object, true);
        CVector2 usePoint;
        CWayPoint* wayPoint = measures_.ChooseOrderWayPoint(object, &usePoint, sent);
        CPerson* person = nullptr;
        if (wayPoint != nullptr)
            person = object->servedByMainHero ? population_.FindFreeMainHero()
                                              : measures_.FindNearestFreeWorker(usePoint.x, usePoint.y);
        // Later entries still get their chance in this pass, as they may need the hero instead of
        // a worker or lie where a way is open. The pause delays only the next pass.
        if (person == nullptr) {
            orderTimer_ = kQueuePause;
            ++index;
            continue;
        }
        // Here a null answer keeps the way point already chosen, while OrderBuildingAction gives
        // up the order.
        if (object->GetWorkersForState() == 1 && object->useWayPoints.size() > 1)
            if (CWayPoint* better = measures_.ChooseWayPointForPerson(object, person, &usePoint, false))
                wayPoint = better;
        // A person leaving a building waits its turn behind the one sent before it.
        const bool inside = person->Orders().GetState() == CPersonState::kInside;
        // Whether the person was inside is read before this errand is sent, since the state may
        // change as soon as the walk starts.
        PersonErrand errand(person, object, wayPoint, usePoint);
        // No payAction is set: the clicks that queue an order pay for it at that moment. The hint
        // arrow stays, since this sending does not answer a click.
        errand.orderAction = order.action;
        errand.hideHintArrow = false;
        const bool started = SendPersonTo(errand);
        if (started && inside) {
            // It stands where it waits, in sight, and is busy until its turn.
            person->Orders().SetStartDelay(stagger);
        }
        // Serves the same entry again while it needs more workers. For three, sent is 0, 1 and 2:
        // the first two turns raise the stagger to 0.4 and then 0.8, and the third falls through
        // to the erase. The count must really have grown, or this would repeat the entry without
        // end.
        if (started && sent + 1 < object->GetWorkersForState() &&
            population_.CountPersonsTargeting(object, true) > sent) {
            stagger += kStagger;
            continue;
        }
        if (sent + 1 < object->GetWorkersForState()) {
            // The same person would fail again: try this entry on a later pass.
            orderTimer_ = kQueuePause;
            ++index;
            continue;
        }
        // The index stays, as the next entry moves into this place, and the stagger starts afresh
        // for it.
        orderQueue_.erase(orderQueue_.begin() + static_cast<std::ptrdiff_t>(index));
        stagger = 0.0f;
        // This range test relies on the buy actions being numbered without a gap for other actions
        // between these two constants; an action inserted there would refresh the buttons as well.
        if (selected_ != nullptr && order.action >= kActionBuyFood1 && order.action <= kActionBuyCoal3)
            buttons_.UpdateWorkerButtons(/*later=*/false);
    }
}
