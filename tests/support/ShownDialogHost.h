#pragma once
// The application's dialogs as a level board sees them: the ids a test says are up answer with
// a widget, and nothing else is.
#include <set>

#include "framework/widgets/WidgetContainer.h"
#include "game/foundation/dialogs/CDialogHost.h"

class ShownDialogHost : public CDialogHost {
public:
    void AddDialog(int, Ruba::WidgetContainer*) override {}
    Ruba::WidgetContainer* GetDialog(int id) override { return ids.count(id) != 0 ? &widget : nullptr; }
    bool RemoveDialog(int) override { return false; }
    int GetDialogCount() override { return static_cast<int>(ids.size()); }
    void ClearPressedWidget() override {}
    std::set<int> ids;
    Ruba::WidgetContainer widget;
};
