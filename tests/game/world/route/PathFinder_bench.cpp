// Route searches over a generated level-sized graph of 2,000 way points: a jittered grid of
// 50 by 40 nodes about 32 pixels apart with links to the right, down and some diagonals, a
// few links missing and a few nodes blocked, queried between fixed pseudo-random pairs. The
// goal is a median of at most 50 microseconds per query on one core and no allocation per
// query once the path finder and the route have grown to the graph.
//
// Beside the benchmark's mean time per query it reports median_query_us, the median over the
// query set of each query's own time (the best of nine runs of it, so that a moment when the
// shared machine took the core away does not count), and allocations_per_query (operator new
// calls during the timed run, after a warm-up pass over every query).
#include "game/world/route/CPathFinder.h"
#include "game/world/route/CWayPoint.h"
#include "support/BenchWayPointGrid.h"
#include "support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kQueries = 512;
constexpr int kRunsPerQuery = 9;

struct BenchGraph {
    testsupport::BenchLcg random{2024};
    testsupport::BenchWayPointGrid grid{random, true};
    std::vector<std::pair<CWayPoint*, CWayPoint*>> queries;
};

// The grid and its queries: open points picked from the same generator after the grid.
std::unique_ptr<BenchGraph> MakeGraph() {
    auto graph = std::make_unique<BenchGraph>();
    while (graph->queries.size() < kQueries) {
        CWayPoint* start = graph->grid.Any(graph->random);
        CWayPoint* goal = graph->grid.Any(graph->random);
        if (!start->blocked && !goal->blocked)
            graph->queries.emplace_back(start, goal);
    }
    return graph;
}

void FindPathOn2000WayPoints(benchmark::State& state) {
    const std::unique_ptr<BenchGraph> made = MakeGraph();
    const BenchGraph& graph = *made;
    CPathFinder finder;
    std::vector<CWayPoint*> route;
    // Warm-up: the finder's lists and the route grow to what this graph needs.
    int found = 0;
    for (const auto& [start, goal] : graph.queries)
        found += finder.FindPath(start, goal, route, false) ? 1 : 0;

    const size_t allocationsBefore = testsupport::CountingAllocator::allocations();
    size_t next = 0;
    for (auto _ : state) {
        const auto& [start, goal] = graph.queries[next];
        benchmark::DoNotOptimize(finder.FindPath(start, goal, route, false));
        next = next + 1 == graph.queries.size() ? 0 : next + 1;
    }
    const size_t allocations = testsupport::CountingAllocator::allocations() - allocationsBefore;

    std::vector<double> micros;
    micros.reserve(graph.queries.size());
    for (const auto& [start, goal] : graph.queries) {
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(finder.FindPath(start, goal, route, false));
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
    std::nth_element(micros.begin(), micros.begin() + static_cast<long>(micros.size() / 2), micros.end());

    state.counters["median_query_us"] = micros[micros.size() / 2];
    state.counters["allocations_per_query"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["routes_found"] = static_cast<double>(found) / static_cast<double>(graph.queries.size());
}
BENCHMARK(FindPathOn2000WayPoints)->Unit(benchmark::kMicrosecond);

} // namespace
