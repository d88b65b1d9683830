#pragma once
// What the end of a won level reads of the level and asks of it: whether every goal is done and
// an in-game dialog is open or waiting, the level's own pauses and closing dialog, the stars
// won, the medals that turn into stars, and the sounds, effects and dialogs of the win. The
// level board implements it.
#include <string>

namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CCompletionWorld {
public:
    virtual ~CCompletionWorld() = default;

    virtual int GetLevelId() = 0;
    virtual bool IsHardMode() = 0;
    // The board's width in logical pixels.
    virtual int GetBoardWidth() = 0;
    // Every goal is done.
    virtual bool IsLevelCompleted() = 0;
    // An in-game dialog is open; one waits for its delay.
    virtual bool HasActiveDialog() = 0;
    virtual bool HasDelayedDialog() = 0;

    // The level's own pause from the completion to the win, which also holds the fireworks
    // back; 0 for the usual pause.
    virtual float GetLongCompletionPause() = 0;
    // The dialog the level closes with instead of the win; empty for none.
    virtual std::string GetClosingDialog() = 0;

    // The level's music list is forgotten (the silence that was started stays).
    virtual void ForgetLevelMusic() = 0;
    // Every lying resource item fades out uncounted.
    virtual void VanishResourceItems() = 0;
    virtual void StartClosingDialog(const std::string& file) = 0;
    // The tutorial's hint arrow fades out.
    virtual void HideHintArrow() = 0;
    // Wolves and robbers leave.
    virtual void SendHostilesAway() = 0;
    // The stars the play time won (3 without a clock).
    virtual int CountWinStars() = 0;
    // The medal of the index (gold, silver, bronze) while it still hangs; null once dropped.
    virtual Ruba::CDrawableObject* GetHangingMedal(int index) = 0;
    // Starts the particle effect of that name once at the board point (x, y).
    virtual void SpawnEffect(const std::string& name, float x, float y) = 0;
    // The sound plays after delay seconds (at most maxInstances at once).
    virtual void ScheduleWinSound(const std::string& name, float delay, int maxInstances) = 0;
};
