/*
 * Keeps the installed font source in one pointer; while that is null, callers get the shared
 * do-nothing object.
 */
#include "game/foundation/ui/CFontSource.h"

namespace {

CFontSource gNothing;
CFontSource* gInstalled = nullptr;

} // namespace

CFontSource& CFontSource::Get() {
    return gInstalled != nullptr ? *gInstalled : gNothing;
}

CFontSource* CFontSource::Install(CFontSource* source) {
    CFontSource* replaced = gInstalled;
    gInstalled = source;
    return replaced;
}
