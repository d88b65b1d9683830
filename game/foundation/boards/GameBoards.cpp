#include "game/foundation/boards/CBoardFactory.h"

#include "game/foundation/boards/CBoardKind.h"
#include "game/screens/cutscene/CCutScene.h"
#include "game/screens/splash/CSplashScreen.h"

// Each board class adds its maker here as it arrives, for example
//   factory.Register(kBoardTown, [](const std::string& file) {
//       return std::make_unique<Ruba::CTownBoard>(file); });
void RegisterGameBoards(CBoardFactory& factory) {
    factory.Register(kBoardCutScene,
                     [](const std::string& file) { return std::make_unique<Ruba::CCutScene>(file); });
    factory.Register(kBoardSplashScreen,
                     [](const std::string& file) { return std::make_unique<Ruba::CSplashScreen>(file); });
}
