// The order desk's hover and selection, its queue and its trails; the clicks' orders are in
// CLevelOrderDeskOrders.cpp.
#include "game/level/orders/CLevelOrderDesk.h"

#include <algorithm>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/orders/COrderDeskWorld.h"
#include "game/level/population/CLevelPopulation.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/routes/CLevelRouting.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CRouteTrail.h"

namespace {

constexpr float kSelectAfterHover = 0.3f;
constexpr float kDropAfterAway = 0.8f;
constexpr float kSelectionSoundAfter = 0.4f;

// Removes the finished elements of an owned list in place, keeping the order of the rest.
// step is asked once per element and says whether it has finished.
template <typename T, typename Step> void UpdateOwnedList(std::vector<std::unique_ptr<T>>& list, Step step) {
    for (size_t i = 0; i < list.size();) {
        if (step(*list[i]))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

} // namespace

CLevelOrderDesk::CLevelOrderDesk(COrderDeskWorld& world, CLevelPopulation& population, CLevelRouting& routing)
    : world_(world), population_(population), routing_(routing) {}

CLevelOrderDesk::~CLevelOrderDesk() = default;

// --- Hover and selection.

void CLevelOrderDesk::PickHoveredObject() {
    hoveredObject_ = nullptr;
    if (world_.IsPickingLocked())
        return;
    hoveredObject_ = FindObjectUnderPointer();
    // An open tutorial page decides which objects may be pointed at.
    if (hoveredObject_ != nullptr && !world_.IsObjectAllowedByDialog(hoveredObject_))
        hoveredObject_ = nullptr;
}

// A hostile first, then a building, then a producer; over an action button, the selection
// (when the pointer selects) or nothing.
CInteractionObj* CLevelOrderDesk::FindObjectUnderPointer() {
    if (world_.IsPointerOnActionButton(gSelectBuildingByMouseOver))
        return gSelectBuildingByMouseOver ? selected_ : nullptr;
    for (CPerson* person : population_.GetPersons()) {
        if ((person->IsWolf() || person->IsBear() || person->IsRobber()) &&
            person->HitTest(gMouseX, gMouseY)) {
            return person->GetPersonTarget();
        }
    }
    for (CBuilding* building : world_.GetBuildings()) {
        if (building->IsExhausted() && !building->GetTypeKind().selectableWhenExhausted)
            continue;
        if (building->HitTest(gMouseX, gMouseY, building == selected_)) {
            return building;
        }
    }
    for (CResourceProducer* producer : world_.GetResourceProducers()) {
        if (!producer->IsEmpty() && producer->HitTest(gMouseX, gMouseY)) {
            return producer;
        }
    }
    return nullptr;
}

void CLevelOrderDesk::UpdateMouseOverSelection() {
    if (hoveredObject_ != previousHovered_)
        hoverTime_ = 0.0f;
    previousHovered_ = hoveredObject_;
    if (hoveredObject_ != nullptr)
        hoverTime_ += gUpdateStep;
    if (selected_ != timedSelection_) {
        selectionTime_ = 0.0f;
        awayTime_ = 0.0f;
        timedSelection_ = selected_;
    }
    if (selected_ != nullptr) {
        const float before = selectionTime_;
        selectionTime_ += gUpdateStep;
        // Selected by a click, a building speaks at once; by the pointer, only when it stays.
        if (gSelectBuildingByMouseOver && before <= kSelectionSoundAfter &&
            selectionTime_ > kSelectionSoundAfter && world_.ToBuilding(selected_) != nullptr)
            selected_->PlaySelectionSound();
    }
    if (!gSelectBuildingByMouseOver || !world_.IsStarted())
        return;
    if (selected_ != nullptr)
        awayTime_ = hoveredObject_ == selected_ ? 0.0f : awayTime_ + gUpdateStep;
    if (selected_ != nullptr && hoveredObject_ == nullptr) {
        if (awayTime_ >= kDropAfterAway - gUpdateStep * 0.5f && CanDropSelection()) {
            selected_ = nullptr;
            world_.HideButtons(false);
        }
        return;
    }
    // Times are sums of steps: half a step of tolerance keeps whole counts of updates exact.
    if (hoveredObject_ == nullptr || hoveredObject_ == selected_ ||
        hoverTime_ <= kSelectAfterHover + gUpdateStep * 0.5f)
        return;
    CBuilding* building = world_.ToBuilding(hoveredObject_);
    if (building == nullptr) {
        selected_ = nullptr;
        world_.HideButtons(false);
        return;
    }
    world_.SelectBuildingWithButtons(building, false);
    // A tutorial page that points at what to select learns of the newly selected building.
    world_.OnSelectedByPointer(building);
}

bool CLevelOrderDesk::CanDropSelection() {
    return selected_ == nullptr || !world_.DialogKeepsSelection(selected_);
}

void CLevelOrderDesk::Select(CInteractionObj* object) {
    if (selected_ != object) {
        selectionTime_ = 0.0f;
        awayTime_ = 0.0f;
        timedSelection_ = object;
    }
    selected_ = object;
    buttonsUsedOn_ = nullptr;
}

void CLevelOrderDesk::ClearSelection(const CInteractionObj* object) {
    if (object != nullptr) {
        if (selected_ == object)
            selected_ = nullptr;
        return;
    }
    selected_ = nullptr;
    world_.HideButtons(false);
}

void CLevelOrderDesk::DropSelectionOnce() {
    if (selectionDroppedOnce_)
        return;
    ClearSelection(nullptr);
    selectionDroppedOnce_ = true;
}

CBuilding* CLevelOrderDesk::GetHoveredBuilding() {
    return world_.ToBuilding(hoveredObject_);
}

CResourceProducer* CLevelOrderDesk::GetHoveredProducer() {
    return world_.ToProducer(hoveredObject_);
}

// --- The order queue.

void CLevelOrderDesk::QueueOrderFirst(CInteractionObj* object, int action) {
    orderQueue_.insert(orderQueue_.begin(), QueuedOrder{object, action});
}

bool CLevelOrderDesk::IsQueued(const CInteractionObj* object) const {
    return std::any_of(orderQueue_.begin(), orderQueue_.end(),
                       [&](const QueuedOrder& order) { return order.object == object; });
}

int CLevelOrderDesk::GetQueuedAction(const CInteractionObj* object) const {
    for (const QueuedOrder& order : orderQueue_)
        if (order.object == object)
            return order.action;
    return kActionNone;
}

bool CLevelOrderDesk::RemoveFromOrderQueue(CInteractionObj* object, bool keep, bool) {
    auto found = std::find_if(orderQueue_.begin(), orderQueue_.end(),
                              [&](const QueuedOrder& order) { return order.object == object; });
    if (found == orderQueue_.end())
        return false;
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

// --- What the role asks of the action buttons and the effects.

void CLevelOrderDesk::UpdateWorkerButtons(bool later) {
    world_.UpdateWorkerButtons(later);
}

bool CLevelOrderDesk::IsMouseOverActionButton() {
    return world_.IsMouseOverActionButton();
}

int CLevelOrderDesk::GetActionButtonWidth(int action) {
    return world_.GetActionButtonWidth(action);
}

int CLevelOrderDesk::GetActionButtonHeight(int action) {
    return world_.GetActionButtonHeight(action);
}

bool CLevelOrderDesk::IsFlyingIconActive(uint64_t flight) {
    return world_.IsFlyingIconActive(flight);
}
