// The whole program as a player runs it, on the real clock, each run a process of its own:
//   BM_SceneInXWindow  the town, the level map and a running level (the second one, started
//                      from its loading screen by two clicks) in a real window of an X server
//                      of its own (Xvfb): full screen on a 1280x1024 desktop (the 1024x768
//                      picture stretched to it), and the 1280x768 window on a 1600x1000 desktop.
//                      After the scene has settled, 15 s measured:
//                        game_cores  processor time of the game over wall time (goal at most
//                                    0.15 on the idle town and level map, 0.3 on the level)
//                        x_cores     the same of the X server, which shows what the game sends
//   BM_Opening         a new player's first 2,000 updates of the opening (splash screens, cut
//                      scene, the first start of the town) on SDL's dummy video driver:
//                        real clock    game_cores (goal at most 0.3)
//                        virtual clock x_realtime, seconds of play per second of wall time,
//                                      drawn (goal at least 5)
// Each configuration runs once per process; repetitions report that run. Without an X server
// the window runs are skipped with the reason.
#include "support/SampleGameRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramProcess.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Scene {
    const char* name;
    const char* board;
    double settleSeconds; // the splash pictures and the loading screen come first
    bool clicks;          // the level waits for two clicks on its loading screen
};
constexpr Scene kScenes[] = {
    {"town", "data/town/town.xml", 17.0, false},
    {"level_map", "data/select_level/select_level.xml", 4.0, false},
    {"level", "data/levels/level_1.xml", 17.0, true},
};

struct Desktop {
    const char* name;
    int width, height;
    bool windowed;
};
constexpr Desktop kDesktops[] = {
    {"full screen 1280x1024", 1280, 1024, false},
    {"window 1280x768", 1600, 1000, true},
};

constexpr double kMeasureSeconds = 15.0;
constexpr int kOpeningUpdates = 2000;

// Where the build put the game beside its sample data.
fs::path BuildFolder() {
    return fs::path(RAVEN_SAMPLEDATA_REFERENCE).parent_path();
}

// A copy of the sample data and a user folder: full screen or windowed, silent, and a player
// who has finished the first levels (so the town and the levels open without the new-player
// dialog), or a new player.
struct RunFolders : testsupport::SampleGameFolders {
    RunFolders(const std::string& name, bool windowed, bool newPlayer) : SampleGameFolders(name, windowed) {
        if (!newPlayer)
            fs::copy_file(fs::path(RAVEN_TESTS_SOURCE) / "game/town/play/profiles.xml",
                          user / "profiles.xml");
    }

    std::vector<std::string> Environment() const {
        return {"RAVENMOOR_DATA_DIR=" + data.string(), "RAVENMOOR_USER_DIR=" + user.string(),
                "RAVEN_DESKTOP_SCOPE=" + (root / "desktop").string(), "SDL_AUDIODRIVER=dummy"};
    }
};

struct Figures {
    std::string skipped; // why there are none
    double gameCores = 0.0;
    double xCores = -1.0; // negative: not readable
    double wallSeconds = 0.0;
};

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

Figures PlayScene(const Scene& scene, const Desktop& desktop) {
    Figures figures;
    const fs::path program = BuildFolder() / "game/ravenmoor";
    if (!fs::exists(program)) {
        figures.skipped = "the game is not built: " + program.string();
        return figures;
    }
    testsupport::XServer server(desktop.width, desktop.height);
    if (!server.started()) {
        figures.skipped = "no X server: " + server.failure();
        return figures;
    }
    RunFolders folders(scene.name, desktop.windowed, false);
    std::vector<std::string> environment = folders.Environment();
    environment.push_back("DISPLAY=" + server.display());
    environment.push_back("SDL_VIDEODRIVER=x11");
    environment.push_back(std::string("RAVENMOOR_START_BOARD=") + scene.board);
    if (scene.clicks) {
        // The middle of the window: the loading screen's tip goes, then the level starts.
        const int x = desktop.windowed ? 640 : desktop.width / 2;
        const int y = desktop.windowed ? 384 : desktop.height / 2;
        const std::string click = "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
        std::ofstream(folders.root / "input.txt") << "300 " << click << "400 " << click;
        environment.push_back("RAVENMOOR_INPUT_SCRIPT=" + (folders.root / "input.txt").string());
    }
    testsupport::ProgramProcess game(program.string(), {}, environment, (folders.root / "game.log").string());
    Sleep(scene.settleSeconds);
    if (!game.running()) {
        figures.skipped = "the game ended before the scene was measured";
        return figures;
    }
    const double game0 = game.cpuSeconds(), x0 = server.cpuSeconds();
    const Clock::time_point start = Clock::now();
    Sleep(kMeasureSeconds);
    const double game1 = game.cpuSeconds(), x1 = server.cpuSeconds();
    figures.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (game0 < 0 || game1 < 0) {
        figures.skipped = "the game's processor time could not be read";
        return figures;
    }
    figures.gameCores = (game1 - game0) / figures.wallSeconds;
    if (x0 >= 0 && x1 >= 0)
        figures.xCores = (x1 - x0) / figures.wallSeconds;
    game.stop();
    return figures;
}

const Figures& PlayedScene(int scene, int desktop) {
    static std::map<std::pair<int, int>, Figures> played;
    auto found = played.find({scene, desktop});
    if (found == played.end())
        found = played.emplace(std::make_pair(scene, desktop), PlayScene(kScenes[scene], kDesktops[desktop]))
                    .first;
    return found->second;
}

void Report(benchmark::State& state, const Figures& figures) {
    state.SetIterationTime(figures.wallSeconds);
    state.counters["game_cores"] = figures.gameCores;
    if (figures.xCores >= 0)
        state.counters["x_cores"] = figures.xCores;
}

// Arguments: scene, desktop.
void BM_SceneInXWindow(benchmark::State& state) {
    const Scene& scene = kScenes[state.range(0)];
    const Desktop& desktop = kDesktops[state.range(1)];
    state.SetLabel(std::string(scene.name) + ", " + desktop.name);
    for (auto _ : state) {
        const Figures& figures =
            PlayedScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        if (!figures.skipped.empty()) {
            state.SkipWithError(("skipped: " + figures.skipped).c_str());
            return;
        }
        Report(state, figures);
    }
}
BENCHMARK(BM_SceneInXWindow)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The opening from the program's start to its 2,000th update.
Figures PlayOpening(bool virtualClock) {
    Figures figures;
    const fs::path program = BuildFolder() / "game/ravenmoor";
    if (!fs::exists(program)) {
        figures.skipped = "the game is not built: " + program.string();
        return figures;
    }
    RunFolders folders("opening", true, true);
    std::vector<std::string> environment = folders.Environment();
    environment.push_back("SDL_VIDEODRIVER=dummy");
    environment.push_back("RAVENMOOR_MAX_UPDATES=" + std::to_string(kOpeningUpdates));
    if (virtualClock)
        environment.push_back("RAVENMOOR_VIRTUAL_CLOCK=1");
    const Clock::time_point start = Clock::now();
    testsupport::ProgramProcess game(program.string(), {}, environment, (folders.root / "game.log").string());
    // The processor time is read just before the end: a collected process has none to read.
    double cpu = -1.0;
    while (game.running()) {
        const double now = game.cpuSeconds();
        if (now >= 0)
            cpu = now;
        Sleep(0.02);
        if (Clock::now() - start > std::chrono::minutes(3)) {
            figures.skipped = "the opening did not end within three minutes";
            return figures;
        }
    }
    figures.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (game.waitFor(0) != 0) {
        figures.skipped = "the game ended with " + std::to_string(game.waitFor(0));
        return figures;
    }
    figures.gameCores = cpu / figures.wallSeconds;
    return figures;
}

// Argument: 0 real clock, 1 virtual clock.
void BM_Opening(benchmark::State& state) {
    const bool virtualClock = state.range(0) == 1;
    state.SetLabel(virtualClock ? "virtual clock, drawn" : "real clock");
    for (auto _ : state) {
        static std::map<bool, Figures> played;
        auto found = played.find(virtualClock);
        if (found == played.end())
            found = played.emplace(virtualClock, PlayOpening(virtualClock)).first;
        const Figures& figures = found->second;
        if (!figures.skipped.empty()) {
            state.SkipWithError(("skipped: " + figures.skipped).c_str());
            return;
        }
        state.SetIterationTime(figures.wallSeconds);
        if (virtualClock)
            state.counters["x_realtime"] = kOpeningUpdates / 100.0 / figures.wallSeconds;
        else
            state.counters["game_cores"] = figures.gameCores;
    }
}
BENCHMARK(BM_Opening)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
