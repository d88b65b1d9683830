// Any bytes as a level file and its scene (the part before a line "=====" is the level file, the
// rest the scene it names as data/levels/level_3_back.xml), played: the level sets itself up
// behind its loading screen, runs updates, takes clicks, the cheat key's stock, a hire and
// payments and yields of every size, and runs on. Nothing crashes or hangs; the stocks a file
// gives stay within the bounds a level's numbers are held to, and none wraps round after.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/level/board/CGameBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "support/CurrentFolder.h"
#include "support/FakeGameServices.h"
#include "support/TempFolder.h"

namespace {

// The camp hires for 5 gold; a tree yields 5 wood; a bridge is a long construction of 10 wood.
const char* kSettingsXml =
    "<settings>"
    "<resource_producers_settings><tree_00 resource_name='wood' resource_count='5' interaction_time='1'/>"
    "</resource_producers_settings>"
    "<buildings_settings>"
    "<camp build_time='0.1'><action_buttons><b name='buy_worker' gold_cost='5'/></action_buttons></camp>"
    "<bridge build_time='1' long_time_building_procces='1' wood_build_cost='10' workers_to_build_count='2'/>"
    "</buildings_settings></settings>";

constexpr int kKeyF2 = 11;
constexpr int kMostLoadingUpdates = 300;

void Step(Ruba::CGameBoard& board, int updates) {
    for (int i = 0; i < updates; ++i) {
        CScreenFader::GetInstance()->Update();
        board.Update();
    }
}

struct Stocks {
    std::array<int, 4> values;
};

Stocks StocksOf(Ruba::CGameBoard& board) {
    return Stocks{board.GetLevelStock().GetStock().Values()};
}

// A stock that a file gave is within the bounds files are held to.
void CheckRead(const Stocks& stocks) {
    for (int stock : stocks.values)
        if (stock < -amounts::kMaxFileAmount || stock > amounts::kMaxFileAmount)
            std::abort();
}

// Adding never wraps round: a stock grows by what is added or stays at the int's end.
void CheckAdded(const Stocks& before, const Stocks& after, int amount) {
    for (size_t r = 0; r < 4; ++r)
        if ((amount >= 0 && after.values[r] < before.values[r]) ||
            (amount <= 0 && after.values[r] > before.values[r]))
            std::abort();
}

// A payment leaves no stock below zero.
void CheckPaid(const Stocks& after) {
    for (int stock : after.values)
        if (stock < 0)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static testsupport::FakeGameServices services;
    static testsupport::TempFolder folder;
    static CUserProfile profile(u"Ann", nullptr);
    services.activeProfile = &profile;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string separator = "\n=====\n";
    const size_t split = input.find(separator);
    folder.write("data/levels/level_3.xml", input.substr(0, split));
    folder.write("data/levels/level_3_back.xml",
                 split == std::string::npos ? std::string() : input.substr(split + separator.size()));
    folder.write("data/game_settings.xml", kSettingsXml);

    const testsupport::CurrentFolder here(folder.path());
    LoadGameSettings("data/game_settings.xml");
    CScreenFader::DestroyInstance();
    gCheatMode = true;
    {
        Ruba::CGameBoard board("data/levels/level_3.xml");
        for (int i = 0; i < kMostLoadingUpdates && board.Loading().IsActive(); ++i)
            Step(board, 1);
        board.OnAttachedToManager(nullptr);
        board.GetLevelState().SetStarted(true);
        CheckRead(StocksOf(board));
        Step(board, 10);
        // Clicks across the scene reach whatever stands there: producers, buildings, items.
        for (int x = 20; x < 400; x += 60) {
            board.OnMouseMove(x, x / 2);
            board.OnMouseDown(x, x / 2, 1);
            Step(board, 2);
        }
        board.OnKeyDown(kKeyF2);
        board.GetOrderDesk().SetSelectedObject(board.GetLevelStructures().GetMainBuilding());
        board.OnButtonPress(Ruba::CGameBoard::kBuyWorkerButton);
        // Yields and prices at the ends of what a file may give, and beyond.
        for (int amount : {5, amounts::kMaxFileAmount, INT_MAX, INT_MAX, INT_MIN, -5}) {
            const Stocks before = StocksOf(board);
            board.GetLevelStock().AddResources(ResourceAmount({amount, amount, amount, amount}), 100.0f,
                                               100.0f);
            CheckAdded(before, StocksOf(board), amount);
            board.GetLevelStock().PayResources(ResourceAmount({amount, amount, amount, amount}), 100.0f,
                                               100.0f, false);
            CheckPaid(StocksOf(board));
            Step(board, 1);
        }
        board.OnKeyDown(kKeyF2);
        Step(board, 60);
    }
    gCheatMode = false;
    CScreenFader::DestroyInstance();
    ResetGameSettings();
    return 0;
}
