#pragma once
// The level's cheat mode: the developer keys (F2 adds 100 to every stock, F3 switches the
// quick work on and off, F4 completes the level while the quick work is on) and the developer
// views (while F1 is held: way points, work lines and the play time under the HUD; the file
// name, layout bounds and sort positions over everything; the quick-work banner). Nothing of
// it works outside cheat mode. It reads the level's lists through the references it is handed,
// completes the goals it is handed, shows the play time of the clock it is handed once that is
// made, and the level file's name of the stage.
#include <memory>
#include <vector>

class CBuilding;
class CLevelClock;
class CLevelGoals;
class CLevelPopulation;
class CLevelStage;
class CLevelStock;
class CLevelWayGraphs;
class CResourceProducer;
namespace Ruba {
class Graphics;
} // namespace Ruba

class CLevelCheats {
public:
    // Engine key ids of the developer keys.
    static constexpr int kKeyF2 = 11;
    static constexpr int kKeyF3 = 12;
    static constexpr int kKeyF4 = 13;

    struct Lists {
        const std::vector<std::unique_ptr<CBuilding>>& buildings;
        const std::vector<std::unique_ptr<CResourceProducer>>& producers;
    };

    // Everything handed outlives the cheats. The hard-mode clock is handed once it is made
    // (UseClock), before the first draw.
    CLevelCheats(CLevelStage& stage, CLevelStock& stock, CLevelWayGraphs& wayGraphs,
                 CLevelPopulation& population, CLevelGoals& goals, Lists lists);
    CLevelCheats(const CLevelCheats&) = delete;
    CLevelCheats& operator=(const CLevelCheats&) = delete;

    // The clock whose play time the developer views show.
    void UseClock(CLevelClock& clock) { clock_ = &clock; }

    // A key pressed on the level.
    void OnKeyDown(int key);
    // The views under the HUD, drawn with the world while F1 is held.
    void DrawWorldView(Ruba::Graphics& graphics);
    // The views over everything, drawn last.
    void DrawOverlay(Ruba::Graphics& graphics);

private:
    CLevelStage& stage_;
    CLevelStock& stock_;
    CLevelWayGraphs& wayGraphs_;
    CLevelPopulation& population_;
    CLevelGoals& goals_;
    Lists lists_;
    CLevelClock* clock_ = nullptr; // borrowed; set before the first draw
};
