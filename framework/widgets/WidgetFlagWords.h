#pragma once
// The flag bits handed down the widget tree by every walk, and the pair of flag words a walk
// carries: one for widgets at or after the modal widget, one for the widgets below it.

namespace Ruba {

enum WidgetFlag : unsigned {
    kWidgetFlagUpdate = 0x01,           // Update and UpdateFraction run
    kWidgetFlagInvalidateAlways = 0x02, // invalidated on every update
    kWidgetFlagDraw = 0x04,             // Draw runs
    kWidgetFlagClip = 0x08,             // drawing clipped to the rectangle (with clip children set)
    kWidgetFlagMouse = 0x10,            // can be found under the pointer
    kWidgetFlagKeyboard = 0x20,         // may keep the keyboard focus
};

struct WidgetFlagWords {
    unsigned normal = 0;
    unsigned belowModal = 0;
    // Set once the walk has reached the modal widget: it and everything after it use the
    // normal word, everything before it the below-modal word.
    bool pastModal = false;

    // The word that applies to the container the walk is at.
    unsigned InForce() const { return pastModal ? normal : belowModal; }

    // Adds then removes bits in both words, as a container does for its own subtree.
    void ApplyMasks(unsigned add, unsigned remove) {
        normal = (normal | add) & ~remove;
        belowModal = (belowModal | add) & ~remove;
    }
};

} // namespace Ruba
