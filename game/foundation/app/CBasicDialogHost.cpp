/*
 * Keeps the open dialogs in a map with at most one dialog per id. The host owns them and the root
 * only shows them, so a dialog is taken out of the root before it is deleted.
 */
#include "game/foundation/app/CBasicDialogHost.h"

#include "framework/app/AppWidgetManager.h"
#include "framework/app/RubaAppBase.h"
#include "framework/widgets/WidgetContainer.h"

CBasicDialogHost::~CBasicDialogHost() {
    // Dialogs still open when the host goes are the tree's to delete no more.
    for (auto& [id, dialog] : mDialogs) {
        if (mRoot != nullptr)
            mRoot->RemoveWidget(dialog);
        delete dialog;
    }
}

// Expects the dialog to be out of the map already.
void CBasicDialogHost::Dispose(Ruba::WidgetContainer* dialog) {
    if (mRoot != nullptr)
        mRoot->RemoveWidget(dialog);
    if (mApplication != nullptr)
        mApplication->DeferDelete(dialog);
    else
        delete dialog;
}

void CBasicDialogHost::AddDialog(int id, Ruba::WidgetContainer* dialog) {
    if (dialog == nullptr)
        return;
    // Closes the dialog that holds this id, whose pointer the next line would otherwise overwrite
    // and lose.
    RemoveDialog(id);
    mDialogs[id] = dialog;
    if (mRoot != nullptr) {
        mRoot->AddWidget(dialog);
        mRoot->SetFocus(dialog);
    }
}

Ruba::WidgetContainer* CBasicDialogHost::GetDialog(int id) {
    auto found = mDialogs.find(id);
    return found != mDialogs.end() ? found->second : nullptr;
}

bool CBasicDialogHost::RemoveDialog(int id) {
    auto found = mDialogs.find(id);
    if (found == mDialogs.end())
        return false;
    Ruba::WidgetContainer* dialog = found->second;
    // Erased first, so GetDialog no longer finds a dialog that is waiting for its deletion.
    mDialogs.erase(found);
    Dispose(dialog);
    return true;
}

void CBasicDialogHost::ClearPressedWidget() {
    if (mRoot != nullptr)
        mRoot->ForgetPressedWidget();
}
