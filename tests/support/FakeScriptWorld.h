#pragma once
// A stand-in for the level as its scripts see it: a level id and a first-play answer the test
// sets, empty lists (every object a script names is missing), and a record, in order, of the
// dialogs, shakes, sounds, effects, locks, hint-arrow steps and errands asked for.
#include <memory>
#include <string>
#include <vector>

#include "game/level/dialogs/CScriptDialogs.h"
#include "game/level/goals/CLevelGoals.h"
#include "game/level/population/CBuiltBuildingPersons.h"
#include "game/level/profile/CLevelProfile.h"
#include "game/level/scripts/CScriptWorld.h"
#include "game/level/sheriff/CGliderFlights.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "support/FakeGoalWorld.h"

namespace testsupport {

class FakeScriptWorld : public CScriptWorld,
                        public CLevelProfile,
                        public CScriptDialogs,
                        public CGliderFlights,
                        public CBuiltBuildingPersons {
public:
    int GetLevelId() override { return levelId; }
    bool IsFirstPlay() override { return firstPlay; }
    bool HasProfile() override { return true; }
    bool IsProfileFlagSet(const std::string&) override { return false; }
    void SetProfileFlag(const std::string&) override {}
    void StoreLevelResult(int, int) override {}
    const std::vector<std::unique_ptr<CBuilding>>& GetScriptBuildings() override { return buildings_; }
    const std::vector<std::unique_ptr<CResourceProducer>>& GetScriptProducers() override {
        return producers_;
    }
    const std::vector<std::unique_ptr<CPerson>>& GetScriptPersons() override { return persons_; }
    const std::vector<Ruba::CDrawableObject*>& GetSceneObjects() override { return objects_; }
    Ruba::CDrawableObject* FindSceneObject(const std::string&) override { return nullptr; }
    std::vector<Ruba::CDrawableObject*> FindSceneObjects(const std::string&) override { return {}; }
    CVector2 FindObjectToOrder(const std::string& kind, CInteractionObj** found) override {
        calls.push_back("order " + kind);
        *found = nullptr;
        return CVector2();
    }
    bool HasUnbuiltMarkedBuilding(const std::string&) override { return false; }
    CVector2 GetBuildingObjectCentre(const CBuilding*, CVector2 fallback) override { return fallback; }
    CWayPoint* FindNearestWayPoint(float, float, float, float*) override { return nullptr; }
    CWayPoint* FindWayPointById(int) override { return nullptr; }
    CLevelGoals& GetScriptGoals() override { return goals; }
    void UpdateTaskProgress(float, float, bool, int) override { calls.push_back("progress"); }
    CGameDialog* StartDialog(const std::string& file, float delay) override {
        calls.push_back("dialog " + file + " " + Seconds(delay));
        return nullptr;
    }
    void ShakeCamera(const std::string& file, float delay) override {
        calls.push_back("shake " + file + " " + Seconds(delay));
    }
    void ScheduleScriptSound(const std::string& name, float delay, int) override {
        calls.push_back("sound " + name + " " + Seconds(delay));
    }
    void SpawnScriptEmitter(float, float, const std::string& name) override {
        calls.push_back("emitter " + name);
    }
    void LockInput(float seconds) override { calls.push_back("lock " + Seconds(seconds)); }
    void HideStartHint() override { calls.push_back("hide start hint"); }
    CGameDialog* StartDialogPointingAt(const std::string&, float, float) override { return nullptr; }
    CGameDialog* GetOpenDialog() override { return nullptr; }
    bool IsDialogPageDone() override { return true; }
    void EndWolfTutorialPage() override {}
    void ProlongWolfTutorial() override {}
    void ProlongAddWorkerTutorial(CBuilding*) override {}
    void DrawOverScene(Ruba::CDrawableObject*) override { calls.push_back("draw over"); }
    Ruba::CDrawableObject* GetLevelHintArrow() override { return nullptr; }
    Ruba::CDrawableObject* MakeHintArrow() override { return nullptr; }
    void SetHintTimer(float seconds) override { calls.push_back("hint timer " + Seconds(seconds)); }
    void HideHintArrow() override { calls.push_back("hide hint arrow"); }
    void SendToGlider() override { calls.push_back("sheriff to glider"); }
    void StartGliderFlight(CPerson*, CInteractionObj*) override { calls.push_back("glider flight"); }
    // What every level's persons do is not the scripts' own: nothing is recorded.
    void OnBuildingBuilt(CBuilding*) override {}

    // Seconds as the record writes them: to a tenth.
    static std::string Seconds(float seconds) {
        const int tenths = static_cast<int>(seconds * 10.0f + (seconds < 0.0f ? -0.5f : 0.5f));
        std::string text =
            std::to_string(tenths / 10) + "." + std::to_string((tenths < 0 ? -tenths : tenths) % 10);
        return tenths < 0 && tenths > -10 ? "-" + text : text;
    }

    int levelId = 1;
    bool firstPlay = true;
    FakeGoalWorld goalWorld;
    CLevelGoals goals{goalWorld, goalWorld};
    std::vector<std::string> calls;

private:
    std::vector<std::unique_ptr<CBuilding>> buildings_;
    std::vector<std::unique_ptr<CResourceProducer>> producers_;
    std::vector<std::unique_ptr<CPerson>> persons_;
    std::vector<Ruba::CDrawableObject*> objects_;
};

} // namespace testsupport
