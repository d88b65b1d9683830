#pragma once
// What the level's HUD reads of the rest of the level and asks of it: the board's height and
// the level id, the stocks and workers the resource panel counts, the hard-mode clock's time
// panel and the medals' alpha it gives, the abilities behind the ability buttons, the level's
// floating texts, and the scene the medals belong to. The level board implements it.
#include <memory>

#include "game/foundation/tuning/ResourceAmount.h"

class CFloatingText;
class CLevelAbilities;
class CSceneBoard;
namespace Ruba {
class CDrawableObject;
class Graphics;
} // namespace Ruba

class CHudWorld {
public:
    virtual ~CHudWorld() = default;

    // The board's height on the screen: the bottom back stands on it.
    virtual int GetBoardHeight() = 0;
    virtual int GetLevelId() = 0;
    // The stocks, the idle workers and all workers, as the resource panel shows them.
    virtual ResourceAmount GetPanelStock() = 0;
    virtual int GetIdleWorkerCount() = 0;
    virtual int CountWorkers() = 0;
    // The hard-mode clock: its time panel, drawn over the bottom back; its fades, which follow
    // the result dialog; the medals' alpha it sets.
    virtual void DrawTimePanel(Ruba::Graphics& graphics) = 0;
    virtual void UpdateClockFades(bool resultDialogShown) = 0;
    virtual float GetClockMedalAlpha() = 0;
    // The abilities the ability buttons show (their state stays there).
    virtual CLevelAbilities& GetHudAbilities() = 0;
    // The floating text joins the level's effects, which own it.
    virtual void AddFloatingText(std::unique_ptr<CFloatingText> text) = 0;
    // The scene the medals belong to and are drawn on; an object added joins the scene's list,
    // which owns it from then on.
    virtual CSceneBoard* GetHudScene() = 0;
    virtual void AddHudObject(Ruba::CDrawableObject* object) = 0;
};
