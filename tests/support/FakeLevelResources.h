#pragma once
// A stand-in for the level's stocks: the stocks and the price check are fields the test sets;
// payments, additions, spawned items, collections, highlights and effects are recorded. Payments and
// additions change the stocks as the level does (a payment keeps them at 0 or above).
#include <algorithm>
#include <string>
#include <vector>

#include "game/world/roles/CLevelResources.h"

namespace testsupport {

class FakeLevelResources : public CLevelResources {
public:
    struct Amounts {
        int gold = 0;
        int food = 0;
        int wood = 0;
        int coal = 0;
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

    int GetGold() override { return gold; }
    int GetFood() override { return food; }
    int GetWood() override { return wood; }
    int GetCoal() override { return coal; }
    bool HasResources(int g, int f, int w, int c, int workers) override {
        calls.push_back("HasResources");
        if (hasResourcesAnswer >= 0)
            return hasResourcesAnswer != 0;
        return gold >= g && food >= f && wood >= w && coal >= c && freeWorkers >= workers;
    }
    void PayResources(int g, int f, int w, int c, float x, float y, bool showOnly) override {
        calls.push_back("PayResources");
        payments.push_back(Amounts{g, f, w, c, x, y, showOnly});
        if (showOnly)
            return;
        gold = std::max(0, gold - g);
        food = std::max(0, food - f);
        wood = std::max(0, wood - w);
        coal = std::max(0, coal - c);
    }
    void AddResources(int g, int f, int w, int c, float x, float y) override {
        calls.push_back("AddResources");
        additions.push_back(Amounts{g, f, w, c, x, y, false});
        gold += g;
        food += f;
        wood += w;
        coal += c;
    }
    CSpawnedResource* SpawnResource(float x, float y, const std::string& resourceName,
                                    const std::string& sourceKind, int amount, int index,
                                    float delay) override {
        calls.push_back("SpawnResource");
        spawns.push_back(Spawn{x, y, resourceName, sourceKind, amount, index, delay});
        return spawnAnswer;
    }
    void OnResourceCollected(CSpawnedResource& item) override {
        calls.push_back("OnResourceCollected");
        collected.push_back(&item);
    }
    bool IsResourceItemAvailable(const CSpawnedResource*) override { return itemAvailable; }
    void DropRobberLoot(float x, float y) override {
        calls.push_back("DropRobberLoot");
        loot.push_back(Amounts{0, 0, 0, 0, x, y, false});
    }
    void HighlightResourceSources(const std::string& resourceName) override {
        calls.push_back("HighlightResourceSources");
        highlighted.push_back(resourceName);
    }

    void SpawnEffect(const std::string& name, float x, float y) override {
        calls.push_back("SpawnEffect");
        effects.push_back(Effect{name, x, y});
    }

    int gold = 0;
    int food = 0;
    int wood = 0;
    int coal = 0;
    int freeWorkers = 0;
    // -1: HasResources compares the stocks; 0 or 1: that answer.
    int hasResourcesAnswer = -1;
    CSpawnedResource* spawnAnswer = nullptr; // not owned
    bool itemAvailable = true;

    std::vector<std::string> calls; // every operation but the stock reads, in order
    std::vector<Amounts> payments;
    std::vector<Amounts> additions;
    std::vector<Spawn> spawns;
    std::vector<CSpawnedResource*> collected;
    std::vector<Amounts> loot; // only x and y
    std::vector<std::string> highlighted;
    std::vector<Effect> effects;
};

} // namespace testsupport
