#pragma once
// The application's dialogs by id, for a board under test: a dialog is any widget, kept until
// it is removed.
#include <map>
#include <memory>

#include "framework/widgets/WidgetContainer.h"
#include "game/foundation/dialogs/CDialogHost.h"

class FakeDialogHost : public CDialogHost {
public:
    void AddDialog(int id, Ruba::WidgetContainer* dialog) override { dialogs[id].reset(dialog); }
    Ruba::WidgetContainer* GetDialog(int id) override {
        auto found = dialogs.find(id);
        return found == dialogs.end() ? nullptr : found->second.get();
    }
    bool RemoveDialog(int id) override { return dialogs.erase(id) != 0; }
    int GetDialogCount() override { return static_cast<int>(dialogs.size()); }
    void ClearPressedWidget() override {}
    std::map<int, std::unique_ptr<Ruba::WidgetContainer>> dialogs;
};
