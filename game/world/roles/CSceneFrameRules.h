#pragma once
// Rules that fire when a scene object's animation reaches a frame, found by the object's image:
// what a machine sets off at a given frame of its work animation. The level installs its table;
// until it does, and in tests that install none, the do-nothing one answers (see CRoleSlot).
#include "game/foundation/globals/CRoleSlot.h"

namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CSceneFrameRules {
public:
    virtual ~CSceneFrameRules() = default;

    // The installed one, or the do-nothing one (see CRoleSlot).
    static CSceneFrameRules& Get() { return CRoleSlot<CSceneFrameRules>::Get(); }
    static CSceneFrameRules* Install(CSceneFrameRules* rules) {
        return CRoleSlot<CSceneFrameRules>::Install(rules);
    }

    // The object's animation has just shown the frame.
    virtual void OnFrameReached(Ruba::CDrawableObject& object, int frame) {
        (void)object;
        (void)frame;
    }
};
