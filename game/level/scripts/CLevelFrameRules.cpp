/*
 * Compares the frame an object's animation has reached, together with its image path, against a
 * small constant table and fires the effect of the first rule that matches. An effect gets the
 * animated object and finds the rest through its parent board.
 */
#include "game/level/scripts/CLevelFrameRules.h"

#include <array>

#include "game/foundation/texts/PathNames.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"

using Ruba::CDrawableObject;

namespace {

struct FrameRule {
    const char* imagePath;
    int frame;
    void (*fire)(CDrawableObject& object);
};

// The coal drops where the board the mechanism belongs to has its "coal_1" object.
void DropCoal(CDrawableObject& mechanism) {
    CSceneBoard* board = mechanism.GetParentBoard();
    if (board == nullptr)
        return;
    if (CDrawableObject* coal = board->FindDrawableByName("coal_1")) {
        const CVector2 at = coal->GetPosition();
        board->SpawnEmitter(at.x, at.y, "coal_1", false, nullptr, false);
    }
}

constexpr std::array<FrameRule, 2> kFrameRules = {{
    {"images/buildings/coal_mine/work/mehanizm/work_stop/mehanizm_0000", 22, &DropCoal},
    {"images/buildings/coal_mine/upgrate_work/mehanizm/work_stop/mehanizm_update_0000", 22, &DropCoal},
}};

} // namespace

void CLevelFrameRules::OnFrameReached(CDrawableObject& object, int frame) {
    for (const FrameRule& rule : kFrameRules) {
        // The cheap frame comparison comes first, so paths are compared just for objects at a
        // listed frame. At frame 21 nothing matches.
        if (rule.frame == frame && IsSamePath(object.GetImagePath(), rule.imagePath)) {
            rule.fire(object);
            return;
        }
    }
}
