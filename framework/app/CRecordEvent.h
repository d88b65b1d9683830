#pragma once
// One pointer event kept for the game's input recording: the update it belongs to (the widget
// manager's update count when the event was drained) and where it happened, in logical-screen
// pixels. A playback re-issues it before the same update.

class CRecordEvent {
public:
    // Kinds as stored in a recording.
    static constexpr int kMouseDown = 0;
    static constexpr int kMouseMove = 2;
    static constexpr int kMouseUp = 3;

    CRecordEvent(int updateCount, int x, int y) : mUpdateCount(updateCount), mX(x), mY(y) {}
    virtual ~CRecordEvent() = default;
    virtual int GetKind() const = 0;

    int GetUpdateCount() const { return mUpdateCount; }
    int GetX() const { return mX; }
    int GetY() const { return mY; }

private:
    int mUpdateCount;
    int mX;
    int mY;
};
