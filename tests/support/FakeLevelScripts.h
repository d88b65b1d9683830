#pragma once
// A stand-in for the level's scripted reactions: the level's answers are fields the test sets;
// every reaction is recorded by name with what it names.
#include <string>
#include <vector>

#include "game/world/roles/CLevelScripts.h"

namespace testsupport {

class FakeLevelScripts : public CLevelScripts {
public:
    struct Call {
        std::string name;
        const void* first = nullptr;
    };

    void OnBuildingBuilt(CBuilding* building) override { Record("OnBuildingBuilt", building); }
    void ApplyLevelObjectChanges(CBuilding* building) override {
        Record("ApplyLevelObjectChanges", building);
    }
    void OnConstructionStarted(CBuilding* building) override { Record("OnConstructionStarted", building); }
    void OnBearFed(CPerson* bear) override { Record("OnBearFed", bear); }
    void OnArrivedAtWork(CPerson* person) override { Record("OnArrivedAtWork", person); }
    bool TakeArrivedGangster(CPerson* gangster) override {
        Record("TakeArrivedGangster", gangster);
        return gangsterScript;
    }
    bool LeadsGangster() override { return gangsterScript; }
    bool HeroStandsFacingUp() override { return heroFacesUp; }
    bool WorkersCanFreeze() override { return workersFreeze; }
    const CBorderPostBlast* FindBorderPostBlast(const std::string&) override { return borderPostBlast; }

    // The level's answers about its persons: a gangster script, the hero's pose, freezing.
    bool gangsterScript = false;
    bool heroFacesUp = false;
    bool workersFreeze = false;
    // The level's border-post blast (not owned).
    const CBorderPostBlast* borderPostBlast = nullptr;

    std::vector<Call> calls;

private:
    void Record(const char* name, const void* first) { calls.push_back(Call{name, first}); }
};

} // namespace testsupport
