#pragma once
// What a scene object's frame playback asks of the object that shows it.
class CFramePlaybackHost {
public:
    virtual ~CFramePlaybackHost() = default;
    // The sequence has just left that frame (its frame actions run).
    virtual void OnFrameLeft(int frame) = 0;
    // A sequence that does not loop has played to its end.
    virtual void OnSequenceEnded() = 0;
    // An image of cells that does not loop has reached its last cell.
    virtual void OnCellsEnded() = 0;
    // The playback waits that many seconds before it plays again.
    virtual void DelayRestart(float seconds) = 0;
};
