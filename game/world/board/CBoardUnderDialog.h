#pragma once
// The board under the game's dialogs as they see it: the level result, the options and the
// difficulty dialogs ask these of the board on the screen (through
// CBoardSwitcher::GetCurrentBoardAs), and the board base answers.
#include <string>

class CFadingObjects;

class CBoardUnderDialog {
public:
    virtual ~CBoardUnderDialog() = default;

    // See CBoardKind.
    virtual int GetBoardKind() = 0;
    // The board file it was made from (a restart asks for it again).
    virtual std::string GetBoardFile() = 0;
    // Plays the sound by name after delay seconds, unless maxInstances of it already play.
    virtual void ScheduleSound(const std::string& name, float delay, int maxInstances) = 0;
    // Asks for the board of the file after delay seconds.
    virtual void RequestBoard(const std::string& file, float delay) = 0;
    // The objects that fade with the level result, as their owner (a board without any hands a
    // default that does nothing).
    virtual CFadingObjects& GetFadingObjects() = 0;
    // The active profile's settings changed (difficulty, options): the board reads them again.
    virtual void RefreshProfileSettings() = 0;
};
