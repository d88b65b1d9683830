/*
 * Spreads the dialogs over two stores by type: framework dialogs go to the widget manager, other
 * widgets to the basic host. AddDialog clears the id in the other store, so lookups, removals and
 * the count can simply combine the two.
 */
#include "game/foundation/app/CManagerDialogHost.h"

#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"

CManagerDialogHost::CManagerDialogHost(Ruba::WidgetManager* manager, Ruba::RubaAppBase* application)
    : mManager(manager), mPlain(manager, application) {}

CManagerDialogHost::~CManagerDialogHost() {
    // Dialogs still open when the host goes (a run that never reached the shutdown) are taken
    // out of the manager and deleted now, while the manager still exists.
    for (int id = kFirstGameDialog; id <= kLastGameDialog; ++id)
        if (Ruba::Dialog* dialog = mManager->GetDialog(id)) {
            // Taken out of the table before the delete, so the manager is not left with a pointer
            // to a dead dialog.
            mManager->DropDialog(id, true, false);
            delete dialog;
        }
}

void CManagerDialogHost::AddDialog(int id, Ruba::WidgetContainer* dialog) {
    if (dialog == nullptr)
        return;
    auto* framed = dynamic_cast<Ruba::Dialog*>(dialog);
    if (framed == nullptr) {
        // GetDialog asks the manager first, so a dialog left there would hide the new widget.
        mManager->RemoveDialog(id);
        mPlain.AddDialog(id, dialog);
        return;
    }
    mPlain.RemoveDialog(id);
    mManager->AddDialog(id, framed);
    mManager->SetFocus(framed);
}

Ruba::WidgetContainer* CManagerDialogHost::GetDialog(int id) {
    if (Ruba::Dialog* dialog = mManager->GetDialog(id))
        return dialog;
    return mPlain.GetDialog(id);
}

bool CManagerDialogHost::RemoveDialog(int id) {
    if (mManager->RemoveDialog(id))
        return true;
    return mPlain.RemoveDialog(id);
}

int CManagerDialogHost::GetDialogCount() {
    return mManager->GetDialogCount() + mPlain.GetDialogCount();
}

void CManagerDialogHost::ClearPressedWidget() {
    mManager->ForgetPressedWidget();
}
