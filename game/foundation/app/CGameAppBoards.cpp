// Board switching of the game application.
#include "game/foundation/app/CGameApp.h"

#include "framework/app/AppWidgetManager.h"
#include "game/foundation/boards/BoardFiles.h"
#include "game/foundation/boards/CSwitchableBoard.h"
#include "game/foundation/catalogues/CImageCatalogue.h"
#include "game/foundation/dialogs/CDialogHost.h"

namespace Ruba {

int CGameApp::GetBoardType(const std::string& boardFile) {
    return ReadBoardKind(boardFile);
}

std::string CGameApp::GetBoardSoundsFile(const std::string& boardFile) {
    return ReadBoardSoundsFile(boardFile);
}

std::vector<std::string> CGameApp::ReadLoopedSoundPaths(const std::string& soundsFile) {
    return ::ReadLoopedSoundPaths(soundsFile);
}

void CGameApp::SetFaderHooks(std::function<void()> step, std::function<void()> destroy) {
    mFaderStep = std::move(step);
    mFaderDestroy = std::move(destroy);
}

// A board file that cannot be read is never silently replaced by another board: the player is
// told, nothing changes, and the caller decides what follows (the board that asked fades back
// in whole; the program entry ends the game; the board-file dialog leaves the board shown).
// Each caller asks once, before anything lets go: the switch itself does not ask again.
bool CGameApp::CanSwitchTo(const std::string& boardFile) {
    const XmlLoadStatus status = CheckBoardFile(boardFile);
    if (status == XmlLoadStatus::kLoaded)
        return true;
    ShowMessageBox(DescribeBoardFileError(boardFile, status), mTitle.empty() ? u"Ravenmoor" : mTitle);
    return false;
}

// Usually called from inside the old board's own update (its fade-out has finished), so the
// old board is only taken off the screen here and deleted after the main-loop pass.
void CGameApp::SwitchToBoard(const std::string& boardFile) {
    // 1. Every emitter in use goes back to the pool, stopped; the new board takes what it needs.
    ReleaseEmitters();

    // 2. and 3. The old board stops updating; the new one is made and is current at once.
    std::unique_ptr<CSwitchableBoard> old = std::move(mCurrentBoard);
    if (old)
        old->MarkDying();
    if (mImages)
        mImages->BeginBoard();
    mCurrentBoard = mBoardFactory.Make(GetBoardType(boardFile), boardFile);

    // 4. No game dialog survives a switch.
    if (mDialogHost)
        for (int id = CDialogHost::kFirstGameDialog; id <= CDialogHost::kLastGameDialog; ++id)
            if (mDialogHost->GetDialog(id) != nullptr)
                mDialogHost->RemoveDialog(id);

    // 5. The pointer's widget comes with the first board and stays to the end.
    AppWidgetManager* widgets = GetWidgetManager();
    if (!mMouseWidget && mMouseWidgetMaker) {
        mMouseWidget = mMouseWidgetMaker();
        if (mMouseWidget && widgets)
            widgets->AddWidget(mMouseWidget.get());
    }

    // 6. The new board covers the logical screen and takes the keyboard.
    mCurrentBoard->PlaceBoard(0, 0, GetWidth(), GetHeight());
    WidgetContainer* board = mCurrentBoard->GetBoardWidget();
    if (widgets && board) {
        widgets->AddWidget(board);
        widgets->SetFocus(board);
    }

    // 7. The old board's sounds stop, except the looped tracks the new board plays too; it
    // leaves the screen now and is deleted at the end of the pass.
    if (old) {
        old->StopSoundsForSwitch(ReadLoopedSoundPaths(GetBoardSoundsFile(boardFile)));
        WidgetContainer* oldWidget = old->GetBoardWidget();
        if (oldWidget != nullptr) {
            if (widgets)
                widgets->RemoveWidget(oldWidget);
            DeferDelete(oldWidget);
            old.release();
        }
    }

    // The pictures only the boards before wanted are let go; what the new board asked for
    // while it was made and what it is about to preload stay, so its loading reads nothing
    // twice. An image asked for again later is read again.
    if (mImages)
        mImages->ReleaseUnwanted(mCurrentBoard->GetPreloadList());

    // A recording is kept up to date at every switch.
    if (IsRecording())
        SaveRecording();
}

} // namespace Ruba
