#pragma once
// The level's in-game dialogs and tutorial pages as world objects open and read them: a dialog
// by file (at once, after a delay or pointing at a place), the open dialog, whether its page
// lets the persons go on, the tutorial pages that end or last longer, and the tutorial's hint
// arrow. The level's dialogs implement it.
#include <string>

class CBuilding;
class CGameDialog;

class CWorldDialogs {
public:
    virtual ~CWorldDialogs() = default;

    // With a delay of 0 or less: the open dialog closes and the file's dialog opens at once
    // and is returned. With a positive delay the dialog is opened when the delay has run out
    // (replacing an earlier delayed one) and null is returned.
    virtual CGameDialog* StartDialog(const std::string& file, float delay) = 0;
    // Opens the file's dialog at once, its first page's arrow (when it has one) moved to
    // (x, y); the dialog, or null.
    virtual CGameDialog* StartDialogPointingAt(const std::string& file, float x, float y) = 0;
    // The open dialog, or null.
    virtual CGameDialog* GetOpenDialog() = 0;
    // True without a dialog.
    virtual bool IsDialogPageDone() = 0;

    // The hero has started acting on a wolf: an open wolf tutorial page ends.
    virtual void EndWolfTutorialPage() = 0;
    // The wolf tutorial page shows 5 s longer.
    virtual void ProlongWolfTutorial() = 0;
    // The add-worker tutorial page of the building's base type ends 5 s from now.
    virtual void ProlongAddWorkerTutorial(CBuilding* building) = 0;
    // The hint arrow hides (its idle time starts again).
    virtual void HideHintArrow() = 0;
};
