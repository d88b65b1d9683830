#pragma once
// A stand-in for the level as its stock sees it: the stage that keeps the item pictures as the
// scene would keep them, the level events, the HUD's floating amounts, what follows the stock
// (the buttons, marked for a refresh), and a record, in order, of what was asked for. The
// goals' recount, which the stock asks of the level's status role, joins the same record
// through the status double it holds.
#include <string>
#include <vector>

#include "game/level/stock/CFloatingAmounts.h"
#include "game/level/stock/CStockWatcher.h"
#include "support/FakeLevelStatus.h"
#include "support/FakeStageEvents.h"

namespace testsupport {

class FakeStockLevel : public FakeStageEvents, public CFloatingAmounts, public CStockWatcher {
public:
    class Status : public FakeLevelStatus {
    public:
        explicit Status(std::vector<std::string>& record) : calls_(record) {}
        void UpdateTaskProgress(float x, float y, bool finishAll, int onlyIndex) override {
            calls_.push_back("recount " + Point(x, y));
            FakeLevelStatus::UpdateTaskProgress(x, y, finishAll, onlyIndex);
        }

    private:
        std::vector<std::string>& calls_;
    };

    void ShowResourceChangeText(float x, float y, int amount, const std::string& resourceName,
                                float delay) override {
        calls.push_back("text " + std::to_string(amount) + " " + resourceName + " at " + Point(x, y) +
                        " after " + std::to_string(static_cast<int>(delay * 100.0f + 0.5f)));
    }
    void OnStockChanged() override { calls.push_back("buttons later"); }

    Status status{calls}; // the level id is 1: a picked-up item floats its amount
};

} // namespace testsupport
