#pragma once
// The dialogs kept as plain children of the widget tree's root: shown on top of what is
// there, focused, and deleted at the end of the main-loop pass when closed. The full widget
// manager keeps its own dialog table; an application on it goes through that instead.
#include <map>

#include "game/foundation/dialogs/CDialogHost.h"

namespace Ruba {
class AppWidgetManager;
class RubaAppBase;
class WidgetContainer;
} // namespace Ruba

class CBasicDialogHost : public CDialogHost {
public:
    // The root the dialogs join, and the application that defers their deletion (null: they
    // are deleted at once).
    CBasicDialogHost(Ruba::AppWidgetManager* root, Ruba::RubaAppBase* application)
        : mRoot(root), mApplication(application) {}
    ~CBasicDialogHost() override;

    void AddDialog(int id, Ruba::WidgetContainer* dialog) override;
    Ruba::WidgetContainer* GetDialog(int id) override;
    bool RemoveDialog(int id) override;
    int GetDialogCount() override { return static_cast<int>(mDialogs.size()); }
    // The root forgets the widget holding the buttons.
    void ClearPressedWidget() override;

private:
    void Dispose(Ruba::WidgetContainer* dialog);

    Ruba::AppWidgetManager* mRoot;
    Ruba::RubaAppBase* mApplication;
    std::map<int, Ruba::WidgetContainer*> mDialogs;
};
