/*
 * Keeps the installed switcher in one pointer; Get falls back to a static do-nothing object while
 * it is null.
 */
#include "game/foundation/boards/CBoardSwitcher.h"

namespace {

CBoardSwitcher gNothing;
CBoardSwitcher* gInstalled = nullptr;

} // namespace

CBoardSwitcher& CBoardSwitcher::Get() {
    return gInstalled != nullptr ? *gInstalled : gNothing;
}

CBoardSwitcher* CBoardSwitcher::Install(CBoardSwitcher* source) {
    CBoardSwitcher* replaced = gInstalled;
    gInstalled = source;
    return replaced;
}
