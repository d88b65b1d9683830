/*
 * Collects pointers to level objects at set-up and switches those objects on or off as the
 * building's work moves on; no list is cleared after use, so a repeated call acts on the same
 * objects again.
 */
#include "game/world/buildings/CBuildingLevelLinks.h"

#include "game/world/interaction/CInteractionObj.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/route/CWayPoint.h"

void CBuildingLevelLinks::AddObjectToEnable(Ruba::CDrawableObject* object, bool onStart) {
    if (object)
        (onStart ? enableOnStart_ : enableWhenBuilt_).push_back(object);
}

void CBuildingLevelLinks::AddObjectToDisableOnStart(Ruba::CDrawableObject* object) {
    if (object)
        disableOnStart_.push_back(object);
}

void CBuildingLevelLinks::ShowStartObjects() {
    for (Ruba::CDrawableObject* object : enableOnStart_) {
        object->Revive();
        object->SetAlpha(255.0f);
    }
    // Runs after the loop above, so an object registered in both lists is revived first and then
    // has its life time set to 0.
    for (Ruba::CDrawableObject* object : disableOnStart_)
        object->SetLifeTime(0.0f);
}

void CBuildingLevelLinks::ShowBuiltObjects() {
    for (Ruba::CDrawableObject* object : enableWhenBuilt_) {
        object->Revive();
        object->SetAlpha(255.0f);
    }
}

void CBuildingLevelLinks::RevealLinkedBuilding() {
    if (linkedBuilding_) {
        linkedBuilding_->SetActive(true);
        linkedBuilding_->FadeInLayout(0.0f);
    }
}

void CBuildingLevelLinks::UnblockWayPoint() {
    if (blockedWayPoint_)
        blockedWayPoint_->blocked = false;
}
