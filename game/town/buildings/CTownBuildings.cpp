// The town's buildings: made from the town file's scene, pointed at, updated and drawn.
#include "game/town/buildings/CTownBuildings.h"

#include "framework/graphics/Graphics.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/town/buildings/CTownBuilding.h"
#include "game/town/hud/CTownHud.h"
#include "game/town/stage/CTownStage.h"
#include "game/town/vehicles/CTownVehicles.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"

CTownBuildings::CTownBuildings(CTownStage& stage, const CTownBuildingLinks& links, const CTownHud& hud,
                               const CTownVehicles& vehicles, const CTownClickGate& gate)
    : stage_(stage), links_(links), hud_(hud), vehicles_(vehicles), gate_(gate) {}

CTownBuildings::~CTownBuildings() = default;

// Works in two passes: obstacles are tied to their hosts only once every building exists, since a
// host may come later in the town file than its obstacle. Buildings are appended, so an earlier
// set has to go through Clear first.
void CTownBuildings::Create() {
    std::vector<Ruba::CDrawableObject*> scenes;
    // The matching objects are gathered first, so none is taken out of the scene while its list is
    // being walked.
    for (Ruba::CDrawableObject* object : stage_.GetTownSceneObjects())
        if (object->isNestedDescription)
            scenes.push_back(object);
    for (Ruba::CDrawableObject* object : scenes) {
        const CVector2 at = object->GetTopLeft();
        buildings_.push_back(std::make_unique<CTownBuilding>(object->GetImagePath(), at.x, at.y, links_));
        stage_.TakeOutTownSceneObject(object);
    }
    for (const auto& building : buildings_) {
        if (!building->IsClearableObstacle())
            continue;
        // An obstacle whose scenes overlap no building has no host, and nothing waits for it. The
        // host is handed a plain pointer; buildings_ keeps the ownership.
        if (CTownBuilding* host = FindObstacleHost(*building))
            host->WaitForObstacle(building.get());
    }
}

void CTownBuildings::Clear() {
    // Both pointers refer into buildings_, so they are dropped before the buildings are destroyed.
    hovered_ = pressed_ = nullptr;
    buildings_.clear();
}

CTownBuilding* CTownBuildings::FindObstacleHost(const CTownBuilding& obstacle) const {
    CTownBuilding* host = nullptr;
    float nearest = 10000000.0f;
    for (const auto& building : buildings_) {
        // Skipping obstacles also keeps the obstacle from being chosen as its own host.
        if (building->IsObstacle() || !building->ScenesOverlap(obstacle))
            continue;
        const CVector2 d = building->GetAnchor() - obstacle.GetAnchor();
        const float distance = d.x * d.x + d.y * d.y;
        // Squared distances are enough for comparing: an anchor offset of (30, 40) gives 2500 and
        // beats (60, 0) with 3600. The null test accepts the first overlapping building however
        // far its anchor lies, and a tie keeps the earlier one in the list.
        if (host == nullptr || distance < nearest) {
            host = building.get();
            nearest = distance;
        }
    }
    return host;
}

CTownBuilding* CTownBuildings::Find(const std::string& name) const {
    for (const auto& building : buildings_)
        if (building->GetName() == name)
            return building.get();
    return nullptr;
}

CTownBuilding* CTownBuildings::FindUnderMouse() const {
    if (hud_.IsMouseOverHud() || vehicles_.HasWantedScene())
        return nullptr;
    CTownBuilding* found = nullptr;
    for (const auto& building : buildings_) {
        // The upgrade buttons of all buildings are tried before any scene, so a button lying over
        // a neighbour's scene still wins.
        if (building->IsUpgradeButtonHovered()) {
            found = building.get();
            break;
        }
    }
    if (found == nullptr) {
        for (const auto& building : buildings_) {
            if (building->IsMouseOver()) {
                found = building.get();
                break;
            }
        }
    }
    // The gate judges only the building found; when it refuses, no other building under the
    // pointer is tried.
    if (found != nullptr && !gate_.MayPick(*found))
        return nullptr;
    return found;
}

void CTownBuildings::OnMouseMove(int x, int y) {
    for (const auto& building : buildings_)
        building->ForwardMouseMove(x, y);
}

void CTownBuildings::Update() {
    // The press is copied and cleared before the loop, so every building sees the same pair of
    // pointers and a press made during the loop would wait for the next update.
    CTownBuilding* pressed = pressed_;
    // Nothing is hovered in the update that passes a purchase on.
    hovered_ = pressed == nullptr ? FindUnderMouse() : nullptr;
    // A purchase is passed on in one update only.
    pressed_ = nullptr;
    for (const auto& building : buildings_)
        building->Update(hovered_, pressed);
}

void CTownBuildings::DrawPanels(Ruba::Graphics& graphics) {
    for (const auto& building : buildings_) {
        building->DrawWarningPanel(graphics);
        building->DrawInfoPanel(graphics);
    }
}

void CTownBuildings::AddLooksToDigest(CDigestHasher& hasher) const {
    // The count goes in first, so that lists of different length give different input even before
    // the fades.
    hasher.AddU32(static_cast<uint32_t>(buildings_.size()));
    for (const auto& building : buildings_) {
        hasher.AddFloat(building->GetPlaceAlpha());
        hasher.AddFloat(building->GetStateAlpha());
        hasher.AddFloat(building->GetPreviewAlpha());
        hasher.AddFloat(building->GetInfoAlpha());
    }
}

void CTownBuildings::AddStepsToDigest(CDigestHasher& hasher) const {
    for (const auto& building : buildings_) {
        hasher.AddBool(building->IsBuilt());
        hasher.AddBool(building->IsUpgraded());
        hasher.AddBool(building->IsUpgradedToLevel2());
        hasher.AddBool(building->IsInProcess());
        hasher.AddFloat(building->GetProcessTime());
    }
}
