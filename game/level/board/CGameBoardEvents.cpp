// What the level's scripts ask of the board (the level scripts' world).
#include <string>
#include <vector>

#include "game/foundation/profiles/CUserProfile.h"
#include "game/level/board/CGameBoard.h"
#include "game/level/levelrules/BorderPostBlastLevels.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

bool CGameBoard::IsFirstPlay() {
    return profile_ == nullptr || !profile_->HasLevelResult(levelId_);
}

const CBorderPostBlast* CGameBoard::FindBorderPostBlast(const std::string& postType) {
    return FindBorderPostBlastOfLevel(levelId_, postType);
}

std::vector<CDrawableObject*> CGameBoard::FindLevelObjects(const std::string& name) {
    return FindDrawablesByName(name);
}

} // namespace Ruba
