#include "game/foundation/settings/LogicalScreen.h"

#include <cmath>

CLogicalScreen ChooseLogicalScreen(int displayWidth, int displayHeight) {
    CLogicalScreen screen;
    if (displayWidth <= 0 || displayHeight <= 0)
        return screen;
    // The distances are kept as floats, so an aspect of exactly 1.5 ties and goes to the wide
    // screen.
    const float aspect = static_cast<float>(displayWidth) / static_cast<float>(displayHeight);
    const float toNarrow = std::fabs(aspect - 1.3333334f);
    const float toWide = std::fabs(aspect - 1.6666666f);
    if (toWide <= toNarrow) {
        screen.width = 1280;
        screen.wide = true;
    }
    return screen;
}
