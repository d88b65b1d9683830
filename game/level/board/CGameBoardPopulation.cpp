// The living level made from the scene's plain objects: way-point graphs, buildings and
// producers (the persons, animals and butterflies are the population's).
#include <algorithm>

#include "framework/image/RubaImage.h"
#include "framework/util/Debug.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/queries/SettingsQueries.h"
#include "game/foundation/texts/PathNames.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingButtons.h"
#include "game/world/buildings/CBuildingKind.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/classify/CKindTraits.h"
#include "game/world/classify/LevelObjectTables.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {

namespace {

constexpr float kObstacleRadius = 150.0f;
// A level has at most this many buildings (and building places); every building is refreshed in
// every update, so a damaged scene's further ones stay plain pictures.
constexpr size_t kMaxBuildings = 256;
constexpr int kFirstUpgradeButtonId = 100;

// Open rectangles: touching edges do not overlap; empty rectangles overlap nothing.
bool Overlaps(const IntRect& a, const IntRect& b) {
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0)
        return false;
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

RubaImage* ButtonImage(const std::string& name) {
    return CImageSource::Get().GetImage(name, false, true, false).image;
}

} // namespace

void CGameBoard::DeleteSceneObject(CDrawableObject* object) {
    RemoveDrawable(object, false);
}

void CGameBoard::RemoveUnlinkedPaths() {
    std::vector<CDrawableObject*> unlinked;
    for (CDrawableObject* object : objects_)
        if (object->isWayPointObject && object->linkedIds.empty())
            unlinked.push_back(object);
    // The trace line "Path without links" is not kept.
    for (CDrawableObject* object : unlinked)
        DeleteSceneObject(object);
}

void CGameBoard::BuildWayPointGraph(int kind) {
    routing_.GetWayGraphs().Build(kind, objects_);
    if (kind != CLevelWayGraphs::kAnimalGraph)
        return;
    // Both graphs are made: no path object stays in the scene, whatever its number.
    std::vector<CDrawableObject*> paths;
    for (CDrawableObject* object : objects_)
        if (object->isWayPointObject)
            paths.push_back(object);
    for (CDrawableObject* object : paths)
        DeleteSceneObject(object);
}

void CGameBoard::SetupLevelObjects() {
    const std::vector<CDrawableObject*> scene = objects_;
    size_t leftOut = 0;
    for (CDrawableObject* object : scene) {
        std::string type;
        std::string state;
        if (!ClassifyBuildingImage(object->GetImagePath(), type, state))
            continue;
        if (buildings_.size() >= kMaxBuildings) {
            ++leftOut;
            continue;
        }
        CBuilding::Links links;
        links.persons = &personCalls_;
        links.effects = &buildingEffects_;
        auto building = std::make_unique<CBuilding>(object, type, state, context_, std::move(links));
        object->SetHidden(true);
        object->SetCollidable(true);
        object->noHitWhenHidden = false;
        if (building->GetSettings().obstacle && !building->IsBuilt()) {
            const CVector2 point = building->GetObstaclePoint();
            if (CWayPoint* node = routing_.FindNearestWayPoint(point.x, point.y, kObstacleRadius, nullptr)) {
                building->SetBlockedWayPoint(node);
                node->blocked = true;
                node->building = building.get();
            }
        }
        CBuilding* raw = building.get();
        buildingsByObject_[object] = raw;
        buildings_.push_back(std::move(building));
        population_.AddOccupantSlot(raw);
        if (CBuildingKind::Of(type).camp)
            mainBuilding_ = raw;
    }
    if (leftOut > 0)
        DebugTrace("Game: %s: %zu buildings beyond the %zu a level may have stay pictures, WARNING",
                   file_.c_str(), leftOut, kMaxBuildings);

    // A research building hides the mines and rivers under it until it is finished.
    for (const auto& research : buildings_) {
        if (!research->IsResearchPoint())
            continue;
        const IntRect area = research->GetLayoutRect();
        for (const auto& other : buildings_) {
            if (other == research || !other->GetTypeKind().hiddenUntilResearched)
                continue;
            if (!Overlaps(area, other->GetLayoutRect()))
                continue;
            other->SetActive(false);
            research->SetLinkedBuilding(other.get());
        }
    }

    for (const auto& building : buildings_) {
        // Now that obstacles block their way points, the use way points are bound again.
        building->RefreshPlaceLayout();
        if (!HasBuildingUpgradeLevel(building->GetTypeName(), levelId_))
            continue;
        const int id = kFirstUpgradeButtonId + static_cast<int>(actions_.GetUpgradeButtonCount());
        auto button = std::make_unique<CMyButton>(id, this);
        RubaImage* normal = ButtonImage("images/hud/button_upgrade");
        button->SetNormalImage(normal);
        button->SetOverImage(ButtonImage("images/hud/button_upgrade_over"));
        button->SetDownImage(ButtonImage("images/hud/button_upgrade_down"));
        button->SetDisabledImage(ButtonImage("images/hud/button_upgrade_disabled"));
        button->Resize(TruncateToInt(building->position.x), TruncateToInt(building->position.y),
                       normal != nullptr ? normal->GetWidth() : 0,
                       normal != nullptr ? normal->GetHeight() : 0);
        // The board draws it over its building; the widget manager only passes it input.
        button->SetHide(true);
        if (WidgetManagerBase* manager = GetManager())
            manager->AddWidget(button.get());
        building->Buttons().SetUpgradeButton(button.get());
        actions_.AddUpgradeButton(building.get(), std::move(button));
    }
}

void CGameBoard::CreateResourceProducers() {
    const std::string seasonSuffix = gCurrentSeason == "winter" ? "_winter" : "";
    const std::vector<CDrawableObject*> scene = objects_;
    for (CDrawableObject* object : scene) {
        if (!HasResourceProducerSettings(object->GetName()))
            continue;
        const CVector2 at = object->GetCentre();
        auto producer = std::make_unique<CResourceProducer>(context_, object->GetName(), at.x, at.y);
        producer->ReadPropertyWords(object->propertyText);
        // Half the picture's width: a worker at work faces a point below the centre by half that.
        producer->halfWidth = object->GetFrameWidth() / 2;
        producer->LoadLayout(object->GetTopLeft(), seasonSuffix);
        // Without its use way point no order could ever reach the producer.
        producer->BindWayPoints();
        object->noHitWhenHidden = false;
        object->SetCollidable(true);
        object->SetHidden(true);
        const IntRect area = producer->GetLayoutRect();
        for (const auto& research : buildings_) {
            if (!research->IsResearchPoint() || !Overlaps(research->GetLayoutRect(), area))
                continue;
            if (CKindTraits::Of(producer->GetKindName()).hiddenUntilResearched) {
                producer->SetActive(false);
                research->SetLinkedBuilding(producer.get());
            }
        }
        producersByObject_[object] = producer.get();
        producers_.push_back(std::move(producer));
    }
}

} // namespace Ruba
