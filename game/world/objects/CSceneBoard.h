#pragma once
// The board as its scene objects see it: what an object asks of the board it belongs to and
// of the current board while it updates and draws. The board base implements it; tests give
// the objects a small double.
#include <string>

#include "game/foundation/geometry/CVector2.h"

class MP_Emitter;

namespace Ruba {
class CDrawableObject;
class Graphics;
} // namespace Ruba

class CSceneBoard {
public:
    virtual ~CSceneBoard() = default;

    // The offset added to the drawing of every object of the board.
    virtual CVector2 GetBoardOffset() = 0;
    // 0..1, the board's own fade.
    virtual float GetBoardAlpha() = 0;
    // 0 bare layout, 1 level, 2 level selection, 3 town, 4 trophy room, 5 credits, 6 cut
    // scene, 7 splash.
    virtual int GetBoardKind() = 0;
    // The first object of that exact name, or null.
    virtual Ruba::CDrawableObject* FindDrawableByName(const std::string& name) = 0;
    // A running emitter of that name from the application's pool placed at (x, y) plus the
    // board offset, drawn after layerKey's layer (null: on top) or sorted by depth; null when
    // there is no such emitter.
    virtual MP_Emitter* SpawnEmitter(float x, float y, const std::string& name, bool looped,
                                     Ruba::CDrawableObject* layerKey, bool sorted) = 0;
    // Starts a camera keyframe animation after delay seconds (at once for 0 or less).
    virtual void StartCameraAnimation(const std::string& file, float delay) = 0;
    // The board on the screen as its scene objects see it: this board when it is the current
    // one; otherwise (a layout of a building, a board still being made) the current board, or
    // null when there is none. An object of a board reaches the current board through it; an
    // object of no board, and an emitter's zoom fixed when it is made, ask the application.
    virtual CSceneBoard* GetCurrentSceneBoard() = 0;
    // Called by an object that must have the persons of its board drawn behind it, just
    // before it draws; board is the board the object belongs to.
    virtual void SignalObjectGroup(Ruba::Graphics& graphics, CSceneBoard* board) = 0;
};
