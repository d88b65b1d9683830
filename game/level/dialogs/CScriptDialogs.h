#pragma once
// What the level's scripts ask of the level's in-game dialogs and tutorial hints: what the world's
// objects ask of them (CWorldDialogs: the dialogs they open and look at, the tutorial pages they
// end or prolong, the hiding of the hint arrow), and beyond that the start hint and the
// tutorial's hint arrow itself. The level's dialogs implement it.
#include "game/world/roles/CWorldDialogs.h"

namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CScriptDialogs : public CWorldDialogs {
public:
    // The start hint, when there is one, shows no more.
    virtual void HideStartHint() = 0;
    // The tutorial's hint arrow (null until made), its making and its idle timer (its hiding is
    // CWorldDialogs::HideHintArrow).
    virtual Ruba::CDrawableObject* GetLevelHintArrow() = 0;
    virtual Ruba::CDrawableObject* MakeHintArrow() = 0;
    virtual void SetHintTimer(float seconds) = 0;
};
