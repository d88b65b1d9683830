#pragma once
// A stand-in for the level's stocks: the stocks and the price check are fields the test sets;
// payments, additions, spawned items, collections, highlights and effects are recorded. Payments and
// additions change the stocks as the level does (a payment keeps them at 0 or above).
#include <string>
#include <vector>

#include "game/world/roles/CLevelResources.h"

namespace testsupport {

class FakeLevelResources : public CLevelResources {
public:
    struct Amounts {
        ResourceAmount amount;
        float x = 0.0f;
        float y = 0.0f;
        bool showOnly = false;
    };
    struct Effect {
        std::string name;
        float x = 0.0f;
        float y = 0.0f;
    };
    struct Spawn {
        float x = 0.0f;
        float y = 0.0f;
        std::string resourceName;
        std::string sourceKind;
        int amount = 0;
        int index = 0;
        float delay = 0.0f;
    };

    ResourceAmount GetStock() override { return stock; }
    bool HasResources(const ResourceAmount& price, int workers) override {
        calls.push_back("HasResources");
        if (hasResourcesAnswer >= 0)
            return hasResourcesAnswer != 0;
        return stock.Covers(price) && freeWorkers >= workers;
    }
    void PayResources(const ResourceAmount& price, float x, float y, bool showOnly) override {
        calls.push_back("PayResources");
        payments.push_back(Amounts{price, x, y, showOnly});
        if (showOnly)
            return;
        stock = (stock - price).AtLeastZero();
    }
    void AddResources(const ResourceAmount& amount, float x, float y) override {
        calls.push_back("AddResources");
        additions.push_back(Amounts{amount, x, y, false});
        stock += amount;
    }
    CSpawnedResource* SpawnResource(float x, float y, const std::string& resourceName,
                                    const std::string& sourceKind, int amount, int index,
                                    float delay) override {
        calls.push_back("SpawnResource");
        spawns.push_back(Spawn{x, y, resourceName, sourceKind, amount, index, delay});
        return spawnAnswer;
    }
    bool IsResourceItemAvailable(const CSpawnedResource*) override { return itemAvailable; }
    void DropRobberLoot(float x, float y) override {
        calls.push_back("DropRobberLoot");
        loot.push_back(Amounts{ResourceAmount(), x, y, false});
    }
    void HighlightResourceSources(const std::string& resourceName) override {
        calls.push_back("HighlightResourceSources");
        highlighted.push_back(resourceName);
    }

    void SpawnEffect(const std::string& name, float x, float y) override {
        calls.push_back("SpawnEffect");
        effects.push_back(Effect{name, x, y});
    }

    ResourceAmount stock;
    int freeWorkers = 0;
    // -1: HasResources compares the stocks; 0 or 1: that answer.
    int hasResourcesAnswer = -1;
    CSpawnedResource* spawnAnswer = nullptr; // not owned
    bool itemAvailable = true;

    std::vector<std::string> calls; // every operation but the stock reads, in order
    std::vector<Amounts> payments;
    std::vector<Amounts> additions;
    std::vector<Spawn> spawns;
    std::vector<Amounts> loot; // only x and y
    std::vector<std::string> highlighted;
    std::vector<Effect> effects;
};

} // namespace testsupport
