// The town with 1,000 inhabitants, the most the tuning lets a town have, on a grid of 400
// person way points (20 by 20, 60 pixels apart, linked to the right and down) with six pairs
// of meeting spots, past the first visit so that the mayor walks too. The benchmark reports
// town_update, the time of one whole update of the town board (the people and their
// crowding, the workers, the buildings, the camera and the HUD). Crowding compares only
// neighbouring walkers, so this cost grows with the number of people, not with its square.
#include "TownFixture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/tuning/GameSettings.h"
#include "support/SeededRandom.h"

namespace {

constexpr int kInhabitants = 1000;
constexpr int kColumns = 20;
constexpr int kRows = 20;
constexpr int kSpacing = 60;

std::string WayPoint(const char* image, int id, int x, int y, const std::string& links) {
    return std::string("<Object image=\"images/") + image + "\" center_pos=\"" + std::to_string(x) + " " +
           std::to_string(y) + "\" id=\"" + std::to_string(id) + "\" linked_to_id=\"" + links + "\"/>";
}

class BenchTown : public towntest::TownWorld {
public:
    BenchTown() {
        AddImage("images/town/ground", 40, 40, 0xFF804020u);
        for (const char* kind :
             {"mayor", "man_1", "man_2", "woman_1", "woman_2", "bankir", "indian", "pastor", "theatral"}) {
            const std::string folder = std::string("images/town_persons/") + kind + "/";
            AddSequence(folder + "stay/stay_", 4, 20, 40, 1.0f);
            for (const char* walk :
                 {"walk_up", "walk_right_up", "walk_right_down", "walk_right", "walk_down"})
                AddSequence(folder + "walk/" + walk + "/" + walk + "_", 4, 20, 40, 1.0f);
            for (const char* pose : {"notalk/notalk_right_down/notalk_", "notalk/notalk_right_up/notalk_",
                                     "talk/talk_right_down/talk_", "talk/talk_right_up/talk_"})
                AddSequence(folder + pose, 3, 20, 40, 1.0f);
            gPersonSettings[std::string("town_") + kind].walkSpeed = 0.8f;
        }
        Build("building_1");
        Record("building_1");
        gTownPersonsCount = {{0, kInhabitants}, {100, kInhabitants}};
        std::string objects = "<Object image=\"images/town/ground\" pos=\"0 0\" render_queue=\"0\"/>";
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const int id = 1 + row * kColumns + column;
                std::string links;
                if (column + 1 < kColumns)
                    links += std::to_string(id + 1) + " ";
                if (row + 1 < kRows)
                    links += std::to_string(id + kColumns);
                if (links.empty())
                    links = std::to_string(id - 1);
                objects += WayPoint("path", id, 30 + column * kSpacing, 30 + row * kSpacing, links);
            }
        }
        for (int pair = 0; pair < 6; ++pair) {
            const int id = 1000 + 2 * pair;
            const int x = 90 + pair * 180;
            objects += WayPoint("path_3", id, x, 110, std::to_string(id + 1)) +
                       WayPoint("path_3", id + 1, x + 30, 110, std::to_string(id));
        }
        Open(objects, "0 0 1260 1260");
    }

    testsupport::SeededRandom random{2024u};
};

void TownUpdate(benchmark::State& state) {
    BenchTown bench;
    if (bench.town->Inhabitants().GetPersons().size() != static_cast<size_t>(kInhabitants) + 1) {
        state.SkipWithError("the town did not make its inhabitants");
        return;
    }
    bench.Step(100);
    for (auto _ : state)
        bench.Step(1);
    state.counters["town_update"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TownUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
