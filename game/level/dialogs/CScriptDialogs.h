#pragma once
// What the level's scripts, and the world's objects through the scripts role, ask of the level's
// in-game dialogs and tutorial hints: the dialogs they open and look at, the tutorial pages they
// end or prolong, the start hint, and the tutorial's hint arrow. The level's dialogs implement
// it.
#include <string>

class CBuilding;
class CGameDialog;
namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CScriptDialogs {
public:
    virtual ~CScriptDialogs() = default;

    // With a delay of 0 or less the open dialog closes and the file's dialog opens at once and
    // is returned; with a positive delay it opens when the delay has run out (replacing an
    // earlier delayed one) and null is returned.
    virtual CGameDialog* StartDialog(const std::string& file, float delay) = 0;
    // Opens the dialog at once, its first page's arrow (when it has one) moved to (x, y).
    virtual CGameDialog* StartDialogPointingAt(const std::string& file, float x, float y) = 0;
    // The open dialog, or null.
    virtual CGameDialog* GetOpenDialog() = 0;
    // True without a dialog.
    virtual bool IsDialogPageDone() = 0;

    // The tutorial pages the world's objects end or prolong.
    virtual void EndWolfTutorialPage() = 0;
    virtual void ProlongWolfTutorial() = 0;
    virtual void ProlongAddWorkerTutorial(CBuilding* building) = 0;

    // The start hint, when there is one, shows no more.
    virtual void HideStartHint() = 0;
    // The tutorial's hint arrow (null until made), its making, its idle timer, and its hiding
    // (the idle time starts again).
    virtual Ruba::CDrawableObject* GetLevelHintArrow() = 0;
    virtual Ruba::CDrawableObject* MakeHintArrow() = 0;
    virtual void SetHintTimer(float seconds) = 0;
    virtual void HideHintArrow() = 0;
};
