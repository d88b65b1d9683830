// The whole game on the sample data, as a player and a replay meet it:
//   BM_StartUp        wall time from the program's start to the first drawn frame of the opening
//                     for a new player (startup_ms; the goal is at most one second)
//   BM_Replay         the recorded play-through of the second level (its fixture in this folder)
//                     replayed headless without drawing on the virtual clock, on one core:
//                     seconds of play per second of wall time (x_realtime; goal at least 20) and
//                     the process's peak resident memory once it is over (peak_mb; goal at most
//                     200)
//   BM_BusyLevelFrame the same replay drawn through the software device at 1024 x 768, with 1 or
//                     2 shading threads, from shortly before the level is in full swing: the
//                     median wall time of the updates that drew a frame in that stretch
//                     (median_frame_ms; goal at most 8 on 2)
// Each run is played once per process; repetitions report that run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/GameComposition.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/app/GameEntry.h"
#include "support/ReplayCounters.h"
#include "support/SampleGameRun.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kLevel = "data/levels/level_1.xml";
// The level's farms stand and every worker is busy from about update 3000 on.
constexpr int kBusyFirst = 4000;
constexpr int kBusyLast = 4300;

testsupport::SampleGameFolders& Folders() {
    static testsupport::SampleGameFolders folders("playthrough-bench");
    return folders;
}

// The recording beside this file, copied where `play 0` looks for it.
void InstallRecording(const fs::path& data) {
    const fs::path recording = fs::path(RAVEN_TESTS_SOURCE) / "game/level/play/recording";
    for (const auto& entry : fs::directory_iterator(recording))
        fs::copy_file(entry.path(), data / entry.path().filename(), fs::copy_options::overwrite_existing);
}

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

struct StartUp {
    double ms = 0.0;
    bool drew = false;
};

const StartUp& PlayedStartUp() {
    static const StartUp result = [] {
        StartUp run;
        // Folders of its own: a new player's start writes profiles and settings the replay must
        // not find.
        testsupport::SampleGameFolders folders("startup-bench");
        testsupport::BeginHeadlessGameRun(2);
        CGameTestHooks hooks;
        hooks.dataFolder = folders.data.string();
        hooks.userFolder = folders.user.string();
        hooks.virtualClock = true;
        const Clock::time_point start = Clock::now();
        RunGame("", hooks, [&](Ruba::CGameApp& app) {
            ComposeGame(app);
            app.SetUpdateObserver([&, appPointer = &app](int) {
                if (run.drew || appPointer->GetFramesPresented() == 0)
                    return;
                run.drew = true;
                run.ms = 1000.0 * Seconds(Clock::now() - start);
                appPointer->RequestShutdown();
            });
        });
        testsupport::EndHeadlessGameRun();
        return run;
    }();
    return result;
}

struct Replay {
    double wallSeconds = 0.0;
    int updates = 0;
    bool matched = false;
    double medianFrameMs = 0.0;
    int framesMeasured = 0;
};

// threads 0: no drawing, the whole recording to its end; otherwise drawing until the busy
// stretch is over.
Replay PlayReplay(int threads) {
    Replay run;
    testsupport::SampleGameFolders& folders = Folders();
    InstallRecording(folders.data);
    testsupport::BeginHeadlessGameRun(std::max(threads, 1));
    CGameTestHooks hooks;
    hooks.dataFolder = folders.data.string();
    hooks.userFolder = folders.user.string();
    hooks.virtualClock = true;
    hooks.noDrawing = threads == 0;
    hooks.endPlayback = threads == 0;
    hooks.startBoard = kLevel;
    // Nothing on the way to the busy stretch is measured: drawing starts shortly before it.
    hooks.drawFrom = kBusyFirst - 100;
    std::vector<double> frameMs;
    long long frames = 0;
    Clock::time_point last;
    const Clock::time_point start = Clock::now();
    const int code = RunGame("play 0", hooks, [&](Ruba::CGameApp& app) {
        ComposeGame(app);
        app.SetUpdateObserver([&, appPointer = &app](int update) {
            run.updates = update;
            const Clock::time_point now = Clock::now();
            const long long presented = appPointer->GetFramesPresented();
            if (update > kBusyFirst && update <= kBusyLast && presented > frames)
                frameMs.push_back(1000.0 * Seconds(now - last));
            last = now;
            frames = presented;
            if (threads > 0 && update == kBusyLast)
                appPointer->RequestShutdown();
        });
    });
    run.wallSeconds = Seconds(Clock::now() - start);
    run.matched = code == 0;
    testsupport::EndHeadlessGameRun();
    if (!frameMs.empty()) {
        std::nth_element(frameMs.begin(), frameMs.begin() + frameMs.size() / 2, frameMs.end());
        run.medianFrameMs = frameMs[frameMs.size() / 2];
        run.framesMeasured = static_cast<int>(frameMs.size());
    }
    return run;
}

const Replay& PlayedReplay(int threads) {
    static std::map<int, Replay> played;
    auto found = played.find(threads);
    if (found == played.end())
        found = played.emplace(threads, PlayReplay(threads)).first;
    return found->second;
}

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        const StartUp& run = PlayedStartUp();
        if (!run.drew) {
            state.SkipWithError("the game ended before its first frame");
            return;
        }
        state.SetIterationTime(run.ms / 1000.0);
        state.counters["startup_ms"] = run.ms;
    }
}
BENCHMARK(BM_StartUp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Replay(benchmark::State& state) {
    for (auto _ : state) {
        const Replay& run = PlayedReplay(0);
        if (!run.matched || run.updates < kBusyLast) {
            state.SkipWithError("the replay did not match its recording");
            return;
        }
        testsupport::SetReplayCounters(state, run.updates, run.wallSeconds);
    }
}
BENCHMARK(BM_Replay)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BusyLevelFrame(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const Replay& run = PlayedReplay(threads);
        if (run.framesMeasured == 0) {
            state.SkipWithError("no frame was drawn in the busy stretch");
            return;
        }
        state.SetIterationTime(run.medianFrameMs / 1000.0);
        state.counters["median_frame_ms"] = run.medianFrameMs;
        state.counters["frames"] = run.framesMeasured;
    }
}
BENCHMARK(BM_BusyLevelFrame)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("threads")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
