/*
 * Fills the board factory with one maker per board kind, and no board is built here. A maker
 * passes the string it is given unchanged to the constructor of its board class and returns the
 * new board in a unique_ptr, so the caller of the maker owns it. ComposeGame runs this once while
 * it wires the application.
 */
#include "game/GameComposition.h"
#include "game/foundation/boards/CBoardFactory.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/credits/CCredistBoard.h"
#include "game/screens/cutscene/CCutScene.h"
#include "game/screens/selectlevel/CSelectLevelMenu.h"
#include "game/screens/splash/CSplashScreen.h"
#include "game/screens/trophyroom/CTrophyRoomMenu.h"
#include "game/town/board/CTownBoard.h"

// Each board class adds its maker here as it arrives.
void RegisterGameBoards(CBoardFactory& factory) {
    // The makers capture nothing, so they stay valid after this function returns, and a run of one
    // builds a fresh board.
    factory.Register(kBoardLevel,
                     [](const std::string& file) { return std::make_unique<Ruba::CGameBoard>(file); });
    factory.Register(kBoardCutScene,
                     [](const std::string& file) { return std::make_unique<Ruba::CCutScene>(file); });
    factory.Register(kBoardSplashScreen,
                     [](const std::string& file) { return std::make_unique<Ruba::CSplashScreen>(file); });
    factory.Register(kBoardSelectLevel,
                     [](const std::string& file) { return std::make_unique<Ruba::CSelectLevelMenu>(file); });
    factory.Register(kBoardTown,
                     [](const std::string& file) { return std::make_unique<Ruba::CTownBoard>(file); });
    factory.Register(kBoardTrophyRoom,
                     [](const std::string& file) { return std::make_unique<Ruba::CTrophyRoomMenu>(file); });
    factory.Register(kBoardCredits,
                     [](const std::string& file) { return std::make_unique<Ruba::CCredistBoard>(file); });
}
