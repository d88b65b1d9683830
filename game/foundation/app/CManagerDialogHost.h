#pragma once
// The dialogs kept in the full widget manager's own dialog table: a game dialog (a framework
// dialog) is registered under its id there, so a modal one becomes the modal layer and the
// board below it takes no input while it is open; closing it ends the layer and defers its
// deletion to the end of the main-loop pass. A widget that is not a framework dialog is kept
// as a plain child of the root, as the basic host does.
#include <memory>

#include "game/foundation/app/CBasicDialogHost.h"
#include "game/foundation/dialogs/CDialogHost.h"

namespace Ruba {
class WidgetManager;
} // namespace Ruba

class CManagerDialogHost : public CDialogHost {
public:
    CManagerDialogHost(Ruba::WidgetManager* manager, Ruba::RubaAppBase* application);
    ~CManagerDialogHost() override;

    void AddDialog(int id, Ruba::WidgetContainer* dialog) override;
    Ruba::WidgetContainer* GetDialog(int id) override;
    bool RemoveDialog(int id) override;
    int GetDialogCount() override;
    // The manager forgets the widget holding the buttons.
    void ClearPressedWidget() override;

private:
    Ruba::WidgetManager* mManager;
    CBasicDialogHost mPlain;
};
