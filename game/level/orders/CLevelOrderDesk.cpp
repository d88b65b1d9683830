// The order desk's hover and selection, its queue and its trails; the clicks' orders are in
// CLevelOrderDeskOrders.cpp.
#include "game/level/orders/CLevelOrderDesk.h"

#include <algorithm>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/actions/CLevelActionButtons.h"
#include "game/level/dialogs/CScriptDialogs.h"
#include "game/level/population/CLevelPopulation.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/routes/CLevelWayGraphs.h"
#include "game/level/stage/CLevelStage.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/route/CRouteTrail.h"

namespace {

// Picks the object under the pointer, ages the hover and the selection from one update to the
// next, and keeps the list of waiting orders. PickHoveredObject writes hoveredObject_, and
// UpdateMouseOverSelection then compares it with the previous one, so the pick has to come first
// for the times to belong to the current object. The selection is changed both here and by the
// click orders, which write selected_ directly; timedSelection_ reveals such a change on the next
// update. Taking an entry out of the queue normally refunds its action and stops the persons
// heading for its object.
constexpr float kSelectAfterHover = 0.3f;
// Counted from the moment the pointer is off the selection, even while it rests on something else.
constexpr float kDropAfterAway = 0.8f;
constexpr float kSelectionSoundAfter = 0.4f;

// Removes the finished elements of an owned list in place, keeping the order of the rest.
// step is asked once per element and says whether it has finished.
template <typename T, typename Step> void UpdateOwnedList(std::vector<std::unique_ptr<T>>& list, Step step) {
    // The index moves on only past an element that stays, because erasing shifts the next one into
    // its place. With A, B, C and B finished, B goes at index 1 and C is asked next at that same
    // index.
    for (size_t i = 0; i < list.size();) {
        if (step(*list[i]))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

} // namespace

CLevelOrderDesk::CLevelOrderDesk(const Parts& parts)
    : stage_(parts.stage), population_(parts.population), wayGraphs_(parts.wayGraphs),
      measures_(parts.measures), buttons_(parts.buttons), structures_(parts.structures),
      status_(parts.status), progress_(parts.progress), rules_(parts.rules), stock_(parts.stock),
      hud_(parts.hud), dialogs_(parts.dialogs) {}

// Defined here, where CRouteTrail is a complete type: the header only declares it, and destroying
// the owned trails needs the full class.
CLevelOrderDesk::~CLevelOrderDesk() = default;

// --- Hover and selection.

void CLevelOrderDesk::PickHoveredObject() {
    // Cleared before the lock is tested, so locked picking leaves nothing hovered instead of the
    // object of the last update.
    hoveredObject_ = nullptr;
    if (stage_.IsPickingLocked())
        return;
    hoveredObject_ = FindObjectUnderPointer();
    // An open tutorial page decides which objects may be pointed at.
    CGameDialog* dialog = dialogs_.GetOpenDialog();
    // The dialog judges only the object already picked; a refused one is not replaced by another
    // lying beneath it.
    if (hoveredObject_ != nullptr && dialog != nullptr && !dialog->IsObjectAllowed(hoveredObject_))
        hoveredObject_ = nullptr;
}

// A hostile first, then a building, then a producer; over an action button, the selection
// (when the pointer selects) or nothing.
CInteractionObj* CLevelOrderDesk::FindObjectUnderPointer() {
    // Returning the selection counts the pointer on its buttons as resting on the selected object,
    // which keeps the away time at zero. In click mode the null keeps a press on a button from
    // also ordering the object behind it.
    if (buttons_.IsPointerOnActionButton(gSelectBuildingByMouseOver))
        return gSelectBuildingByMouseOver ? selected_ : nullptr;
    for (CPerson* person : population_.GetPersons()) {
        if ((person->IsWolf() || person->IsBear() || person->IsRobber()) &&
            person->HitTest(gMouseX, gMouseY)) {
            // The person's target object is hovered, not the person: orders, selection and the
            // queue all work with interaction objects.
            return person->GetPersonTarget();
        }
    }
    for (CBuilding* building : structures_.GetBuildings()) {
        if (building->IsExhausted() && !building->GetTypeKind().selectableWhenExhausted)
            continue;
        if (building->HitTest(gMouseX, gMouseY, building == selected_)) {
            return building;
        }
    }
    for (CResourceProducer* producer : structures_.GetProducers()) {
        if (!producer->IsEmpty() && producer->HitTest(gMouseX, gMouseY)) {
            return producer;
        }
    }
    return nullptr;
}

void CLevelOrderDesk::UpdateMouseOverSelection() {
    // The time restarts on each change and the current step is added at once. With a step of 0.125
    // it reads 0.125, 0.25, 0.375, so a building is selected on the third update, the first above
    // 0.3.
    if (hoveredObject_ != previousHovered_)
        hoverTime_ = 0.0f;
    previousHovered_ = hoveredObject_;
    if (hoveredObject_ != nullptr)
        hoverTime_ += gUpdateStep;
    // Catches selections assigned without Select, which does this bookkeeping itself; otherwise a
    // new selection would inherit the old one's age.
    if (selected_ != timedSelection_) {
        selectionTime_ = 0.0f;
        awayTime_ = 0.0f;
        timedSelection_ = selected_;
    }
    if (selected_ != nullptr) {
        // Comparing the time before and after the step finds the one update that crosses the
        // limit, so the sound plays once per selection. With a step of 0.25 that is the update
        // from 0.25 to 0.5.
        const float before = selectionTime_;
        selectionTime_ += gUpdateStep;
        // Selected by a click, a building speaks at once; by the pointer, only when it stays.
        if (gSelectBuildingByMouseOver && before <= kSelectionSoundAfter &&
            selectionTime_ > kSelectionSoundAfter && structures_.AsBuilding(selected_) != nullptr)
            selected_->PlaySelectionSound();
    }
    if (!gSelectBuildingByMouseOver || !status_.IsStarted())
        return;
    if (selected_ != nullptr)
        awayTime_ = hoveredObject_ == selected_ ? 0.0f : awayTime_ + gUpdateStep;
    if (selected_ != nullptr && hoveredObject_ == nullptr) {
        // While the dialog holds the selection the away time keeps growing, so the drop follows on
        // the first update that permits it.
        if (awayTime_ >= kDropAfterAway && CanDropSelection()) {
            selected_ = nullptr;
            buttons_.HideActionButtons(false);
        }
        return;
    }
    if (hoveredObject_ == nullptr || hoveredObject_ == selected_ || hoverTime_ <= kSelectAfterHover)
        return;
    CBuilding* building = structures_.AsBuilding(hoveredObject_);
    // Only buildings are selected by resting the pointer. A producer or a hostile rested on long
    // enough ends the selection without waiting for the away time.
    if (building == nullptr) {
        selected_ = nullptr;
        buttons_.HideActionButtons(false);
        return;
    }
    // The call needs somewhere to put the use point, but only whether a way point was found
    // matters here.
    CVector2 usePoint;
    buttons_.SelectBuilding(building, measures_.ChooseOrderWayPoint(building, &usePoint, 0) != nullptr);
    // A tutorial page that points at what to select learns of the newly selected building.
    if (CGameDialog* dialog = dialogs_.GetOpenDialog())
        dialog->HandleMapInput(building, false);
}

bool CLevelOrderDesk::CanDropSelection() {
    if (selected_ == nullptr)
        return true;
    // The open dialog's page points at the selection or is modal: the selection stays.
    const CGameDialog* dialog = dialogs_.GetOpenDialog();
    const CGameDialogPage* page = dialog != nullptr ? dialog->GetCurrentPage() : nullptr;
    return page == nullptr || (page->target != selected_ && !page->modal);
}

// Selecting the same object again leaves its times running. Setting timedSelection_ here keeps the
// next update from resetting them a second time.
void CLevelOrderDesk::Select(CInteractionObj* object) {
    if (selected_ != object) {
        selectionTime_ = 0.0f;
        awayTime_ = 0.0f;
        timedSelection_ = object;
    }
    selected_ = object;
}

// With an object, only a selection of that very object is cleared and the buttons are left alone;
// null clears whatever is selected and hides the buttons too.
void CLevelOrderDesk::ClearSelection(const CInteractionObj* object) {
    if (object != nullptr) {
        if (selected_ == object)
            selected_ = nullptr;
        return;
    }
    selected_ = nullptr;
    buttons_.HideActionButtons(false);
}

void CLevelOrderDesk::DropSelectionOnce() {
    if (selectionDroppedOnce_)
        return;
    ClearSelection(nullptr);
    selectionDroppedOnce_ = true;
}

CBuilding* CLevelOrderDesk::GetHoveredBuilding() {
    return structures_.AsBuilding(hoveredObject_);
}

CResourceProducer* CLevelOrderDesk::GetHoveredProducer() {
    return structures_.AsProducer(hoveredObject_);
}

// --- The order queue.

void CLevelOrderDesk::QueueOrderFirst(CInteractionObj* object, int action) {
    orderQueue_.insert(orderQueue_.begin(), QueuedOrder{object, action});
}

void CLevelOrderDesk::WithdrawOrdersTo(CBuilding* building) {
    if (!RemoveFromOrderQueue(building, false, false))
        population_.StopPersonsHeadingTo(building, nullptr);
}

bool CLevelOrderDesk::IsQueued(const CInteractionObj* object) const {
    return std::any_of(orderQueue_.begin(), orderQueue_.end(),
                       [&](const QueuedOrder& order) { return order.object == object; });
}

// kActionNone is returned both for an object that is not queued and for a queued plain order; ask
// IsQueued to tell them apart.
int CLevelOrderDesk::GetQueuedAction(const CInteractionObj* object) const {
    for (const QueuedOrder& order : orderQueue_)
        if (order.object == object)
            return order.action;
    return kActionNone;
}

// Takes out the first entry for the object. With keep set, the entry goes but the payment and the
// persons under way stay as they are.
bool CLevelOrderDesk::RemoveFromOrderQueue(CInteractionObj* object, bool keep, bool) {
    auto found = std::find_if(orderQueue_.begin(), orderQueue_.end(),
                              [&](const QueuedOrder& order) { return order.object == object; });
    if (found == orderQueue_.end())
        return false;
    // Read before the erase, which invalidates the iterator. The entry is gone before the refund,
    // so a refund that looks into the queue no longer finds it.
    const int action = found->action;
    orderQueue_.erase(found);
    if (!keep && object != nullptr) {
        object->RefundAction(action);
        population_.StopPersonsHeadingTo(object, nullptr);
    }
    return true;
}

void CLevelOrderDesk::ClearOrderQueue() {
    // Refunds may reach back into the queue: work on a copy and empty the queue afterwards.
    const std::vector<QueuedOrder> queue = orderQueue_;
    // Whatever a refund adds to the queue during this loop is dropped by the final clear without a
    // refund of its own.
    for (const QueuedOrder& order : queue) {
        if (order.object == nullptr)
            continue;
        order.object->RefundAction(order.action);
        population_.StopPersonsHeadingTo(order.object, nullptr);
    }
    orderQueue_.clear();
}

bool CLevelOrderDesk::IsObjectFreeForOrder(const CInteractionObj* object) {
    return !population_.IsTargetedByPerson(object) && !IsQueued(object);
}

void CLevelOrderDesk::DrawOrderIndicator(Ruba::Graphics& graphics, CInteractionObj* object) {
    if (object == nullptr)
        return;
    // A hero may be walking to the person linked to the object instead of the object itself, and
    // that counts as an order too.
    const bool heroHeading =
        object->linkedPerson != nullptr && population_.IsHeroWalkingTo(object->linkedPerson);
    if (population_.IsPersonWalkingTo(object) || IsQueued(object) || heroHeading)
        object->DrawQueueIcon(graphics);
}

void CLevelOrderDesk::EmptyActionHook(CInteractionObj*) {}

// --- Trails.

void CLevelOrderDesk::UpdateRouteTrails() {
    UpdateOwnedList(routeTrails_, [](CRouteTrail& trail) { return trail.Update(); });
}

void CLevelOrderDesk::ClearRouteTrails() {
    routeTrails_.clear();
}

// --- What the role asks of the effects.

bool CLevelOrderDesk::IsFlyingIconActive(uint64_t flight) {
    return stage_.GetEffects().IsFlyingIconActive(flight);
}
