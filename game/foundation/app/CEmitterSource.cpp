/*
 * Holds the process-wide pointer to the installed emitter source and answers with a plain
 * do-nothing object while it is null.
 */
#include "game/foundation/app/CEmitterSource.h"

namespace {

CEmitterSource gNothing;
CEmitterSource* gInstalled = nullptr;

} // namespace

CEmitterSource& CEmitterSource::Get() {
    return gInstalled != nullptr ? *gInstalled : gNothing;
}

CEmitterSource* CEmitterSource::Install(CEmitterSource* source) {
    CEmitterSource* replaced = gInstalled;
    gInstalled = source;
    return replaced;
}
