/*
 * Holds the installed pointer and a static fallback object; Get returns one of them, and Install
 * exchanges the pointer.
 */
#include "game/foundation/profiles/CProfileSource.h"

namespace {

CProfileSource gNothing;
CProfileSource* gInstalled = nullptr;

} // namespace

CProfileSource& CProfileSource::Get() {
    return gInstalled != nullptr ? *gInstalled : gNothing;
}

CProfileSource* CProfileSource::Install(CProfileSource* source) {
    CProfileSource* replaced = gInstalled;
    gInstalled = source;
    return replaced;
}
