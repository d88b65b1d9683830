#pragma once
// A stand-in for the level as its stock sees it: the free workers the test sets, the item
// pictures kept as the scene would keep them, and a record, in order, of what was asked for.
#include <memory>
#include <string>
#include <vector>

#include "game/level/stock/CStockWorld.h"
#include "game/world/objects/CDrawableObject.h"

namespace testsupport {

class FakeStockWorld : public CStockWorld {
public:
    int CountFreeWorkers() override { return freeWorkers; }
    void RecountGoalsAt(float x, float y) override { calls.push_back("recount " + Point(x, y)); }
    void UpdateWorkerButtons(bool later) override { calls.push_back(later ? "buttons later" : "buttons"); }
    void ShowResourceChangeText(float x, float y, int amount, const std::string& resourceName,
                                float delay) override {
        calls.push_back("text " + std::to_string(amount) + " " + resourceName + " at " + Point(x, y) +
                        " after " + std::to_string(static_cast<int>(delay * 100.0f + 0.5f)));
    }
    void OnItemSpawned(float delay) override {
        calls.push_back("spawned after " + std::to_string(static_cast<int>(delay * 100.0f + 0.5f)));
    }
    void AddItemObject(Ruba::CDrawableObject* object) override {
        scene.emplace_back(object);
        calls.push_back("picture in");
    }
    void RemoveItemObject(Ruba::CDrawableObject* object) override {
        removed.push_back(object);
        calls.push_back("picture out");
    }
    void HideHintArrow() override { calls.push_back("hint arrow gone"); }
    bool ShowsPickedUpAmounts() override { return showsPickedUpAmounts; }
    void AfterResourceCollected(CSpawnedResource& /*item*/) override { calls.push_back("collected"); }
    void HighlightResourceSources(const std::string& resourceName) override {
        calls.push_back("highlight " + resourceName);
    }
    void SpawnEffect(const std::string& name, float x, float y) override {
        calls.push_back("effect " + name + " " + Point(x, y));
    }

    static std::string Point(float x, float y) {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }

    int freeWorkers = 0;
    bool showsPickedUpAmounts = true;
    std::vector<std::string> calls;
    std::vector<std::unique_ptr<Ruba::CDrawableObject>> scene; // the pictures handed over
    std::vector<Ruba::CDrawableObject*> removed;
};

} // namespace testsupport
