/*
 * Holds the installed image source in a file-local pointer, with a do-nothing object answering
 * while that pointer is null.
 */
#include "game/foundation/catalogues/CImageSource.h"

namespace {

CImageSource gNothing;
CImageSource* gInstalled = nullptr;

} // namespace

CImageSource& CImageSource::Get() {
    return gInstalled != nullptr ? *gInstalled : gNothing;
}

CImageSource* CImageSource::Install(CImageSource* source) {
    CImageSource* replaced = gInstalled;
    gInstalled = source;
    return replaced;
}
