#pragma once
// The application's image fonts by slot (CGameApp::FontSlot).
// The application installs its own; until it does, and in tests that install none, the
// do-nothing one answers (no fonts), so callers never test for null.
#include "game/foundation/globals/CRoleSlot.h"

namespace Ruba {
class ImageFont;
}

class CFontSource {
public:
    virtual ~CFontSource() = default;

    // The installed one, or the do-nothing one (see CRoleSlot).
    static CFontSource& Get() { return CRoleSlot<CFontSource>::Get(); }
    static CFontSource* Install(CFontSource* source) { return CRoleSlot<CFontSource>::Install(source); }

    // The font of the slot, or null when not loaded.
    virtual Ruba::ImageFont* GetGameFont(int slot) {
        (void)slot;
        return nullptr;
    }
};
