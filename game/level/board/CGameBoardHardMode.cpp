// The level board's developer cheat keys.
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"

namespace Ruba {

namespace {

// Engine key ids of the developer keys.
constexpr int kKeyF2 = 11;
constexpr int kKeyF3 = 12;
constexpr int kKeyF4 = 13;
constexpr int kCheatStock = 100;

} // namespace

bool CGameBoard::IsCheatFastWork() {
    return gCheatFastWork;
}

void CGameBoard::OnKeyDown(int key) {
    if (!gCheatMode)
        return;
    switch (key) {
    case kKeyF2:
        // Straight into the stocks: goals and buttons catch up at the next change.
        levelStock_.SetStock(levelStock_.GetStock() +
                             ResourceAmount({kCheatStock, kCheatStock, kCheatStock, kCheatStock}));
        return;
    case kKeyF3:
        gCheatFastWork = !gCheatFastWork;
        return;
    case kKeyF4:
        if (gCheatFastWork)
            UpdateTaskProgress(0.0f, 0.0f, true, -1);
        return;
    default:
        return;
    }
}

} // namespace Ruba
