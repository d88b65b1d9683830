/*
 * Resolves the logical screen size at each query, width and height separately, so the two may come
 * from different sources. Nothing is cached: a window that appears later, or changes its game
 * size, shows in the next query.
 */
#include "framework/graphics/GraphicsHost.h"

#include "engine/system/ZSystem.h"
#include "engine/window/ZWindow.h"

namespace Ruba {

namespace {
int gApplicationWidth = 0;
int gApplicationHeight = 0;
constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;
} // namespace

ZWindow* GraphicsHost::Window() {
    return gCurrentWindow;
}

int GraphicsHost::ApplicationWidth() {
    // Zero or less counts as not fixed: after (800, 0) the width is 800 and the height still
    // follows the window.
    if (gApplicationWidth > 0)
        return gApplicationWidth;
    if (gCurrentWindow != nullptr && gCurrentWindow->getGameWidth() > 0)
        return gCurrentWindow->getGameWidth();
    return kDefaultWidth;
}

int GraphicsHost::ApplicationHeight() {
    if (gApplicationHeight > 0)
        return gApplicationHeight;
    if (gCurrentWindow != nullptr && gCurrentWindow->getGameHeight() > 0)
        return gCurrentWindow->getGameHeight();
    return kDefaultHeight;
}

void GraphicsHost::SetApplicationSize(int width, int height) {
    gApplicationWidth = width;
    gApplicationHeight = height;
}

} // namespace Ruba
