#pragma once
// What the level's dialogs and tutorial hints ask of the level's board: whether it is still the
// board on the screen, its size, and the scene objects of the hints (the scene objects a dialog
// brings back are found in the scene (CSceneBoard), the level's state, its hint rules, the HUD buttons, the
// order queue, the persons and the objects to order are read from the parts that own them, the win is asked
// of CDialogWinRequests and the player's profile of CLevelProfile). The level board implements it.
#include <string>

namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CDialogWorld {
public:
    virtual ~CDialogWorld() = default;

    // The level is still the board on the screen (false while it is being replaced).
    virtual bool IsBoardOnScreen() = 0;

    // The board's size in logical pixels.
    virtual int GetBoardWidth() = 0;
    virtual int GetBoardHeight() = 0;
    // A scene object of the image with the animation attached at (x, y), owned by the scene's
    // list.
    virtual Ruba::CDrawableObject* MakeSceneObject(const std::string& image, const std::string& animation,
                                                   float x, float y) = 0;
};
