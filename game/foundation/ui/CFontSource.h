#pragma once
// The application's image fonts by slot (FontSlot).
// The application installs its own; until it does, and in tests that install none, the
// do-nothing one answers (no fonts), so callers never test for null.
#include "game/foundation/globals/CRoleSlot.h"

namespace Ruba {
class ImageFont;
}

class CFontSource {
public:
    // The game's image fonts, loaded at start-up in this order.
    enum FontSlot {
        kSimpleFont = 0,
        kHintFont,
        kDigitsFont,
        kHudFont,
        kMainMenuFont,
        kHudHeaderFont,
        kDialogFont,
        kLetterFont,
        kFontSlotCount
    };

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
