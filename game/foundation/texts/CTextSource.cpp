/*
 * Keeps one pointer to the installed source, without owning it, and falls back to a do-nothing
 * object while that pointer is null.
 */
#include "game/foundation/texts/CTextSource.h"

namespace {

CTextSource gNothing;
CTextSource* gInstalled = nullptr;

} // namespace

CTextSource& CTextSource::Get() {
    return gInstalled != nullptr ? *gInstalled : gNothing;
}

CTextSource* CTextSource::Install(CTextSource* source) {
    CTextSource* replaced = gInstalled;
    gInstalled = source;
    return replaced;
}
