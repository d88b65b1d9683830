/*
 * Owns the level's buildings and producers and answers for them. The maker fills the owning lists
 * and the look-ups by scene object, buildings before producers; after that the board's update and
 * draw passes walk the lists in file order. Look-ups, goal queries and views hand out raw pointers
 * into those lists, so they are good only until Clear().
 */
#include "game/level/structures/CLevelStructures.h"

#include <utility>

#include "game/foundation/recording/CDigestHasher.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingAttention.h"
#include "game/world/buildings/CBuildingHighlight.h"
#include "game/world/buildings/CBuildingKind.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/buildings/CBuildingPanels.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/producers/CResourceProducer.h"

// The maker receives references to this object's own lists and fills them in place, so nothing is
// copied back and the object must not move.
CLevelStructures::CLevelStructures(CLevelStage& stage, const CLevelContext& context,
                                   CLevelStructureMaker::BuildingCalls calls, const Siblings& siblings)
    : maker_(stage, context, siblings.wayGraphs, calls,
             {buildings_, buildingsByObject_, producers_, producersByObject_}) {}

// Defined here because destroying the unique_ptr lists needs the complete CBuilding and
// CResourceProducer. Members die in reverse order of declaration, so producers go before
// buildings, as in Clear().
CLevelStructures::~CLevelStructures() = default;

void CLevelStructures::MakeBuildings(std::vector<Ruba::CDrawableObject*> scene) {
    if (CBuilding* camp = maker_.MakeBuildings(std::move(scene)))
        mainBuilding_ = camp;
}

// The maker blocks way points one building at a time, so a building made early may have bound to a
// point that a later obstacle blocked. Call this once all buildings exist.
void CLevelStructures::RefreshPlaceLayouts() {
    for (const auto& building : buildings_)
        building->RefreshPlaceLayout();
}

// The maker scans the finished buildings for research points; run before MakeBuildings, it would
// find none and hide no producer.
void CLevelStructures::MakeProducers(std::vector<Ruba::CDrawableObject*> scene) {
    maker_.MakeProducers(std::move(scene));
}

// The maps hold raw pointers, so each is emptied before the list that owns their targets.
void CLevelStructures::Clear() {
    producersByObject_.clear();
    producers_.clear();
    buildingsByObject_.clear();
    buildings_.clear();
}

// The views are refilled on every call: the lists change during play (hired workers, new
// sheriffs), and a refill of the same list keeps the same storage, so a caller still walking
// an earlier answer of the same list is not disturbed.
const std::vector<CBuilding*>& CLevelStructures::GetBuildings() {
    // clear() keeps the capacity, so the storage moves only when the list has outgrown it. The
    // caller gets a reference to the member, not a snapshot.
    buildingsView_.clear();
    for (const auto& building : buildings_)
        buildingsView_.push_back(building.get());
    return buildingsView_;
}

const std::vector<CResourceProducer*>& CLevelStructures::GetProducers() {
    producersView_.clear();
    for (const auto& producer : producers_)
        producersView_.push_back(producer.get());
    return producersView_;
}

CBuilding* CLevelStructures::FindBuildingOf(const Ruba::CDrawableObject* object) const {
    auto found = buildingsByObject_.find(object);
    return found == buildingsByObject_.end() ? nullptr : found->second;
}

CResourceProducer* CLevelStructures::FindProducerOf(const Ruba::CDrawableObject* object) const {
    auto found = producersByObject_.find(object);
    return found == producersByObject_.end() ? nullptr : found->second;
}

// The cast turns each building into its CInteractionObj address before comparing. The argument is
// only compared, never dereferenced, so null or a foreign object simply yields null.
CBuilding* CLevelStructures::AsBuilding(const CInteractionObj* object) const {
    for (const auto& building : buildings_)
        if (static_cast<const CInteractionObj*>(building.get()) == object)
            return building.get();
    return nullptr;
}

CResourceProducer* CLevelStructures::AsProducer(const CInteractionObj* object) const {
    for (const auto& producer : producers_)
        if (static_cast<const CInteractionObj*>(producer.get()) == object)
            return producer.get();
    return nullptr;
}

CBuilding* CLevelStructures::FindBuildingByType(const std::string& type) const {
    for (const auto& building : buildings_)
        if (building->GetTypeName() == type)
            return building.get();
    return nullptr;
}

// False also when no building carries the marker, so it does not prove that a marked one was
// built.
bool CLevelStructures::HasUnbuiltMarkedBuilding(const std::string& marker) const {
    for (const auto& building : buildings_)
        if (building->GetMarkerName() == marker && !building->IsBuilt())
            return true;
    return false;
}

// The map is ordered by pointer, but the maker enters each building under one object, so at most
// one entry matches and the order cannot change the answer.
CVector2 CLevelStructures::GetBuildingObjectPosition(const CBuilding* building, CVector2 fallback) const {
    CVector2 at = fallback;
    for (const auto& [object, owner] : buildingsByObject_)
        if (owner == building)
            at = object->GetPosition();
    return at;
}

CBuilding* CLevelStructures::FindBuildingOwningLayout(const CSceneBoard* board) const {
    for (const auto& building : buildings_) {
        const Ruba::CBaseBoard* current = building->GetLayouts().GetCurrentBoard();
        // Without the null checks, a null board would match the first building that has no current
        // board.
        if (board != nullptr && current != nullptr && static_cast<const CSceneBoard*>(current) == board)
            return building.get();
    }
    return nullptr;
}

CGoalBuilding CLevelStructures::DescribeBuilding(int index) {
    CGoalBuilding seen;
    // The sign is tested before the cast, since -1 as size_t would become a huge number. With
    // three buildings, 0 to 2 are described and 3 gives the default answer.
    if (index < 0 || static_cast<size_t>(index) >= buildings_.size())
        return seen;
    CBuilding& building = *buildings_[static_cast<size_t>(index)];
    seen.typeName = building.GetTypeName();
    seen.marker = building.GetMarkerName();
    seen.level = building.GetLevel();
    seen.built = building.IsBuilt();
    seen.active = building.IsActive();
    seen.camp = building.GetTypeKind().camp;
    return seen;
}

void CLevelStructures::PulseBuilding(int index, int swings) {
    if (index >= 0 && static_cast<size_t>(index) < buildings_.size())
        buildings_[static_cast<size_t>(index)]->Highlight().StartPulse(swings);
}

void CLevelStructures::UpdateProducers() {
    // Indexing with size() read afresh stays valid even if an update appends to the list, where a
    // range-for would be left with dead iterators.
    for (size_t i = 0; i < producers_.size(); ++i)
        producers_[i]->Update();
}

void CLevelStructures::UpdateBuildings() {
    for (size_t i = 0; i < buildings_.size(); ++i)
        buildings_[i]->UpdateFrame();
}

void CLevelStructures::RefreshPriceWarnings() {
    for (const auto& building : buildings_)
        building->RefreshPriceWarning();
}

void CLevelStructures::HighlightResourceSources(const std::string& resourceName) {
    for (const auto& building : buildings_)
        building->PulseIfProducesResource(resourceName);
    for (const auto& producer : producers_)
        producer->PulseIfKind(resourceName);
}

// Appends without clearing, so the caller empties the list for each frame. Four buildings and
// three producers add seven entries, matching GetSortedCount().
void CLevelStructures::AppendToSort(std::vector<CDrawableDummy*>& depth) const {
    for (const auto& building : buildings_)
        depth.push_back(building.get());
    for (const auto& producer : producers_)
        depth.push_back(producer.get());
}

// All panels of one building are drawn before the next building's, so a later building's cost
// panel comes after an earlier one's name panel.
void CLevelStructures::DrawInfoPanels(Ruba::Graphics& graphics) {
    for (const auto& building : buildings_) {
        building->Panels().DrawCostPanel(graphics);
        building->Panels().DrawProductionPanel(graphics);
        building->Panels().DrawUpgradePanel(graphics);
        building->Panels().DrawMissingResourcesPanel(graphics);
        building->Panels().DrawNamePanel(graphics);
    }
    for (const auto& producer : producers_) {
        producer->DrawYieldPanel(graphics);
        producer->DrawInfoPanel(graphics);
    }
}

void CLevelStructures::DrawProgressBars(Ruba::Graphics& graphics) {
    for (const auto& building : buildings_) {
        building->DrawWorkerIcons(graphics);
        building->DrawProgressBar(graphics);
    }
    for (const auto& producer : producers_)
        producer->DrawProgressBar(graphics);
}

void CLevelStructures::DrawArrows(Ruba::Graphics& graphics) {
    for (const auto& building : buildings_)
        building->Attention().Draw(graphics);
}

// Values go in by list order, each list led by its size. Two buildings and one producer give eight
// values: 2, two state and progress pairs, 1, then state and yields. Reordering any of them
// changes the digest.
void CLevelStructures::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddInt(static_cast<int>(buildings_.size()));
    for (const auto& building : buildings_) {
        hasher.AddInt(static_cast<int>(building->GetState()));
        hasher.AddFloat(building->GetRawProgress());
    }
    hasher.AddInt(static_cast<int>(producers_.size()));
    for (const auto& producer : producers_) {
        hasher.AddInt(static_cast<int>(producer->GetState()));
        hasher.AddInt(producer->GetYields());
    }
}
