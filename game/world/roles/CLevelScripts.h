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
    // The add-worker tutorial page of the building's base type ends 5 s from now.
    virtual void ProlongAddWorkerTutorial(CBuilding* building) = 0;
    virtual void HideHintArrow() = 0;

    // A building is finished: what every level does, then the level's own reaction.
    virtual void OnBuildingBuilt(CBuilding* building) = 0;
    // The level's own reactions, nothing on the levels without one: work started at a
    // building, its construction or repair started, a fed bear.
    virtual void ApplyLevelObjectChanges(CBuilding* building) = 0;
    virtual void OnConstructionStarted(CBuilding* building) = 0;
    virtual void OnBearFed(CPerson* bear) = 0;
    // A person has arrived at the object he is to work at.
    virtual void OnArrivedAtWork(CPerson* person) = 0;
    // The sheriff takes off on the glider from the target.
    virtual void StartSheriffGliderFlight(CPerson* sheriff, CInteractionObj* target) = 0;
    // A gangster has reached his way point: true when the level's script ends his part there
    // (he is then removed).
    virtual bool TakeArrivedGangster(CPerson* gangster) = 0;
    // Whether the level's script leads a gangster through its steps each time his animation
    // ends.
    virtual bool LeadsGangster() = 0;
    // What the level asks of its persons: the hero faces up when he stands still; workers can
    // freeze (they load the frozen animation).
    virtual bool HeroStandsFacingUp() = 0;
    virtual bool WorkersCanFreeze() = 0;
    // The blast this level's border post of that type (indian, neighbor) ends with; null when
    // the level has none (the post's keeper then just fades away).
    virtual const CBorderPostBlast* FindBorderPostBlast(const std::string& postType) = 0;
    // The level's own scene objects of that exact name (not owned), in scene order.
    virtual std::vector<Ruba::CDrawableObject*> FindLevelObjects(const std::string& name) = 0;
};
