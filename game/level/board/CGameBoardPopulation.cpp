// The scene objects the level's components take out of the scene.
#include "game/level/board/CGameBoard.h"

namespace Ruba {

void CGameBoard::DeleteSceneObject(CDrawableObject* object) {
    RemoveDrawable(object, false);
}

} // namespace Ruba
