#pragma once
// A stand-in for the parts of the level its goals read and ask (Level() hands them): the level
// id, the board's width, the buildings, persons and resources the test sets, and a record of the
// dialogs, sounds, effects, highlights and hint-arrow hiding (once every goal is done) asked
// for. Effects are FakeGoalEffects that arrive after flightUpdates; spawnEffects false makes
// none.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/tuning/ResourceAmount.h"
#include "game/level/goals/CGoalBuildings.h"
#include "game/level/goals/CGoalPersons.h"
#include "game/level/goals/CLevelGoals.h"
#include "game/level/goals/CResourceTally.h"
#include "game/level/stage/CLevelStage.h"
#include "game/world/effects/CEffectList.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CResourceHighlights.h"
#include "game/world/roles/CWorldDialogs.h"
#include "support/FakeGoalEffect.h"
#include "support/FakeSceneBoard.h"
#include "support/SoundCallRecorder.h"

namespace testsupport {

class FakeGoalWorld : public CLevelStatus,
                      public CLevelStage,
                      public CGoalBuildings,
                      public CResourceHighlights,
                      public CGoalPersons,
                      public CResourceTally,
                      public CWorldDialogs {
public:
    struct Spawn {
        float x = 0.0f;
        float y = 0.0f;
        float toX = 0.0f;
        float toY = 0.0f;
    };
    struct Dialog {
        std::string file;
        float delay = 0.0f;
    };

    // The parts of the level the goals are handed: all of them this one.
    CLevelGoals::Level Level() {
        return {*this,
                *this,
                *this,
                *this,
                *this,
                *this,
                *this,
                [this](float x, float y, float toX, float toY) { return SpawnCompletionEffect(x, y, toX, toY); }};
    }

    // --- CLevelStatus: the level id; the rest as at the start of play.
    int GetLevelId() override { return levelId; }
    bool IsStarted() override { return true; }
    bool HasMaleHero() override { return true; }
    float GetWorkSpeedFactor() override { return 1.0f; }
    float GetFastRunMultiplier() override { return 1.0f; }
    float GetFastWorkMultiplier() override { return 1.0f; }
    bool IsCheatFastWork() override { return false; }

    // --- CLevelStage: the width and the sounds; the rest answers quietly.
    CSceneBoard& GetScene() override { return scene_; }
    const std::vector<Ruba::CDrawableObject*>& GetSceneObjects() override { return sceneObjects_; }
    std::vector<Ruba::CDrawableObject*> FindSceneObjects(const std::string&) override { return {}; }
    Ruba::CDrawableObject* MakeSceneObject(const std::string&, const std::string&, float, float) override {
        return nullptr;
    }
    Ruba::CDrawableObject* AddSceneObject(std::unique_ptr<Ruba::CDrawableObject> object) override {
        added_.push_back(std::move(object));
        return added_.back().get();
    }
    void TakeOutSceneObject(Ruba::CDrawableObject*) override {}
    void DrawOverScene(Ruba::CDrawableObject*) override {}
    int GetBoardWidth() override { return boardWidth; }
    int GetBoardHeight() override { return 768; }
    bool IsBoardOnScreen() override { return true; }
    std::string GetLevelFileName() override { return std::string(); }
    int GetUpdateCount() const override { return 0; }
    void ScheduleSound(const std::string&, float, int) override {}
    void SpawnEffect(const std::string&, float, float) override {}
    void LockInput(float) override {}
    bool IsPickingLocked() override { return false; }
    CEffectList& GetEffects() override { return effectList_; }

    // --- CWorldDialogs: the goals' dialogs and the hint arrow's hiding are recorded.
    CGameDialog* StartDialog(const std::string& file, float delay) override {
        dialogs.push_back(Dialog{file, delay});
        return nullptr;
    }
    CGameDialog* StartDialogPointingAt(const std::string&, float, float) override { return nullptr; }
    CGameDialog* GetOpenDialog() override { return nullptr; }
    bool IsDialogPageDone() override { return true; }
    void EndWolfTutorialPage() override {}
    void ProlongWolfTutorial() override {}
    void ProlongAddWorkerTutorial(CBuilding*) override {}
    void HideHintArrow() override { ++allDoneCalls; }

    // --- CGoalBuildings, CGoalPersons, CResourceTally, CResourceHighlights.
    int GetBuildingCount() const override { return static_cast<int>(buildings.size()); }
    CGoalBuilding DescribeBuilding(int index) override { return buildings.at(static_cast<size_t>(index)); }
    int CountReachableBears() const override { return reachableBears; }
    int GetResourceCount(const std::string& name) const override { return stock.Get(name); }
    int GetWorkerCount() override { return workers; }
    int GetFreedWorkerCount() const override { return freedWorkers; }
    int GetProducedTotal(const std::string& sourceName) const override {
        for (const auto& [name, amount] : produced)
            if (name == sourceName)
                return amount;
        return 0;
    }
    std::unique_ptr<CGoalEffect> SpawnCompletionEffect(float x, float y, float toX, float toY) {
        spawns.push_back(Spawn{x, y, toX, toY});
        if (!spawnEffects)
            return nullptr;
        effects.push_back(std::make_unique<FakeGoalEffect::Record>());
        return std::make_unique<FakeGoalEffect>(*effects.back(), flightUpdates, windDownUpdates);
    }
    void PulseBuilding(int index, int swings) override {
        pulsedBuildings.push_back(index);
        lastSwings = swings;
    }
    void HighlightResourceSources(const std::string& name) override { highlightedResources.push_back(name); }
    void PulseCutOffWorkers(int swings) override {
        ++cutOffPulses;
        lastSwings = swings;
    }

    // What the test sets.
    int levelId = 1;
    int boardWidth = 1024;
    std::vector<CGoalBuilding> buildings;
    int reachableBears = 0;
    ResourceAmount stock;
    int workers = 1;
    int freedWorkers = 0;
    std::vector<std::pair<std::string, int>> produced;
    bool spawnEffects = true;
    int flightUpdates = 5;
    int windDownUpdates = 2;

    // What was asked.
    std::vector<Dialog> dialogs;
    std::vector<std::string> sounds; // played while the world lives
    SoundCallRecorder soundRecorder{sounds, ""};
    std::vector<Spawn> spawns;
    std::vector<std::unique_ptr<FakeGoalEffect::Record>> effects;
    int allDoneCalls = 0; // the hint arrow hidden, once every goal is done
    std::vector<int> pulsedBuildings;
    std::vector<std::string> highlightedResources;
    int cutOffPulses = 0;
    int lastSwings = 0;

private:
    FakeSceneBoard scene_;
    std::vector<Ruba::CDrawableObject*> sceneObjects_;
    CEffectList effectList_;
    std::vector<std::unique_ptr<Ruba::CDrawableObject>> added_;
};

} // namespace testsupport
