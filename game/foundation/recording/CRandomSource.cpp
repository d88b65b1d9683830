/*
 * Keeps one installed pointer; while it is null a do-nothing object answers, and installing hands
 * back the pointer it replaced.
 */
#include "game/foundation/recording/CRandomSource.h"

namespace {

CRandomSource gNothing;
CRandomSource* gInstalled = nullptr;

} // namespace

CRandomSource& CRandomSource::Get() {
    return gInstalled != nullptr ? *gInstalled : gNothing;
}

CRandomSource* CRandomSource::Install(CRandomSource* source) {
    CRandomSource* replaced = gInstalled;
    gInstalled = source;
    return replaced;
}
