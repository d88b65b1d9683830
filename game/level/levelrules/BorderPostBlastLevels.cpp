#include "game/level/levelrules/BorderPostBlastLevels.h"

namespace {

struct BorderPostBlastLevel {
    int levelId;
    const char* postType;
    CBorderPostBlast blast;
};

// On level 10 the neighbour blasts the cutting through the rock: his dynamite is
// set at the rock while the hero talks with him, and his figure's blast sets off the
// explosion (its frames shake the camera and reveal the cutting).
const BorderPostBlastLevel kBorderPostBlastLevels[] = {
    {10, "neighbor", {"dinamit_sort", "dinamit_02", "cutting_01", "images/persons/neighbor/boom/boom_0000"}},
};

} // namespace

const CBorderPostBlast* FindBorderPostBlastOfLevel(int levelId, const std::string& postType) {
    for (const BorderPostBlastLevel& level : kBorderPostBlastLevels)
        if (level.levelId == levelId && postType == level.postType)
            return &level.blast;
    return nullptr;
}
