#include "game/GameComposition.h"

#include <memory>

#include "game/foundation/app/CGameApp.h"
#include "game/level/scripts/CLevelFrameRules.h"
#include "game/screens/widgets/CMouseWidget.h"
#include "game/world/animation/CAnimationCache.h"

void ComposeGame(Ruba::CGameApp& app) {
    RegisterGameBoards(app.GetBoardFactory());
    RegisterGameDialogs(app.GetDialogFactory());
    // The game's own cursors, drawn above every board and dialog.
    app.SetMouseWidgetMaker(
        []() -> std::unique_ptr<Ruba::WidgetContainer> { return std::make_unique<CMouseWidget>(); });
    // The scene objects' frame rules of the level's buildings, for every board.
    static CLevelFrameRules frameRules;
    CSceneFrameRules::Install(&frameRules);
    app.AddShutdownStep([] { CSceneFrameRules::Install(nullptr); });
    // The keyframe animations parsed during the run go with the application.
    app.AddShutdownStep([] { DestroyAnimationCache(); });
}
