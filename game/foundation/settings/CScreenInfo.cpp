/*
 * Keeps a pointer to the installed screen source and answers with a static default object while
 * that pointer is null.
 */
#include "game/foundation/settings/CScreenInfo.h"

namespace {

CScreenInfo gNothing;
CScreenInfo* gInstalled = nullptr;

} // namespace

CScreenInfo& CScreenInfo::Get() {
    return gInstalled != nullptr ? *gInstalled : gNothing;
}

CScreenInfo* CScreenInfo::Install(CScreenInfo* source) {
    CScreenInfo* replaced = gInstalled;
    gInstalled = source;
    return replaced;
}
