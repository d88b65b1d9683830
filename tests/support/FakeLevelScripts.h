#pragma once
// A stand-in for the level's dialogs and scripted reactions: dialog answers are fields the
// test sets; every call is recorded by name with what it names.
#include <string>
#include <utility>
#include <vector>

#include "game/world/roles/CLevelScripts.h"

namespace testsupport {

class FakeLevelScripts : public CLevelScripts {
public:
    struct Call {
        std::string name;
        const void* first = nullptr;
        const void* second = nullptr;
        std::string file;
        float delay = 0.0f;
    };

    CGameDialog* StartDialog(const std::string& file, float delay) override {
        Record("StartDialog", nullptr, nullptr, file, delay);
        return delay > 0.0f ? nullptr : startedDialog;
    }
    CGameDialog* StartDialogPointingAt(const std::string& file, float x, float y) override {
        Record("StartDialogPointingAt", nullptr, nullptr, file, 0.0f);
        arrowPoints.push_back({x, y});
        return startedDialog;
    }
    bool HasActiveDialog() override { return activeDialog; }
    bool IsDialogPageDone() override { return dialogPageDone; }
    CGameDialog* GetOpenDialog() override { return openDialog; }
    void EndWolfTutorialPage() override { Record("EndWolfTutorialPage"); }
    void ProlongWolfTutorial() override { Record("ProlongWolfTutorial"); }
    void ProlongAddWorkerTutorial(CBuilding* building) override {
        Record("ProlongAddWorkerTutorial", building);
    }
    void HideHintArrow() override { Record("HideHintArrow"); }
    void OnBuildingBuilt(CBuilding* building) override { Record("OnBuildingBuilt", building); }
    void ApplyLevelObjectChanges(CBuilding* building) override {
        Record("ApplyLevelObjectChanges", building);
    }
    void OnConstructionStarted(CBuilding* building) override { Record("OnConstructionStarted", building); }
    void OnBearFed(CPerson* bear) override { Record("OnBearFed", bear); }
    void OnArrivedAtWork(CPerson* person) override { Record("OnArrivedAtWork", person); }
    void StartSheriffGliderFlight(CPerson* sheriff, CInteractionObj* target) override {
        Record("StartSheriffGliderFlight", sheriff, target);
    }
    bool TakeArrivedGangster(CPerson* gangster) override {
        Record("TakeArrivedGangster", gangster);
        return gangsterScript;
    }
    bool LeadsGangster() override { return gangsterScript; }
    bool HeroStandsFacingUp() override { return heroFacesUp; }
    bool WorkersCanFreeze() override { return workersFreeze; }
    const CBorderPostBlast* FindBorderPostBlast(const std::string&) override { return borderPostBlast; }
    std::vector<Ruba::CDrawableObject*> FindLevelObjects(const std::string&) override { return levelObjects; }

    CGameDialog* startedDialog = nullptr; // what StartDialog without delay returns; not owned
    CGameDialog* openDialog = nullptr;
    bool activeDialog = false;
    bool dialogPageDone = true;
    // The level's answers about its persons: a gangster script, the hero's pose, freezing.
    bool gangsterScript = false;
    bool heroFacesUp = false;
    bool workersFreeze = false;
    // The level's border-post blast and its own scene objects by name (not owned).
    const CBorderPostBlast* borderPostBlast = nullptr;
    std::vector<Ruba::CDrawableObject*> levelObjects;

    std::vector<Call> calls;
    // Where StartDialogPointingAt was asked to point, in call order.
    std::vector<std::pair<float, float>> arrowPoints;

private:
    void Record(const char* name, const void* first = nullptr, const void* second = nullptr,
                const std::string& file = std::string(), float delay = 0.0f) {
        calls.push_back(Call{name, first, second, file, delay});
    }
};

} // namespace testsupport
