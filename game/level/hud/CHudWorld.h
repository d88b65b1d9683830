#pragma once
// What the level's HUD asks of the level as the scene it is drawn on: the board's height, and the
// scene the medals belong to. The level board implements it.
class CSceneBoard;
namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CHudWorld {
public:
    virtual ~CHudWorld() = default;

    // The board's height on the screen: the bottom back stands on it.
    virtual int GetBoardHeight() = 0;
    // The scene the medals belong to and are drawn on; an object added joins the scene's list,
    // which owns it from then on.
    virtual CSceneBoard* GetHudScene() = 0;
    virtual void AddHudObject(Ruba::CDrawableObject* object) = 0;
};
