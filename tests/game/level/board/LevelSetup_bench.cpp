// A level of 40 buildings, 60 persons, 20 producers and 1,000 way points, generated here: the
// time from the board switch (the board made for the file) to its first drawn frame, through
// the loading screen on the update count, and the most memory held at once on the way. The
// goal is at most 300 ms on one core, the pictures being cached by the catalogues. Both are
// reported as counters: setup_ms and peak_bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/graphics/Graphics.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/board/CGameBoard.h"
#include "support/BenchScreen.h"
#include "support/CountingAllocator.h"
#include "support/CurrentFolder.h"
#include "support/FakeGameServices.h"
#include "support/TempFolder.h"

namespace {

// Builds a synthetic level in a temporary folder, loads it through the real board class and
// measures each load. MakeScene turns the constants below into scene XML, and
// LevelSetupToFirstFrame writes that scene with its settings and layouts before any board is made.
// Each iteration then builds a fresh board, updates it until loading ends and draws one frame. The
// fader and the game settings are shared state, so both are cleared at the end.
constexpr int kColumns = 40;
constexpr int kRows = 25; // 1,000 way points
constexpr int kSpacing = 30;
constexpr int kBuildings = 40;
constexpr int kProducers = 20;
constexpr int kWolves = 9; // with the camp's 50 workers and its hero: 60 persons

std::string Number(int value) {
    return std::to_string(value);
}

// The scene: a grid of way points linked right and down, buildings and trees spread over it,
// and wolves.
std::string MakeScene() {
    std::string xml = "<board>";
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Ids are 1-based and run row by row: row 1, column 0 gives 41, and the last node
            // gives 24 * 40 + 39 + 1 = 1000.
            const int id = row * kColumns + column + 1;
            std::string links;
            // Each node names its neighbours on all sides, so every link is written from both
            // ends. The edge checks keep out ids beyond the grid: node 1 lists "2 41", node 42
            // lists "41 43 2 82".
            if (column > 0)
                links += Number(id - 1) + " ";
            if (column + 1 < kColumns)
                links += Number(id + 1) + " ";
            if (row > 0)
                links += Number(id - kColumns) + " ";
            if (row + 1 < kRows)
                links += Number(id + kColumns);
            xml += "<Object image='images/path' id='" + Number(id) + "' linked_to_id='" + links +
                   "' center_pos='" + Number(column * kSpacing) + " " + Number(row * kSpacing) + "'/>";
        }
    }
    xml += "<Object image='images/buildings/camp/stay/camp' center_pos='45 45'/>";
    // Starts at 1 because the camp is already one of the 40. The mines fill two rows of 20 slots:
    // i = 21 stands at 15 + 1 * 60 = 75, 100 + 1 * 300 = 400.
    for (int i = 1; i < kBuildings; ++i)
        xml += "<Object image='images/buildings/gold_mine/stay/gold_mine_stay' center_pos='" +
               Number(15 + (i % 20) * 60) + " " + Number(100 + (i / 20) * 300) + "'/>";
    for (int i = 0; i < kProducers; ++i)
        xml += "<Object image='images/tree_00' center_pos='" + Number(30 + i * 55) + " 500'/>";
    for (int i = 0; i < kWolves; ++i)
        xml += "<Object image='images/persons/wolf/stay/stay_0000' center_pos='" + Number(100 + i * 100) +
               " 650'/>";
    return xml + "</board>";
}

void LevelSetupToFirstFrame(benchmark::State& state) {
    testsupport::TempFolder folder;
    const testsupport::CurrentFolder here(folder.path());
    testsupport::FakeGameServices app;
    app.width = 1280;
    LoadGameSettings(folder.write("data/game_settings.xml",
                                  "<settings><resource_producers_settings><tree_00 resource_name='wood'/>"
                                  "</resource_producers_settings><buildings_settings><camp/><gold_mine/>"
                                  "</buildings_settings></settings>"));
    folder.write("data/buildings/gold_mine/stay/back.xml",
                 "<board><Object image='images/mine' center_pos='10 10'/></board>");
    folder.write("data/buildings/camp/stay/back.xml",
                 "<board><Object image='images/camp' center_pos='10 10'/></board>");
    folder.write("data/resource_producers/tree_00/back.xml",
                 "<board><Object image='images/tree' center_pos='5 15'/></board>");
    folder.write("data/levels/level_5_back.xml", MakeScene());
    folder.write("data/levels/level_5.xml",
                 "<level level_type='game_board' background='data/levels/level_5_back.xml'"
                 " workers_at_main_building='50' workers_at_main_building_max='60'/>");
    benchsupport::screen(1024, 768);

    // Overwritten on each pass, so the counters report the last iteration, not an average.
    double lastMs = 0.0;
    size_t lastPeak = 0;
    size_t persons = 0;
    size_t wayPoints = 0;
    size_t buildings = 0;
    size_t producers = 0;
    for (auto _ : state) {
        // A fader kept from the previous pass would carry its state into this one. It goes before
        // the memory baseline is read, so the new one counts towards this load.
        CScreenFader::DestroyInstance();
        testsupport::CountingAllocator::resetPeak();
        const size_t before = testsupport::CountingAllocator::live();
        const auto begin = std::chrono::steady_clock::now();
        auto board = std::make_unique<Ruba::CGameBoard>("data/levels/level_5.xml");
        // The cap ends the loop even if loading never finishes.
        for (int i = 0; i < 5000 && board->Loading().IsActive(); ++i) {
            CScreenFader::GetInstance()->Update();
            board->Update();
        }
        Ruba::Graphics graphics;
        board->Draw(graphics);
        graphics.PrepareDraw();
        // Read only after PrepareDraw, so that preparing the frame is part of the measured time.
        const auto end = std::chrono::steady_clock::now();
        lastMs = std::chrono::duration<double, std::milli>(end - begin).count();
        // Growth over the baseline: memory already held when the pass began is left out.
        lastPeak = testsupport::CountingAllocator::peak() - before;
        persons = board->GetPopulation().GetPersons().size();
        wayPoints = board->GetWayGraphs().GetMainWayPoints().size();
        buildings = board->GetLevelStructures().GetBuildings().size();
        producers = board->GetLevelStructures().GetProducers().size();
        // The counts above need the living board. It is destroyed here by hand because leaving the
        // loop body would do it inside the library's timed region.
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["setup_ms"] = lastMs;
    state.counters["peak_bytes"] = static_cast<double>(lastPeak);
    // These counts show whether the whole scene was loaded: 60, 1000, 40 and 20 are expected.
    state.counters["persons"] = static_cast<double>(persons);
    state.counters["way_points"] = static_cast<double>(wayPoints);
    state.counters["buildings"] = static_cast<double>(buildings);
    state.counters["producers"] = static_cast<double>(producers);
    std::printf(
        "level set-up to first frame: %.1f ms, peak memory %zu bytes (%zu buildings, %zu producers, %zu "
        "persons, %zu way points)\n",
        lastMs, lastPeak, buildings, producers, persons, wayPoints);
    CScreenFader::DestroyInstance();
    ResetGameSettings();
}
// The fixed count stops the library from choosing its own number of repeats.
BENCHMARK(LevelSetupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
