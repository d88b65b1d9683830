// Queries over the level's lists and the loops that update them. Every scan runs over its list
// in list order and, where it returns one element, returns the first that matches.
#include <cmath>

#include "game/foundation/globals/GameGlobals.h"
#include "game/level/board/CGameBoard.h"
#include "game/world/animals/CAnimal.h"
#include "game/world/animals/CButterfly.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/effects/CFlyingIcon.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CRouteTrail.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {

namespace {

bool IsHostile(const CPerson& person) {
    return person.IsWolf() || person.IsBear() || person.IsRobber();
}

bool IsFree(const CPerson& person) {
    return !person.IsBusy(false);
}

} // namespace

// --- Way points.

CWayPoint* CGameBoard::FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) {
    return wayGraphs_.FindNearestWayPoint(x, y, radius, distanceSquared);
}

CWayPoint* CGameBoard::FindNearestAnimalWayPoint(float x, float y, float radius) {
    return wayGraphs_.FindNearestAnimalWayPoint(x, y, radius);
}

CWayPoint* CGameBoard::FindWayPointById(int id) {
    return wayGraphs_.FindWayPointById(id);
}

bool CGameBoard::FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                          bool allowBlocked) {
    return wayGraphs_.FindPath(start, goal, route, allowBlocked);
}

// --- Hostiles.

CPerson* CGameBoard::FindHostileWithin(bool wolves, float x, float y, float radiusSquared,
                                       const CPerson* excluded, bool skipWorking) {
    if (goals_.AreAllGoalsDone())
        return nullptr;
    for (const auto& person : persons_) {
        if ((wolves ? !person->IsWolf() : !person->IsRobber()) || person.get() == excluded)
            continue;
        if (skipWorking && person->IsAtWork())
            continue;
        const float dx = person->position.x - x;
        const float dy = person->position.y - y;
        if (dx * dx + dy * dy < radiusSquared)
            return person.get();
    }
    return nullptr;
}

CPerson* CGameBoard::FindNearestWolf(float x, float y, float radiusSquared, const CPerson* excluded,
                                     bool skipInactive) {
    return FindHostileWithin(true, x, y, radiusSquared, excluded, skipInactive);
}

CPerson* CGameBoard::FindNearestRobber(float x, float y, float radiusSquared, const CPerson* excluded,
                                       bool skipInactive) {
    return FindHostileWithin(false, x, y, radiusSquared, excluded, skipInactive);
}

CPerson* CGameBoard::FindActiveRobber(bool screenTest) {
    for (const auto& person : persons_)
        if (person->IsRobberOnScreen(screenTest))
            return person.get();
    return nullptr;
}

CPerson* CGameBoard::FindHostileUnderCursor(int x, int y) {
    for (const auto& person : persons_)
        if (IsHostile(*person) && IsFree(*person) && person->HitTest(x, y))
            return person.get();
    return nullptr;
}

// --- Heroes and workers.

CPerson* CGameBoard::FindFreeMainHero() {
    for (const auto& person : persons_)
        if (person->IsMainHero() && IsFree(*person))
            return person.get();
    return nullptr;
}

CPerson* CGameBoard::FindAssignableMainHero() {
    for (const auto& person : persons_)
        if (person->IsMainHero() && person->CanBeReassigned())
            return person.get();
    return nullptr;
}

CPerson* CGameBoard::FindAssignableWorker() {
    for (const auto& person : persons_)
        if (person->IsWorker() && !person->uncounted && person->CanBeReassigned())
            return person.get();
    return nullptr;
}

CPerson* CGameBoard::FindFreeSheriff() {
    for (const auto& person : persons_)
        if (person->IsSheriff() && IsFree(*person))
            return person.get();
    return nullptr;
}

bool CGameBoard::IsAnyWorkerOrHeroFree() {
    for (const auto& person : persons_)
        if ((person->IsWorker() || person->IsMainHero()) && IsFree(*person))
            return true;
    return false;
}

bool CGameBoard::IsAnyWorkerAvailable() {
    for (const auto& person : persons_)
        if (person->IsWorker() && (IsFree(*person) || person->CanBeReassigned()))
            return true;
    return false;
}

bool CGameBoard::AreAllPersonsIdle() {
    for (const auto& person : persons_) {
        if (IsHostile(*person) || person->IsSheriff() || person->cutOff || person->removed)
            continue;
        if (!IsFree(*person))
            return false;
    }
    return true;
}

int CGameBoard::CountWorkers() {
    int count = 0;
    for (const auto& person : persons_)
        if (person->IsWorker() && !person->uncounted)
            ++count;
    return count;
}

int CGameBoard::CountIdleWorkers() {
    int count = 0;
    for (const auto& person : persons_)
        if (person->IsWorker() && !person->uncounted && IsFree(*person))
            ++count;
    return count;
}

int CGameBoard::CountFreeWorkers() {
    int count = 0;
    for (const auto& person : persons_)
        if (person->IsWorker() && (IsFree(*person) || person->CanBeReassigned()))
            ++count;
    return count;
}

// --- Persons and their targets.

int CGameBoard::CountPersonsTargeting(const CInteractionObj* object, bool skipRobbers) {
    int count = 0;
    for (const auto& person : persons_)
        if (person->GetTarget() == object && !(skipRobbers && person->IsRobber()))
            ++count;
    return count;
}

int CGameBoard::CountPersonsWorkingAt(const CInteractionObj* object) {
    int count = 0;
    for (const auto& person : persons_)
        if (!person->IsRobber() && person->GetTarget() == object && person->IsAtWork())
            ++count;
    return count;
}

CPerson* CGameBoard::FindPersonWorkingAt(const CInteractionObj* object) {
    for (const auto& person : persons_)
        if (!person->IsRobber() && person->GetTarget() == object && person->IsAtWork() && person->firstWorker)
            return person.get();
    return nullptr;
}

void CGameBoard::CollectPersonsWorkingAt(std::vector<CPerson*>& out, const CInteractionObj* object) {
    for (const auto& person : persons_)
        if (!person->IsRobber() && person->GetTarget() == object && person->IsAtWork())
            out.push_back(person.get());
}

bool CGameBoard::IsTargetedByPerson(const CInteractionObj* object) {
    for (const auto& person : persons_)
        if (!IsHostile(*person) && person->GetTarget() == object)
            return true;
    return false;
}

bool CGameBoard::IsPersonWalkingTo(const CInteractionObj* object) {
    for (const auto& person : persons_)
        if (!IsHostile(*person) && person->GetTarget() == object && person->IsWalkingToTarget())
            return true;
    return false;
}

bool CGameBoard::IsHeroWalkingTo(const CPerson* person) {
    if (person == nullptr)
        return false;
    for (const auto& hero : persons_) {
        if (!hero->IsMainHero())
            continue;
        // Only the first main hero counts.
        return hero->GetTarget() != nullptr && hero->GetTarget() == person->GetPersonTarget() &&
               hero->IsWalkingToTarget();
    }
    return false;
}

bool CGameBoard::IsUsePointTaken(float x, float y, CInteractionObj* object) {
    for (const auto& person : persons_)
        if (person->GetTarget() == object && person->IsAtPoint(x, y))
            return true;
    return false;
}

void CGameBoard::StopPersonsHeadingTo(CInteractionObj* object, CPerson* spared) {
    for (const auto& person : persons_)
        if (person.get() != spared)
            person->ReleaseTarget(object);
}

void CGameBoard::RecallPersonsFrom(CBuilding* building) {
    HideHintArrow();
    for (const auto& person : persons_)
        if (person->GetTarget() == building)
            person->Stop();
}

void CGameBoard::DismissHostiles() {
    for (const auto& person : persons_)
        if (person->IsWolf() || person->IsRobber())
            person->DismissHostile();
}

bool CGameBoard::ScareAnimalsNearCursor() {
    for (const auto& animal : animals_)
        if (animal->FleeFromCursor())
            return true;
    return false;
}

void CGameBoard::LayoutTaskPanel() {
    goals_.LayOutPanel();
}

bool CGameBoard::IsInNoPersonZone(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 2.0e9f || std::fabs(y) > 2.0e9f)
        return false;
    const long long px = static_cast<long long>(x);
    const long long py = static_cast<long long>(y);
    for (const IntRect& zone : noPersonZones_)
        if (zone.x <= px && px < static_cast<long long>(zone.x) + zone.width && zone.y <= py &&
            py < static_cast<long long>(zone.y) + zone.height)
            return true;
    return false;
}

float CGameBoard::GetHappyWalkDelay() {
    return 0.4f * static_cast<float>(initialHappyPathCount_ - static_cast<int>(happyPathIds_.size()) - 1);
}

bool CGameBoard::IsFlyingIconActive(uint64_t flight) {
    return effects_.IsFlyingIconActive(flight);
}

// --- Per-update loops.

void CGameBoard::UpdatePersons() {
    // A person's update may add persons (a lodge's new worker): indexes stay valid.
    for (size_t i = 0; i < persons_.size(); ++i)
        persons_[i]->Update(desk_.GetHoveredObject());
}

void CGameBoard::UpdateAnimals() {
    for (const auto& animal : animals_)
        animal->Update();
}

void CGameBoard::UpdateButterflies() {
    for (const auto& butterfly : butterflies_)
        butterfly->Update();
}

void CGameBoard::UpdateResourceProducers() {
    for (size_t i = 0; i < producers_.size(); ++i)
        producers_[i]->Update();
}

void CGameBoard::UpdateBuildingsAndOccupants() {
    for (size_t i = 0; i < buildings_.size(); ++i) {
        CBuilding& building = *buildings_[i];
        building.UpdateFrame();
        building.UpdatePanels(building.IsHighlighted() && !IsMouseOverActionButton(),
                              building.IsPointerOverUpgradeButton());
    }
    SendOccupantsIn();
}

} // namespace Ruba
