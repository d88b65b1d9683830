// The town's input: the pointer goes to the splashes while the town loads, then to the dialog,
// the wanted scene, the camera and the buildings (a purchase a click makes comes back to the
// board through the application); the HUD's buttons lead to the other boards.
#include "framework/app/RubaAppBase.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/screens/widgets/BackButton.h"
#include "game/town/board/CTownBoard.h"
#include "game/town/buildings/CTownBuilding.h"

namespace Ruba {

void CTownBoard::OnAttachedToManager(WidgetManagerBase* manager) {
    CBaseBoard::OnAttachedToManager(manager);
    hud_.Attach(manager);
    hud_.UpdateAlpha();
}

void CTownBoard::OnDetachedFromManager(WidgetManagerBase* manager) {
    CBaseBoard::OnDetachedFromManager(manager);
    hud_.Detach(manager);
}

void CTownBoard::OnLeave() {
    camera_.Keep();
}

// The town's moves and drags leave the base's pick of the scene object under the pointer on its
// own cycle: what the town points at is its buildings, which it picks every update.
void CTownBoard::OnMouseMove(int x, int y) {
    if (Loading().IsActive())
        return;
    buildings_.OnMouseMove(x, y);
}

void CTownBoard::OnMouseDown(int x, int y, int) {
    if (Loading().IsActive()) {
        // A press skips the splash that stands still.
        splashes_.CutShort();
        return;
    }
    camera_.Press(x, y);
    CSoundPlayer::Get().PlayOnce("sounds/dialog_click");
    gMouseX = x;
    gMouseY = y;
    if (dialog_.IsOpen())
        dialog_.HandClick();
    else if (vehicles_.HasWantedScene())
        vehicles_.CloseWantedScene();
}

void CTownBoard::OnMouseUp(int, int, int) {
    // Any button's release is a click, unless the left button was held long enough to drag.
    // It buys the building the last update found under the pointer.
    if (Loading().IsActive() || !camera_.IsClick())
        return;
    economy_.ClickBuilding(buildings_.GetHovered());
}

int CTownBoard::OnBuildingBuilt(const std::string& name, bool upgrade) {
    CSoundPlayer::Get().PlayOnce("sounds/worker_start_action/worker_start_action_0000");
    CTownBuilding* pressed = buildings_.GetPressed();
    if (pressed == nullptr || pressed->GetName() != name)
        return 0;
    return economy_.Buy(*pressed, upgrade) ? 1 : 0;
}

void CTownBoard::OnMouseDrag(int x, int y) {
    if (Loading().IsActive())
        return;
    camera_.Drag(x, y);
}

void CTownBoard::OnMouseWheel(int delta) {
    if (Loading().IsActive())
        return;
    camera_.Wheel(delta);
}

void CTownBoard::OnButtonPress(int id) {
    if (Loading().IsActive() || !requestedPath_.empty())
        return;
    switch (id) {
    case CTownHud::kPlayButton:
        PlayButtonClickSound();
        RequestBoard(kSelectLevelFile, 0.0f);
        break;
    case CTownHud::kMoreGamesButton:
        PlayButtonClickSound();
        RequestBoard(kCreditsFile, 0.0f);
        break;
    case CTownHud::kSkipButton:
        PlayButtonClickSound();
        dialog_.Skip();
        break;
    case CTownHud::kMapPanelButton:
        RequestBoard(kSelectLevelFile, 0.0f);
        break;
    case CTownHud::kExitButton:
        PlayButtonClickSound();
        if (RubaAppBase* application = GetApplication())
            application->RequestShutdown();
        break;
    case CTownHud::kOptionsButton:
        PlayButtonClickSound();
        CDialogOpener::Get().ShowOptionsDialog(true, false);
        break;
    case CTownHud::kProfilesButton:
        PlayButtonClickSound();
        CDialogOpener::Get().ShowUserManagerDialog();
        break;
    default:
        break;
    }
}

void CTownBoard::OnButtonEnter(int) {
    if (!Loading().IsActive())
        PlayButtonEnterSound();
}

} // namespace Ruba
