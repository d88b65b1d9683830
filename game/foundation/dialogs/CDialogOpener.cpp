/*
 * Holds the installed pointer and a static fallback object; Get chooses between them, and Install
 * swaps the pointer.
 */
#include "game/foundation/dialogs/CDialogOpener.h"

namespace {

CDialogOpener gNothing;
CDialogOpener* gInstalled = nullptr;

} // namespace

CDialogOpener& CDialogOpener::Get() {
    return gInstalled != nullptr ? *gInstalled : gNothing;
}

CDialogOpener* CDialogOpener::Install(CDialogOpener* source) {
    CDialogOpener* replaced = gInstalled;
    gInstalled = source;
    return replaced;
}
