// A level file is outside input. Any bytes are read without a crash, and what the board takes
// from them stays within its bounds: counts, zones, medal times and the files it names.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/level/board/CGameBoard.h"
#include "game/world/animation/AnimationFiles.h"

// Writes each fuzz input to one temporary level file, loads it into a fresh board and checks what
// the getters then report. A value out of bounds calls abort, which the fuzzer records as a crash
// along with the input that caused it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "ravenmoor-level-fuzz";
        std::filesystem::create_directories(path);
        return (path / "level_1.xml").string();
    }();
    {
        // The inner block closes the stream, so the bytes are flushed before the board opens the
        // file; truncating drops the tail of a longer earlier input.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Ruba::CGameBoard board(file);
    // The result is ignored on purpose: a board whose load failed must pass the same checks.
    board.LoadLevelXml();

    // Both ends are allowed: 64 butterflies pass, 65 abort.
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!within(board.GetPopulation().GetWildlife().GetMinButterflies(), 0, 64) ||
        !within(board.GetPopulation().GetWildlife().GetMaxButterflies(), 0, 64) ||
        !within(board.GetPopulation().GetWorkerCount(), 0, 200) ||
        !within(board.GetPopulation().GetMaxWorkers(), 0, 200))
        std::abort();
    if (board.GetLevelGoals().GetGoals().size() > 64 ||
        board.GetPopulation().GetNoPersonZones().size() > 256 ||
        board.GetPopulation().GetHappyPathIds().size() > 256)
        std::abort();
    for (const IntRect& zone : board.GetPopulation().GetNoPersonZones())
        if (zone.width < 0 || zone.height < 0)
            std::abort();
    // NaN compares false with 0, so the sign test alone would let it through.
    for (float time : {board.GetLevelClock().GetGoldTime(), board.GetLevelClock().GetSilverTime(),
                       board.GetLevelClock().GetBronzeTime()})
        if (!std::isfinite(time) || time < 0.0f)
            std::abort();
    if (!board.GetLevelDialogs().GetStartDialog().empty() &&
        !IsInsideDataFolder(board.GetLevelDialogs().GetStartDialog()))
        std::abort();
    // An empty dialog name is accepted; only a name that is set must lie inside the data folder.
    for (const LevelGoal& goal : board.GetLevelGoals().GetGoals())
        if (goal.goalsToEnable.size() > 64 ||
            (!goal.startDialog.empty() && !IsInsideDataFolder(goal.startDialog)))
            std::abort();
    return 0;
}
