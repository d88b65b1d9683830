#pragma once
// What the end of an in-game dialog asks of the level's win: it shows after a delay, or once the
// placeholder profile has been named. The level's completion implements it.
class CDialogWinRequests {
public:
    virtual ~CDialogWinRequests() = default;

    // The level's win shows, its result dialog after delay seconds.
    virtual void ShowLevelWin(float delay) = 0;
    // The win waits until the placeholder profile has been named.
    virtual void ShowWinAfterNaming() = 0;
};
