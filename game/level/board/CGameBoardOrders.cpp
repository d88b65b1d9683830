// What the level's lists say an object is, the occupants sent back into their buildings, and
// the resource items picked up under the pointer.
#include <algorithm>
#include <string>
#include <vector>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/tuning/CBuildingSettings.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonState.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CRouteTrail.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {

namespace {

void Play(const char* sound) {
    CSoundPlayer::Get().PlaySoundByName(sound, false, 100, 2);
}

} // namespace

CBuilding* CGameBoard::AsBuilding(const CInteractionObj* object) const {
    for (const auto& building : buildings_)
        if (static_cast<const CInteractionObj*>(building.get()) == object)
            return building.get();
    return nullptr;
}

CResourceProducer* CGameBoard::AsProducer(const CInteractionObj* object) const {
    for (const auto& producer : producers_)
        if (static_cast<const CInteractionObj*>(producer.get()) == object)
            return producer.get();
    return nullptr;
}

bool CGameBoard::IsResourceItemUnderMouse(const CSpawnedResource& item) {
    CDrawableObject* object = item.GetItemObject();
    return item.GetStartDelay() <= 0.0f && object != nullptr && item.IsLying() && object->IsCollidable() &&
           object->HitTest(gMouseX, gMouseY);
}

void CGameBoard::CollectResourceItem(CSpawnedResource& item) {
    CDrawableObject* object = item.GetItemObject();
    HideHintArrow();
    item.StartCollection();
    object->SetCollidable(false);
    if (levelId_ != 0) {
        const CVector2 at = object->GetCentre();
        ShowResourceChangeText(at.x, at.y, item.GetAmount(), item.GetResourceName(), 0.0f);
    }
    Play("sounds/collect_resourse/collect_resourse_0000");
}

bool CGameBoard::PickUpResourceAtMouse() {
    for (size_t i = 0; i < levelStock_.GetItemCount(); ++i) {
        CSpawnedResource& item = levelStock_.GetItem(i);
        if (!IsResourceItemUnderMouse(item))
            continue;
        CollectResourceItem(item);
        return true;
    }
    return false;
}

void CGameBoard::PickUpResourcesUnderMouse() {
    // A collection may add to the list (a goal met spawns nothing, but stay safe): by index.
    for (size_t i = 0; i < levelStock_.GetItemCount(); ++i)
        if (IsResourceItemUnderMouse(levelStock_.GetItem(i)))
            CollectResourceItem(levelStock_.GetItem(i));
}

} // namespace Ruba
