#pragma once
// What the action buttons ask of the rest of the level beyond the parts they are handed: the
// routes an order needs, the hint arrow, the hero's sex, the hire's new worker, the open dialog
// and the HUD's font and icons their panels are drawn with. The level board implements it.
#include "game/foundation/tuning/ResourceAmount.h"

class CBuilding;
class CInteractionObj;
class CPerson;
class CVector2;
class CWayPoint;
struct CImageEntry;
namespace Ruba {
class ImageFont;
} // namespace Ruba

class CActionButtonWorld {
public:
    virtual ~CActionButtonWorld() = default;

    // --- Routes.
    // The way point an order to the object goes to (null when no route leads there), with the
    // point the person uses; personsSent already on their way.
    virtual CWayPoint* ChooseWayPointFor(CInteractionObj* object, CVector2* usePoint, int personsSent) = 0;
    // The free worker nearest (x, y), or null.
    virtual CPerson* FindFreeWorkerNear(float x, float y) = 0;

    // --- The hint arrow and the hero.
    virtual void HideHintArrow() = 0;
    // The hero is a man (his sounds).
    virtual bool HasMaleHero() = 0;

    // --- The hire.
    // One more worker lives in the main building and steps out of it.
    virtual void AddHiredWorker() = 0;
    // The open dialog learns of the hire.
    virtual void OnWorkerHired() = 0;
    // A tutorial page that asked for a worker at the building has been answered.
    virtual void EndAddWorkerTutorial(CBuilding* building) = 0;

    // --- The HUD's font and icons (they outlive the buttons).
    virtual Ruba::ImageFont* GetInfoFont() = 0;
    virtual const CImageEntry& GetCostIcon(Resource resource) = 0;
    virtual const CImageEntry& GetWorkerIcon() = 0;
    virtual const CImageEntry& GetMainHeroIcon() = 0;
};
