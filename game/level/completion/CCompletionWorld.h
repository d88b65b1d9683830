#pragma once
// What the end of a won level reads of the level's board and asks of it: hard mode, the stars
// won, and the music, sounds and effects of the win (the level's state, dialogs, content,
// resource items, persons and medals are read from the parts that own them).
// The level board implements it.
#include <string>

class CCompletionWorld {
public:
    virtual ~CCompletionWorld() = default;

    virtual bool IsHardMode() = 0;
    // The board's width in logical pixels.
    virtual int GetBoardWidth() = 0;

    // The level's music list is forgotten (the silence that was started stays).
    virtual void ForgetLevelMusic() = 0;
    // The stars the play time won (3 without a clock).
    virtual int CountWinStars() = 0;
    // Starts the particle effect of that name once at the board point (x, y).
    virtual void SpawnEffect(const std::string& name, float x, float y) = 0;
    // The sound plays after delay seconds (at most maxInstances at once).
    virtual void ScheduleWinSound(const std::string& name, float delay, int maxInstances) = 0;
};
