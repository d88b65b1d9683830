// Choosing where the next person goes and who goes, on a graph larger than any level: 1,000
// way points (a jittered grid of 40 by 25 nodes about 32 pixels apart, linked to the right and
// down, a few links missing and a few nodes blocked) with the camp in a corner, 24 order
// targets of 4 use points each and 60 persons, two in three of them free workers. One order is
// ChooseOrderWayPoint for a target (up to 3 persons already sent, every fourth target a long
// construction) and FindNearestFreeWorker from the chosen use point: one route search per
// reachable use point and one per free worker, nothing cached. The goal is at most 1 ms per
// order on one core (an order follows a click, and a click may queue a few); the benchmark
// reports order_choice, the time per order.
#include "support/FakeRouteMeasureWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonState.h"
#include "support/BenchWayPointGrid.h"
#include "support/FakeBuildingLayouts.h"
#include "support/FakeLevel.h"
#include "support/PersonAccess.h"

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr float kSpacing = 32.0f;
constexpr int kTargets = 24;
constexpr int kUsePoints = 4;
constexpr int kPersons = 60;

class BenchTarget : public CInteractionObj {
public:
    BenchTarget(float x, float y, bool longConstruction)
        : CInteractionObj(x, y, "storehouse"), longConstruction_(longConstruction) {}
    bool CanAcceptOrder(bool, bool, bool) override { return true; }
    bool DoWork(CPerson&) override { return false; }
    std::string GetInteractionName() override { return std::string(); }
    bool PayForAction(int) override { return true; }
    void RefundAction(int) override {}
    void DrawQueueIcon(Ruba::Graphics&) override {}
    int GetWorkersForState() override { return longConstruction_ ? 2 : 1; }
    bool IsLongConstruction() override { return longConstruction_; }
    CInteractionObjKind GetObjectKind() override { return kObjectBuilding; }
    void BindWayPoints() override {}
    int GetCursorType() override { return kCursorPointer; }

private:
    bool longConstruction_;
};

struct BenchLevel {
    BenchLevel() {
        world.recording = false;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const float x =
                    static_cast<float>(column) * kSpacing + static_cast<float>(random.Below(13) - 6);
                const float y = static_cast<float>(row) * kSpacing + static_cast<float>(random.Below(13) - 6);
                world.AddNode(x, y, 1 + row * kColumns + column)->blocked = random.Below(100) < 3;
            }
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                if (column + 1 < kColumns && random.Below(100) >= 5)
                    testsupport::FakeRouteMeasureWorld::Link(At(row, column), At(row, column + 1));
                if (row + 1 < kRows && random.Below(100) >= 5)
                    testsupport::FakeRouteMeasureWorld::Link(At(row, column), At(row + 1, column));
            }

        CWayPoint* campNode = At(0, 0);
        campNode->blocked = false;
        CBuilding::Links links;
        links.layouts = std::make_unique<testsupport::FakeBuildingLayouts>();
        camp = std::make_unique<CBuilding>(nullptr, "camp", "stay", level.context, std::move(links));
        camp->useWayPoints = {campNode};
        camp->workPoints = {CVector2(campNode->x, campNode->y)};
        world.buildings.push_back(camp.get());

        for (int i = 0; i < kTargets; ++i) {
            CWayPoint* centre = Any();
            targets.push_back(std::make_unique<BenchTarget>(centre->x, centre->y, i % 4 == 3));
            for (int j = 0; j < kUsePoints; ++j) {
                CWayPoint* node = Any();
                targets.back()->useWayPoints.push_back(node);
                targets.back()->workPoints.push_back(CVector2(node->x, node->y + 5.0f));
            }
        }
        for (int i = 0; i < kPersons; ++i) {
            CWayPoint* at = Any();
            persons.push_back(std::make_unique<CPerson>(
                level.context, nullptr, nullptr, i % 12 == 0 ? "main_person" : "worker", std::vector<int>{}));
            testsupport::PersonAccess::Position(*persons.back()) = CVector2(at->x + 3.0f, at->y - 2.0f);
            if (i % 3 == 1)
                testsupport::PersonAccess::State(*persons.back()) = CPersonState::kWork;
            world.persons.push_back(persons.back().get());
        }
    }

    CWayPoint* At(int row, int column) const {
        return world.mainWayPoints[static_cast<size_t>(row * kColumns + column)];
    }
    CWayPoint* Any() { return world.mainWayPoints[static_cast<size_t>(random.Below(kColumns * kRows))]; }

    // One order: where the next person goes, and who goes.
    bool Order() {
        BenchTarget& target = *targets[static_cast<size_t>(next.Below(kTargets))];
        CVector2 point;
        const CWayPoint* chosen = measures.ChooseOrderWayPoint(&target, &point, next.Below(4));
        const CPerson* worker = chosen ? measures.FindNearestFreeWorker(point.x, point.y) : nullptr;
        // The level's person double notes every question; the level itself keeps nothing.
        level.persons.calls.clear();
        return worker != nullptr;
    }

    testsupport::FakeLevel level;
    testsupport::FakeRouteMeasureWorld world;
    CLevelRouteMeasures measures{world, {level.status, world, world, world}};
    testsupport::BenchLcg random{2026};
    testsupport::BenchLcg next{11};
    std::unique_ptr<CBuilding> camp;
    std::vector<std::unique_ptr<BenchTarget>> targets;
    std::vector<std::unique_ptr<CPerson>> persons;
};

void OrderChoice(benchmark::State& state) {
    BenchLevel bench;
    int sent = 0;
    for (auto _ : state)
        sent += bench.Order() ? 1 : 0;
    benchmark::DoNotOptimize(sent);
    state.counters["order_choice"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sent_share"] =
        state.iterations() > 0 ? static_cast<double>(sent) / static_cast<double>(state.iterations()) : 0.0;
}
BENCHMARK(OrderChoice)->Unit(benchmark::kMicrosecond);

} // namespace
