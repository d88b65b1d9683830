#pragma once
// Buildings under test: a small data folder with a game_settings.xml of a few building types,
// the level's role doubles, real workers, and recording stand-ins for the layouts and the
// effects a building uses.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/tuning/GameSettings.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingAttention.h"
#include "game/world/buildings/CBuildingEffects.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/buildings/CBuildingPanels.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "support/FakeBuildingLayouts.h"
#include "support/FakeLevel.h"
#include "support/FakeSceneBoard.h"
#include "support/TempFolder.h"

namespace buildingtest {

// The folders shown, in order, and the animation answers the test sets.
class RecordingLayouts : public testsupport::FakeBuildingLayouts {
public:
    struct Log {
        std::vector<std::string> shown;
        // The folders whose showing cross-faded from the layout before.
        std::vector<std::string> crossFaded;
        std::vector<float> speedFactors;
        int pauses = 0;
        int resumes = 0;
        bool paused = false;
        float animationLength = 10.0f;
        bool finished = true;
        // Path objects of the next layouts; taken out when the building binds them.
        std::vector<CVector2> pathCentres;
        // Path objects each showing of a folder brings (folders not listed leave pathCentres).
        std::map<std::string, std::vector<CVector2>> folderPaths;
        // Whether every point lies on the shown layout.
        bool containsPoint = false;
    };
    explicit RecordingLayouts(Log& log) : log_(&log) {}

    void Show(const std::string& folder, bool fadeOld) override {
        log_->shown.push_back(folder);
        if (fadeOld)
            log_->crossFaded.push_back(folder);
        auto found = log_->folderPaths.find(folder);
        if (found != log_->folderPaths.end())
            log_->pathCentres = found->second;
    }
    std::string GetShownFolder() const override { return log_->shown.empty() ? "" : log_->shown.back(); }
    float GetAnimationLength() const override { return log_->animationLength; }
    void SetAnimationsSpeedFactor(float factor) override { log_->speedFactors.push_back(factor); }
    void PauseAnimations(bool paused) override {
        ++(paused ? log_->pauses : log_->resumes);
        log_->paused = paused;
    }
    bool AreAnimationsFinished() const override { return log_->finished; }
    bool ContainsPoint(int, int) const override { return log_->containsPoint; }
    bool HasPathObjects() const override { return !log_->pathCentres.empty(); }
    std::vector<CVector2> TakePathCentres(CVector2&) override {
        std::vector<CVector2> centres;
        centres.swap(log_->pathCentres);
        return centres;
    }

private:
    Log* log_;
};

class RecordingEffects : public CBuildingEffects {
public:
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    void SpawnEmitter(const std::string& name, float x, float y) override {
        emitters.push_back(name);
        emitterPlaces.emplace_back(x, y);
    }
    void AddLoopedSound(const std::string& name) override { sounds.push_back("looped " + name); }
    std::vector<std::string> sounds;
    std::vector<std::string> emitters;
    std::vector<CVector2> emitterPlaces;
};

// The building types of the tests' data folder.
inline const char* kSettingsXml =
    "<settings><buildings_settings>"
    // An ordinary producer: paid when ordered, one cycle per order.
    "<storehouse gold_build_cost='10' wood_build_cost='2' gold_repair_cost='4' gold_upgrade_cost='7'"
    " build_time='1' repair_time='2' upgrade_time='0.5' resource_name='wood' resource_count='23'"
    " spawn_resource_batch_count='3' produce_time='1' spawn_resource_count_before_empty='2'"
    " interaction_name='work_store' build_interaction_name='build_store'/>"
    // Built in two stages.
    "<tower gold_build_cost='1' build_time='0.5' build_count_to_build='2'/>"
    // A long construction paid step by step.
    "<bridge gold_build_cost='10' build_time='20' long_time_building_procces='1'"
    " workers_to_build_count='2'/>"
    // Workers inside, repeating cycles until the stock runs out.
    "<sawmill_work worker_placed_inside='1' resource_name='wood' resource_count='10' produce_time='1'"
    " spawn_resource_count_before_empty='2' empty_sound='sounds/empty_mill'/>"
    // Items spawned before the end of the cycle, timed to the animation.
    "<gold_mine spawn_resource_shift='30 10' worker_placed_inside='1' resource_name='gold'"
    " resource_count='5' produce_time='25' spawn_resource_count_before_empty='3'/>"
    "<indian_hut resource_count='20' spawn_resource_count_before_empty='2' produce_time='0'>"
    "<action_buttons><b name='buy_food_1' gold_cost='2' produce_name='food' produce_count='10'/>"
    "<b name='buy_food_2' gold_cost='5' produce_name='food' produce_count='30'/>"
    "</action_buttons></indian_hut>"
    // A trade whose first action is its largest: a smaller one's cycles use none of its stock.
    "<coal_store resource_count='30' spawn_resource_count_before_empty='2' produce_time='0'>"
    "<action_buttons><b name='buy_coal_2' gold_cost='5' produce_name='coal' produce_count='30'/>"
    "<b name='buy_coal_1' gold_cost='2' produce_name='coal' produce_count='10'/>"
    "</action_buttons></coal_store>"
    // Types with reactions of their own when they are finished.
    "<camp build_time='0.1'/><lodge worker_placed_inside='1' build_time='0.1'/>"
    "<research_point build_time='0.1'/><fence obstacle='1' build_time='0.1'/>"
    "</buildings_settings></settings>";

class BuildingTest : public ::testing::Test {
protected:
    BuildingTest() { LoadGameSettings(folder.write("data/game_settings.xml", kSettingsXml)); }
    ~BuildingTest() override { ResetGameSettings(); }

    // A building standing on a level object with the property words.
    std::unique_ptr<CBuilding> Make(const std::string& type, const std::string& state,
                                    const std::string& words = std::string()) {
        levelObjects.push_back(std::make_unique<Ruba::CDrawableObject>("", &board));
        levelObjects.back()->SetPosition(100, 200);
        levelObjects.back()->propertyText = words;
        CBuilding::Links links;
        links.layouts = std::make_unique<RecordingLayouts>(layouts);
        links.effects = &effects;
        return std::make_unique<CBuilding>(levelObjects.back().get(), type, state, level.context,
                                           std::move(links));
    }
    // One update: the worker's step (when given) before the building's frame update.
    bool Update(CBuilding& building, CPerson* person) {
        const bool ended = person ? static_cast<CInteractionObj&>(building).DoWork(*person) : false;
        building.UpdateFrame();
        return ended;
    }
    // Updates until the building's work step reports its end or the limit is reached; the
    // number of updates taken, or -1.
    int WorkUntilEnd(CBuilding& building, int limit = 100000) {
        for (int i = 1; i <= limit; ++i)
            if (Update(building, worker()))
                return i;
        return -1;
    }
    // Real workers of the level double, made when first asked for; the building works on
    // them as on the level's persons.
    CPerson* worker(int index = 0) {
        std::unique_ptr<CPerson>& slot = workers.at(static_cast<size_t>(index));
        if (!slot)
            slot = std::make_unique<CPerson>(level.context, nullptr, nullptr, "worker", std::vector<int>{});
        return slot.get();
    }
    // The level answers every spawn with one item of 5 lying on the map, so that a producer's
    // spawns are counted and block it as a lying item does.
    void AnswerSpawnsWithAnItem() {
        spawnObject = std::make_unique<Ruba::CDrawableObject>("", nullptr);
        spawnItem = std::make_unique<CSpawnedResource>(level.context, spawnObject.get(), 5);
        level.resources.spawnAnswer = spawnItem.get();
    }
    // That many updates of the first worker's step and the building's frame.
    void Work(CBuilding& building, int updates) {
        for (int i = 0; i < updates; ++i)
            Update(building, worker());
    }
    int TotalPaid(int resource) const {
        int total = 0;
        for (const auto& payment : level.resources.payments)
            if (!payment.showOnly)
                total += payment.amount[kResources[static_cast<size_t>(resource)]];
        return total;
    }

    testsupport::TempFolder folder;
    testsupport::FakeLevel level;
    testsupport::FakeSceneBoard board;
    RecordingLayouts::Log layouts;
    RecordingEffects effects;
    std::vector<std::unique_ptr<Ruba::CDrawableObject>> levelObjects;
    std::array<std::unique_ptr<CPerson>, 3> workers;
    std::unique_ptr<Ruba::CDrawableObject> spawnObject;
    std::unique_ptr<CSpawnedResource> spawnItem;
};

} // namespace buildingtest
