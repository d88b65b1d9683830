// 500 persons walking and working on a level-sized graph of 2,000 way points (a jittered
// grid of 50 by 40 nodes about 32 pixels apart, linked to the right and down), against the
// level's role doubles. Every person walks to a way point drawn from a fixed sequence and,
// on arrival, to the next; a fifth of them work at an object instead for a while. The goal
// is at most 2 microseconds per person per update on one core: the benchmark reports
// person_update, the time per person per update (route searches of new orders included).
// The second benchmark draws the 500 persons through the software device and reports
// person_draw, the time per person drawn.
#include "support/FakeLevel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/persons/CPerson.h"
#include "game/world/route/CWayPoint.h"
#include "support/BenchScreen.h"
#include "support/BenchWayPointGrid.h"
#include "support/FakeGameServices.h"

namespace {

constexpr int kPersons = 500;

// A workplace whose work step ends every 200th call.
class BenchWork : public CInteractionObj {
public:
    BenchWork(float x, float y) : CInteractionObj(x, y, "pine_tree") {}
    bool CanAcceptOrder(bool, bool, bool) override { return true; }
    bool DoWork(CPerson&) override { return ++calls % 200 == 0; }
    std::string GetInteractionName() override { return "chop_tree"; }
    bool PayForAction(int) override { return true; }
    void RefundAction(int) override {}
    void DrawQueueIcon(Ruba::Graphics&) override {}
    CInteractionObjKind GetObjectKind() override { return kObjectPersonTarget; }
    void BindWayPoints() override {}
    int GetCursorType() override { return kCursorPointer; }
    int calls = 0;
};

struct BenchLevel {
    BenchLevel() {
        ResetGameSettings();
        gFrameSequenceCache.clear();
        auto image = std::make_unique<Ruba::RubaImage>();
        std::vector<uint32_t> pixels(24 * 32, 0xFF3060C0u);
        image->SetBits(pixels.data(), 24, 32);
        CImageEntry entry;
        entry.frameRect = IntRect(0, 0, 24, 32);
        entry.image = image.get();
        images.push_back(std::move(image));
        const std::vector<CImageEntry> frames(8, entry);
        for (const char* dir : {"walk_up", "walk_down", "walk_right", "walk_right_up", "walk_right_down"})
            gFrameSequenceCache[std::string("images/persons/worker/walk/") + dir + "/" + dir + "_"] = frames;
        gFrameSequenceCache["images/persons/worker/stay/stay_"] = frames;
        for (const char* dir : {"down", "up", "right", "right_up", "right_down"})
            gFrameSequenceCache[std::string("images/persons/worker/interaction/chop_tree/") + dir +
                                "/interaction_"] = frames;

        for (const auto& node : grid.nodes)
            level.routes.mainWayPoints.push_back(node.get());
        for (int i = 0; i < kPersons; ++i) {
            CWayPoint* start = grid.Any(random);
            persons.push_back(
                std::make_unique<CPerson>(level.context, nullptr, nullptr, "worker", std::vector<int>{}));
            persons.back()->PlaceAt(start->x, start->y);
            works.push_back(std::make_unique<BenchWork>(start->x, start->y));
        }
    }
    // One game update of every person; idle ones get their next order.
    void Update() {
        for (size_t i = 0; i < persons.size(); ++i) {
            CPerson& person = *persons[i];
            if (person.IsIdle()) {
                if (next.Below(5) == 0)
                    person.StartWorkAt(works[i].get());
                else
                    person.WalkToWayPoint(grid.Any(next), 0, 0);
            }
            person.Update(nullptr);
        }
        // The doubles record every query; the level itself keeps nothing.
        level.persons.searches.clear();
        level.routes.nearest.clear();
        level.routes.paths.clear();
        level.orders.calls.clear();
    }

    testsupport::FakeGameServices app;
    testsupport::FakeLevel level;
    std::vector<std::unique_ptr<Ruba::RubaImage>> images;
    testsupport::BenchLcg random{2024};
    testsupport::BenchWayPointGrid grid{random, false};
    std::vector<std::unique_ptr<CPerson>> persons;
    std::vector<std::unique_ptr<BenchWork>> works;
    testsupport::BenchLcg next{7};
};

void PersonsUpdate(benchmark::State& state) {
    BenchLevel bench;
    for (int i = 0; i < 100; ++i)
        bench.Update();
    for (auto _ : state)
        bench.Update();
    state.counters["person_update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kPersons,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PersonsUpdate)->Unit(benchmark::kMicrosecond);

void PersonsDraw(benchmark::State& state) {
    if (!benchsupport::screen()) {
        state.SkipWithError("no window");
        return;
    }
    BenchLevel bench;
    for (int i = 0; i < 100; ++i)
        bench.Update();
    Ruba::Graphics graphics;
    for (auto _ : state) {
        for (auto& person : bench.persons)
            person->Draw(graphics);
        graphics.PrepareDraw();
    }
    state.counters["person_draw"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kPersons,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PersonsDraw)->Unit(benchmark::kMicrosecond);

} // namespace
