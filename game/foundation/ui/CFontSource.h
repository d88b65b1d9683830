#pragma once
// The application's image fonts by slot (CGameApp::FontSlot).
// The application installs its own; until it does, and in tests that install none, the
// do-nothing one answers (no fonts), so callers never test for null.

namespace Ruba {
class ImageFont;
}

class CFontSource {
public:
    virtual ~CFontSource() = default;

    // The installed one, or the do-nothing one.
    static CFontSource& Get();
    // Installs source (null: the do-nothing one again) and returns the one it replaces (null
    // for the do-nothing one).
    static CFontSource* Install(CFontSource* source);

    // The font of the slot, or null when not loaded.
    virtual Ruba::ImageFont* GetGameFont(int slot) {
        (void)slot;
        return nullptr;
    }
};
