#pragma once
// The program's icon resources: pictures the program registers under resource ids at start-up
// (where a desktop program has them compiled in), found by id by the windows that show them.
#include <cstdint>
#include <vector>

#include "platform/window/Window.h"

namespace Platform {

struct ProgramIcon {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, row by row
};

// Registers (or replaces) the icon of a resource id; false for an empty or inconsistent picture.
bool setProgramIcon(int resourceId, const uint32_t* pixels, int width, int height);
// The icon of a resource id, or null when the program has none. Valid until the id is set again.
const ProgramIcon* programIcon(int resourceId);
void clearProgramIcons();

// Shows the icon of a resource id as the window's icon; false when the program has no such
// icon or the window is gone.
bool applyProgramIcon(WindowHandle window, int resourceId);
// The resource id of the icon last applied to the window, -1 when none was.
int appliedProgramIcon(WindowHandle window);

} // namespace Platform
