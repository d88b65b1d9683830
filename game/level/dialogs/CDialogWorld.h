#pragma once
// What the level's dialogs and tutorial hints read of the level and ask of it: whether the
// level has started or is won, what the level's own content says of its hints and its closing
// dialog, the HUD buttons a dialog is handed, the robber the robber tutorial talks about, what
// the hint arrow may point at, the scene objects of the hints and the win (the player's profile
// is asked of CLevelProfile). The level board implements it.
#include <string>

#include "game/foundation/geometry/CVector2.h"

class CInteractionObj;
class CPerson;

namespace Ruba {
class CDrawableObject;
class CMyButton;
} // namespace Ruba

class CDialogWorld {
public:
    virtual ~CDialogWorld() = default;

    // The first click has started the level.
    virtual bool IsStarted() = 0;
    // Every goal is done.
    virtual bool IsLevelCompleted() = 0;

    // The level's own content: on its first play the level points at something to order with
    // a hint arrow; its closing dialog has the placeholder profile named before the win; a
    // dialog ended before the first click brings the start hint back.
    virtual bool HasTutorialHintArrow() = 0;
    virtual bool NamesProfileBeforeWin() = 0;
    virtual bool ShowsStartHintAfterDialog() = 0;

    // The HUD button of the id, or null while the buttons do not exist.
    virtual Ruba::CMyButton* FindHudButton(int id) = 0;
    // The board's size in logical pixels.
    virtual int GetBoardWidth() = 0;
    virtual int GetBoardHeight() = 0;
    // The robber on the map (one that has come on screen when screenTest), or null.
    virtual CPerson* FindActiveRobber(bool screenTest) = 0;
    // Orders wait in the queue.
    virtual bool HasQueuedOrders() = 0;
    // No person is walking or working.
    virtual bool ArePersonsIdle() = 0;
    // Where the player could order the first object of the kind (any kind for ""), and the
    // object in found (null when there is none).
    virtual CVector2 FindObjectToOrder(const std::string& kind, CInteractionObj** found) = 0;
    // A scene object of the image with the animation attached at (x, y), owned by the scene's
    // list.
    virtual Ruba::CDrawableObject* MakeSceneObject(const std::string& image, const std::string& animation,
                                                   float x, float y) = 0;
    // The level's win shows, its result dialog after delay seconds.
    virtual void ShowLevelWinAfter(float delay) = 0;
    // The win waits until the placeholder profile has been named.
    virtual void ShowLevelWinAfterNaming() = 0;
};
