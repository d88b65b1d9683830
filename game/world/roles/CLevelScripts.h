#pragma once
// The level's per-level scripted reactions and answers as world objects trigger and ask them
// (its dialogs and tutorial pages are CWorldDialogs, the sheriff's glider CWorldSheriff, its
// scene objects CLevelScene). The level's script runner implements it.
#include <string>

struct CBorderPostBlast;
class CBuilding;
class CPerson;

class CLevelScripts {
public:
    virtual ~CLevelScripts() = default;

    // A building is finished: what every level does, then the level's own reaction.
    virtual void OnBuildingBuilt(CBuilding* building) = 0;
    // The level's own reactions, nothing on the levels without one: work started at a
    // building, its construction or repair started, a fed bear.
    virtual void ApplyLevelObjectChanges(CBuilding* building) = 0;
    virtual void OnConstructionStarted(CBuilding* building) = 0;
    virtual void OnBearFed(CPerson* bear) = 0;
    // A person has arrived at the object he is to work at.
    virtual void OnArrivedAtWork(CPerson* person) = 0;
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
};
