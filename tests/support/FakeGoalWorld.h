#pragma once
// A stand-in for the level as its goals see it (and for the resources they count): the
// buildings and counters the test sets, and a record of the dialogs, sounds, effects,
// highlights and the all-done notice asked for. Effects are FakeGoalEffects that arrive after
// flightUpdates; spawnEffects false makes none.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/tuning/ResourceAmount.h"
#include "game/level/goals/CGoalWorld.h"
#include "game/level/goals/CResourceTally.h"
#include "support/FakeGoalEffect.h"

namespace testsupport {

class FakeGoalWorld : public CGoalWorld, public CResourceTally {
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

    int GetLevelId() override { return levelId; }
    int GetBoardWidth() override { return boardWidth; }
    int GetBuildingCount() override { return static_cast<int>(buildings.size()); }
    CGoalBuilding GetBuilding(int index) override { return buildings.at(static_cast<size_t>(index)); }
    int CountReachableBears() override { return reachableBears; }
    int GetResourceCount(const std::string& name) const override { return stock.Get(name); }
    int GetWorkerCount() override { return workers; }
    int GetFreedWorkerCount() override { return freedWorkers; }
    int GetProducedTotal(const std::string& sourceName) const override {
        for (const auto& [name, amount] : produced)
            if (name == sourceName)
                return amount;
        return 0;
    }
    void StartGoalDialog(const std::string& file, float delay) override {
        dialogs.push_back(Dialog{file, delay});
    }
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    std::unique_ptr<CGoalEffect> SpawnCompletionEffect(float x, float y, float toX, float toY) override {
        spawns.push_back(Spawn{x, y, toX, toY});
        if (!spawnEffects)
            return nullptr;
        effects.push_back(std::make_unique<FakeGoalEffect::Record>());
        return std::make_unique<FakeGoalEffect>(*effects.back(), flightUpdates, windDownUpdates);
    }
    void OnAllGoalsDone() override { ++allDoneCalls; }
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
    std::vector<std::string> sounds;
    std::vector<Spawn> spawns;
    std::vector<std::unique_ptr<FakeGoalEffect::Record>> effects;
    int allDoneCalls = 0;
    std::vector<int> pulsedBuildings;
    std::vector<std::string> highlightedResources;
    int cutOffPulses = 0;
    int lastSwings = 0;
};

} // namespace testsupport
