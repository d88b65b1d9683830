// The level as it is drawn until the full level drawing arrives: the scene of the base board,
// then the world objects in one depth order, then the effects over them.
#include <algorithm>

#include "game/level/board/CGameBoard.h"
#include "game/world/animals/CAnimal.h"
#include "game/world/animals/CButterfly.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/drawables/CSortedObject.h"
#include "game/world/drawables/DrawOrder.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/effects/CFlyingIcon.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"

namespace Ruba {

void CGameBoard::Draw(Graphics& graphics) {
    CBaseBoard::Draw(graphics);
    if (IsLoading())
        return;
    std::vector<CDrawableDummy*> depth;
    depth.reserve(buildings_.size() + producers_.size() + persons_.size() + animals_.size() +
                  sortWrappers_.size());
    for (const auto& building : buildings_)
        depth.push_back(building.get());
    for (const auto& producer : producers_)
        depth.push_back(producer.get());
    for (const auto& person : persons_)
        if (!IsInNoPersonZone(person->position.x, person->position.y) &&
            std::find(personsDrawnInBuildings_.begin(), personsDrawnInBuildings_.end(), person.get()) ==
                personsDrawnInBuildings_.end())
            depth.push_back(person.get());
    personsDrawnInBuildings_.clear();
    for (const auto& animal : animals_)
        depth.push_back(animal.get());
    for (const auto& wrapper : sortWrappers_)
        depth.push_back(wrapper.get());
    std::stable_sort(depth.begin(), depth.end(), CompareSortY);
    for (CDrawableDummy* object : depth)
        object->Draw(graphics);
    for (const auto& item : spawnedResources_)
        item->Draw(graphics);
    for (const auto& butterfly : butterflies_)
        butterfly->Draw(graphics);
    for (CDrawableObject* object : overObjects_)
        object->DrawOnBoard(graphics, this, false);
    for (const auto& text : floatingTexts_)
        text->Draw(graphics);
    for (const auto& icon : flyingIcons_)
        icon->Draw(graphics);
    DrawResourcePanel(graphics);
    DrawFade(graphics);
}

} // namespace Ruba
