#include "game/foundation/boards/CBoardFactory.h"

// Each board class adds its maker here as it arrives, for example
//   factory.Register(kBoardTown, [](const std::string& file) {
//       return std::make_unique<Ruba::CTownBoard>(file); });
void RegisterGameBoards(CBoardFactory& factory) {
    (void)factory;
}
