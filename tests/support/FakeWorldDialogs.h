#pragma once
// A stand-in for the level's dialogs as world objects open and read them: the answers are
// fields the test sets; every call is recorded by name with what it names.
#include <string>
#include <utility>
#include <vector>

#include "game/world/roles/CWorldDialogs.h"

namespace testsupport {

class FakeWorldDialogs : public CWorldDialogs {
public:
    struct Call {
        std::string name;
        const CBuilding* building = nullptr;
        std::string file;
        float delay = 0.0f;
    };

    CGameDialog* StartDialog(const std::string& file, float delay) override {
        Record("StartDialog", nullptr, file, delay);
        return delay > 0.0f ? nullptr : startedDialog;
    }
    CGameDialog* StartDialogPointingAt(const std::string& file, float x, float y) override {
        Record("StartDialogPointingAt", nullptr, file);
        arrowPoints.push_back({x, y});
        return startedDialog;
    }
    CGameDialog* GetOpenDialog() override { return openDialog; }
    bool IsDialogPageDone() override { return dialogPageDone; }
    void EndWolfTutorialPage() override { Record("EndWolfTutorialPage"); }
    void ProlongWolfTutorial() override { Record("ProlongWolfTutorial"); }
    void ProlongAddWorkerTutorial(CBuilding* building) override {
        Record("ProlongAddWorkerTutorial", building);
    }
    void HideHintArrow() override { Record("HideHintArrow"); }

    CGameDialog* startedDialog = nullptr; // what StartDialog without delay returns; not owned
    CGameDialog* openDialog = nullptr;    // not owned
    bool dialogPageDone = true;

    std::vector<Call> calls;
    // Where StartDialogPointingAt was asked to point, in call order.
    std::vector<std::pair<float, float>> arrowPoints;

private:
    void Record(const char* name, const CBuilding* building = nullptr,
                const std::string& file = std::string(), float delay = 0.0f) {
        calls.push_back(Call{name, building, file, delay});
    }
};

} // namespace testsupport
