#pragma once
// The level's dialogs, tutorials and per-level scripted reactions as world objects trigger
// them. The level board implements it.
#include <string>
#include <vector>

struct CBorderPostBlast;
class CBuilding;
class CGameDialog;
class CInteractionObj;
class CPerson;
namespace Ruba {
class CDrawableObject;
}

class CLevelScripts {
public:
    virtual ~CLevelScripts() = default;

    // With a delay of 0 or less: the open dialog closes and the file's dialog opens at once
    // and is returned. With a positive delay the dialog is opened when the delay has run out
    // (replacing an earlier delayed one) and null is returned.
    virtual CGameDialog* StartDialog(const std::string& file, float delay) = 0;
    // Opens the file's dialog at once, its first page's arrow (when it has one) moved to
    // (x, y); the dialog, or null.
    virtual CGameDialog* StartDialogPointingAt(const std::string& file, float x, float y) = 0;
    virtual bool HasActiveDialog() = 0;
    // True without a dialog.
    virtual bool IsDialogPageDone() = 0;
    // The open dialog, or null.
    virtual CGameDialog* GetOpenDialog() = 0;

    // The hero has started acting on a wolf: an open wolf tutorial page ends.
    virtual void EndWolfTutorialPage() = 0;
    // The wolf tutorial page shows 5 s longer.
    virtual void ProlongWolfTutorial() = 0;
    // The add-worker tutorial page of the building's base type shows 5 s longer.
    virtual void ProlongAddWorkerTutorial(CBuilding* building) = 0;
    virtual void HideHintArrow() = 0;

    // Per-level reactions to a finished building.
    virtual void OnBuildingBuilt(CBuilding* building) = 0;
    virtual void ApplyLevelObjectChanges(CBuilding* building) = 0;
    virtual void StartLevel39Lava(CBuilding* building) = 0;
    // A fed bear opens level 15's coal-mine dialog once.
    virtual void ShowLevel15CoalMineDialog(CPerson* person) = 0;
    // The sheriff takes off on the glider from the target.
    virtual void StartSheriffGliderFlight(CPerson* sheriff, CInteractionObj* target) = 0;
    virtual void ExplodeLevel24Bridge() = 0;

    // The blast this level's border post of that type (indian, neighbor) ends with; null when
    // the level has none (the post's keeper then just fades away).
    virtual const CBorderPostBlast* FindBorderPostBlast(const std::string& /*postType*/) { return nullptr; }
    // The level's own scene objects of that exact name (not owned), in scene order.
    virtual std::vector<Ruba::CDrawableObject*> FindLevelObjects(const std::string& /*name*/) { return {}; }
};
