#pragma once
// What the end of an in-game dialog asks of the level's win: whether that end leads on to it,
// and the win after a delay or once the placeholder profile has been named. The level's
// completion implements it.
#include <string>

class CDialogWinRequests {
public:
    virtual ~CDialogWinRequests() = default;

    // The level's win shows, its result dialog after delay seconds.
    virtual void ShowLevelWin(float delay) = 0;
    // The win waits until the placeholder profile has been named.
    virtual void ShowWinAfterNaming() = 0;
    // The dialog of the file ended once every goal was done: true when its end leads on to the
    // win. On a level that closes with a dialog of its own only that dialog's end does; any
    // other dialog's end only makes way for it.
    virtual bool EndLeadsToWin(const std::string& endedFile) = 0;
};
