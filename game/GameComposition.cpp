#include "game/GameComposition.h"

#include <memory>

#include "game/foundation/app/CGameApp.h"
#include "game/screens/widgets/CMouseWidget.h"

void ComposeGame(Ruba::CGameApp& app) {
    RegisterGameBoards(app.GetBoardFactory());
    RegisterGameDialogs(app.GetDialogFactory());
    // The game's own cursors, drawn above every board and dialog.
    app.SetMouseWidgetMaker([] { return new CMouseWidget(); });
}
