#pragma once
// A stand-in for the level as its stock sees it: the item pictures kept as the scene would keep
// them, the HUD's floating amounts, and a record, in order, of what was asked for. The goals'
// recount and the buttons' refresh, which the stock asks of the level's roles, join the same
// record through the progress and orders doubles it holds (its status answers level 1).
#include <memory>
#include <string>
#include <vector>

#include "game/level/stock/CFloatingAmounts.h"
#include "game/level/stock/CStockWorld.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/FakeLevelOrders.h"
#include "support/FakeLevelProgress.h"
#include "support/FakeLevelStatus.h"

namespace testsupport {

class FakeStockWorld : public CStockWorld, public CFloatingAmounts {
public:
    class Progress : public FakeLevelProgress {
    public:
        explicit Progress(std::vector<std::string>& record) : calls_(record) {}
        void RecountGoals(float x, float y, bool finishAll, int onlyIndex) override {
            calls_.push_back("recount " + Point(x, y));
            FakeLevelProgress::RecountGoals(x, y, finishAll, onlyIndex);
        }

    private:
        std::vector<std::string>& calls_;
    };
    class Orders : public FakeLevelOrders {
    public:
        explicit Orders(std::vector<std::string>& record) : calls_(record) {}
        void UpdateWorkerButtons(bool later) override {
            calls_.push_back(later ? "buttons later" : "buttons");
            FakeLevelOrders::UpdateWorkerButtons(later);
        }

    private:
        std::vector<std::string>& calls_;
    };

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
    void AfterResourceCollected(CSpawnedResource& /*item*/) override { calls.push_back("collected"); }

    static std::string Point(float x, float y) {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }

    std::vector<std::string> calls;
    FakeLevelStatus status; // the level id is 1: a picked-up item floats its amount
    Progress progress{calls};
    Orders orders{calls};
    std::vector<std::unique_ptr<Ruba::CDrawableObject>> scene; // the pictures handed over
    std::vector<Ruba::CDrawableObject*> removed;
};

} // namespace testsupport
