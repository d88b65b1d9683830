#pragma once
// What the level's action buttons ask of the tutorial: a press the player made takes the hint
// arrow away, and a worker sent to a building answers a tutorial page that asked for one there.
// The level's dialogs implement it.
class CBuilding;

class CActionTutorial {
public:
    virtual ~CActionTutorial() = default;

    // The idle time starts again, and a shown hint arrow fades out.
    virtual void HideHintArrow() = 0;
    // A tutorial page that asked for a worker at the building has been answered.
    virtual void EndAddWorkerTutorialPage(CBuilding* building) = 0;
};
