#include "game/level/structures/CLevelStructureMaker.h"

#include <string>
#include <utility>

#include "framework/math/IntRect.h"
#include "framework/util/Debug.h"
#include "game/foundation/queries/SettingsQueries.h"
#include "game/foundation/texts/PathNames.h"
#include "game/level/stage/CLevelStage.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingKind.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/buildings/CBuildingLevelLinks.h"
#include "game/world/classify/CKindTraits.h"
#include "game/world/classify/LevelObjectTables.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/roles/CLevelContext.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/route/CWayPoint.h"

namespace {

constexpr float kObstacleRadius = 150.0f;
// A level has at most this many buildings (and building places); every building is refreshed in
// every update, so a damaged scene's further ones stay plain pictures.
constexpr size_t kMaxBuildings = 256;

// Open rectangles: touching edges do not overlap; empty rectangles overlap nothing.
bool Overlaps(const IntRect& a, const IntRect& b) {
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0)
        return false;
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

CLevelStructureMaker::CLevelStructureMaker(CLevelStage& stage, const CLevelContext& context,
                                           CWayGraphQueries& wayGraphs, BuildingCalls calls, Lists lists)
    : stage_(stage), context_(context), wayGraphs_(wayGraphs), calls_(calls), lists_(lists) {}

CBuilding* CLevelStructureMaker::MakeBuildings(std::vector<Ruba::CDrawableObject*> scene) {
    CBuilding* camp = nullptr;
    size_t leftOut = 0;
    for (Ruba::CDrawableObject* object : scene) {
        std::string type;
        std::string state;
        if (!ClassifyBuildingImage(object->GetImagePath(), type, state))
            continue;
        if (lists_.buildings.size() >= kMaxBuildings) {
            ++leftOut;
            continue;
        }
        CBuilding::Links links;
        links.effects = &calls_.effects;
        auto building = std::make_unique<CBuilding>(object, type, state, context_, std::move(links));
        object->SetHidden(true);
        object->SetCollidable(true);
        object->noHitWhenHidden = false;
        if (building->GetSettings().obstacle && !building->IsBuilt()) {
            const CVector2 point = building->GetObstaclePoint();
            if (CWayPoint* node =
                    wayGraphs_.FindNearestWayPoint(point.x, point.y, kObstacleRadius, nullptr)) {
                building->LevelLinks().SetBlockedWayPoint(node);
                node->blocked = true;
                node->building = building.get();
            }
        }
        CBuilding* raw = building.get();
        lists_.buildingsByObject[object] = raw;
        lists_.buildings.push_back(std::move(building));
        if (CBuildingKind::Of(type).camp)
            camp = raw;
    }
    if (leftOut > 0)
        DebugTrace("Game: %s: %zu buildings beyond the %zu a level may have stay pictures, WARNING",
                   stage_.GetLevelFileName().c_str(), leftOut, kMaxBuildings);

    // A research building hides the mines and rivers under it until it is finished.
    for (const auto& research : lists_.buildings) {
        if (!research->IsResearchPoint())
            continue;
        const IntRect area = research->GetLayouts().GetRect();
        for (const auto& other : lists_.buildings) {
            if (other == research || !other->GetTypeKind().hiddenUntilResearched)
                continue;
            if (!Overlaps(area, other->GetLayouts().GetRect()))
                continue;
            other->SetActive(false);
            research->LevelLinks().SetLinkedBuilding(other.get());
        }
    }
    return camp;
}

void CLevelStructureMaker::MakeProducers(std::vector<Ruba::CDrawableObject*> scene) {
    const std::string seasonSuffix = gCurrentSeason == "winter" ? "_winter" : "";
    for (Ruba::CDrawableObject* object : scene) {
        if (!HasResourceProducerSettings(object->GetName()))
            continue;
        auto producer = std::make_unique<CResourceProducer>(context_, *object);
        // The words are the producer's: read once, they are gone from the level object, as a
        // building's and a person's are.
        const std::string words = std::move(object->propertyText);
        object->propertyText.clear();
        producer->ReadPropertyWords(words);
        // Half the picture's width: a worker at work faces a point below the centre by half that.
        producer->halfWidth = object->GetFrameWidth() / 2;
        producer->LoadLayout(object->GetTopLeft(), seasonSuffix);
        // Without its use way point no order could ever reach the producer.
        producer->BindWayPoints();
        object->noHitWhenHidden = false;
        object->SetCollidable(true);
        object->SetHidden(true);
        const IntRect area = producer->GetLayoutRect();
        for (const auto& research : lists_.buildings) {
            if (!research->IsResearchPoint() || !Overlaps(research->GetLayouts().GetRect(), area))
                continue;
            if (CKindTraits::Of(producer->GetKindName()).hiddenUntilResearched) {
                producer->SetActive(false);
                research->LevelLinks().SetLinkedBuilding(producer.get());
            }
        }
        lists_.producersByObject[object] = producer.get();
        lists_.producers.push_back(std::move(producer));
    }
}
