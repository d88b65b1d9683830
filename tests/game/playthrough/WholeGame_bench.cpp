// The whole game as a new player plays it (the recording beside this file: the opening, the six
// levels of the campaign, the town, the level map, the trophy room and the credits, about
// 62,000 updates), replayed headless
// without drawing on the virtual clock, on one shading thread:
//   BM_WholeGameReplay  seconds of play per second of wall time (x_realtime; goal at least 20)
//                       and the process's peak resident memory once it is over (peak_mb; goal
//                       at most 200)
// The replay is played once per process; repetitions report that run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "game/GameComposition.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/app/GameEntry.h"
#include "support/ReplayCounters.h"
#include "support/SampleGameRun.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The exit button ends the recorded run a little before this.
constexpr int kFewestUpdates = 61000;

struct Replay {
    double wallSeconds = 0.0;
    int updates = 0;
    bool matched = false;
};

Replay PlayReplay() {
    Replay run;
    testsupport::SampleGameFolders folders("wholegame-bench");
    const fs::path recording = fs::path(RAVEN_TESTS_SOURCE) / "game/playthrough/recording";
    for (const auto& entry : fs::directory_iterator(recording))
        fs::copy_file(entry.path(), folders.data / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    testsupport::BeginHeadlessGameRun(1);
    CGameTestHooks hooks;
    hooks.dataFolder = folders.data.string();
    hooks.userFolder = folders.user.string();
    hooks.virtualClock = true;
    hooks.noDrawing = true;
    hooks.endPlayback = true;
    const Clock::time_point start = Clock::now();
    const int code = RunGame("play 0", hooks, [&](Ruba::CGameApp& app) {
        ComposeGame(app);
        app.SetUpdateObserver([&](int update) { run.updates = update; });
    });
    run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.matched = code == 0;
    testsupport::EndHeadlessGameRun();
    return run;
}

const Replay& PlayedReplay() {
    static const Replay run = PlayReplay();
    return run;
}

void BM_WholeGameReplay(benchmark::State& state) {
    for (auto _ : state) {
        const Replay& run = PlayedReplay();
        if (!run.matched || run.updates < kFewestUpdates) {
            state.SkipWithError("the replay did not match its recording");
            return;
        }
        testsupport::SetReplayCounters(state, run.updates, run.wallSeconds);
    }
}
BENCHMARK(BM_WholeGameReplay)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
