#pragma once
// The tutorials shown once per player, as the level's parts ask for them when their moment
// comes (an ability charged for the first time, the first medal lost): whether one was shown
// lives in the player's profile (CLevelProfile). The level's dialogs implement it.
#include <functional>
#include <string>

class CGameDialog;

class CLevelTutorials {
public:
    virtual ~CLevelTutorials() = default;

    // The tutorial of the file opens once no dialog is open and those asked for before it have
    // been shown; its profile flag is set as it opens. withAnswerButtons: it gets the yes and no
    // buttons as well as the skip button. aim, when given, is called with the dialog as it opens
    // (to point its arrow).
    virtual void QueueTutorial(const std::string& file, const std::string& flag, bool withAnswerButtons,
                               std::function<void(CGameDialog&)> aim) = 0;
};
