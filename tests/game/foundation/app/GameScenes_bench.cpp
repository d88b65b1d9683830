// The game's own scenes on the sample data, played on the virtual clock with the software
// device at 1024 x 768: the opening's splash screens and cut scene, the town, the level map and
// the first level.
// Each run starts the whole game on the scene's board, lets it settle, then measures a fixed
// stretch of updates and reports per scene:
//   frames_per_update  frames presented per update (the loop's pacing on the virtual clock is the
//                      game's own timer pacing, so this is also what a player's run draws)
//   cpu_ms_per_frame   CPU time of the whole process (updates included) per presented frame
//   cpu_s_per_s        CPU seconds per second of play (100 updates), i.e. cores kept busy
//   x_realtime         seconds of play per second of wall time: how fast a headless replay runs
// with the device's shading threads set to 1 or 2, and once without drawing at all.
// A run starts the whole game, which costs more than its stretch: each configuration is
// played once per process, and repetitions asked for on the command line report that run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "game/GameComposition.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/app/GameEntry.h"
#include "support/SampleGameRun.h"

namespace {

struct PlayedSceneKind {
    const char* name;
    const char* board; // empty: the opening as a new player sees it
    int settle;        // updates before the measured stretch
};

// The stretches start after the board's fade-in and run one second of play.
constexpr PlayedSceneKind kPlayedScenes[] = {
    {"splash", "", 60},
    {"cut_scene", "data/cut_scenes/start_cut_scene/start_cut_scene_1.xml", 60},
    // The town first shows the splash pictures and its loading screen (about 1450 updates).
    {"town", "data/town/town.xml", 1500},
    {"level_map", "data/select_level/select_level.xml", 60},
    // The first level behind its loading screen, then its full frame: scene, world, HUD, panels.
    {"level_0", "data/levels/level_0.xml", 1500},
};
constexpr int kStretch = 100;
constexpr int kUpdatesPerSecond = 100;

namespace fs = std::filesystem;

testsupport::SampleGameFolders& SharedFolders() {
    static testsupport::SampleGameFolders folders("scenes-bench");
    return folders;
}

struct Stretch {
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
    long long frames = 0;
    int updates = 0;
    bool complete = false;
};

Stretch PlayScene(const PlayedSceneKind& scene, int threads, bool drawing) {
    testsupport::SampleGameFolders& folders = SharedFolders();
    testsupport::BeginHeadlessGameRun(threads);

    CGameTestHooks hooks;
    hooks.dataFolder = folders.data.string();
    hooks.userFolder = folders.user.string();
    hooks.virtualClock = true;
    hooks.noDrawing = !drawing;
    hooks.startBoard = scene.board;
    // A new player every time: the opening is shown, and no profile carries over.
    fs::remove(folders.user / "profiles.xml");

    Stretch result;
    std::clock_t cpuStart = 0;
    std::chrono::steady_clock::time_point wallStart;
    long long framesStart = 0;
    const int first = scene.settle;
    const int last = scene.settle + kStretch;
    RunGame("", hooks, [&](Ruba::CGameApp& app) {
        // The game's own boards, dialogs and pointer, as the program's main composes them.
        ComposeGame(app);
        app.SetUpdateObserver([&, appPointer = &app](int update) {
            if (update == first) {
                cpuStart = std::clock();
                wallStart = std::chrono::steady_clock::now();
                framesStart = appPointer->GetFramesPresented();
            } else if (update == last) {
                result.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
                result.wallSeconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
                result.frames = appPointer->GetFramesPresented() - framesStart;
                result.updates = kStretch;
                result.complete = true;
                appPointer->RequestShutdown();
            }
        });
    });
    testsupport::EndHeadlessGameRun();
    return result;
}

// The stretch of a scene with a number of shading threads (0: no drawing), played once.
const Stretch& PlayedSceneFigures(int scene, int threads) {
    static std::map<std::pair<int, int>, Stretch> played;
    auto found = played.find({scene, threads});
    if (found == played.end())
        found = played
                    .emplace(std::make_pair(scene, threads),
                             PlayScene(kPlayedScenes[scene], std::max(threads, 1), threads > 0))
                    .first;
    return found->second;
}

// Arguments: scene index, shading threads (0: no drawing).
void BM_GameScene(benchmark::State& state) {
    const PlayedSceneKind& scene = kPlayedScenes[state.range(0)];
    const int threads = static_cast<int>(state.range(1));
    const bool drawing = threads > 0;
    state.SetLabel(std::string(scene.name) + (drawing ? "" : " (no drawing)"));
    Stretch total;
    for (auto _ : state) {
        const Stretch& run = PlayedSceneFigures(static_cast<int>(state.range(0)), threads);
        if (!run.complete) {
            state.SkipWithError("the game ended before the stretch was played");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        total.cpuSeconds += run.cpuSeconds;
        total.wallSeconds += run.wallSeconds;
        total.frames += run.frames;
        total.updates += run.updates;
    }
    const double playSeconds = static_cast<double>(total.updates) / kUpdatesPerSecond;
    state.counters["frames_per_update"] = static_cast<double>(total.frames) / total.updates;
    if (total.frames > 0)
        state.counters["cpu_ms_per_frame"] = 1000.0 * total.cpuSeconds / static_cast<double>(total.frames);
    state.counters["cpu_s_per_s"] = total.cpuSeconds / playSeconds;
    state.counters["x_realtime"] = playSeconds / total.wallSeconds;
}

void SceneArguments(benchmark::internal::Benchmark* bench) {
    for (int scene = 0; scene < static_cast<int>(std::size(kPlayedScenes)); ++scene)
        for (int threads : {1, 2, 0})
            bench->Args({scene, threads});
}

BENCHMARK(BM_GameScene)
    ->Apply(SceneArguments)
    ->ArgNames({"scene", "threads"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
