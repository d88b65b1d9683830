#pragma once
// The frame playback of a scene object: a numbered frame sequence (fire_0000, fire_0001 ...)
// played forwards or backwards, looped from its loop frame or held at its end, and the cells of
// a multi-cell image, both at the image's seconds per frame times the object's playback rate.
// One that does not loop may wait a random pause before it plays again. What the frames set
// off goes to the object through CFramePlaybackHost.
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"

class CFramePlaybackHost;

class CFramePlayback {
public:
    explicit CFramePlayback(CFramePlaybackHost& host) : host_(host) {}

    // The sequence of the frames named prefix0000, prefix0001 ...; none when the first is missing.
    void LoadSequence(const std::string& prefix);
    void ClearSequence() { frames_.clear(); }
    const std::vector<CImageEntry>& GetFrames() const { return frames_; }
    int GetLastFrameIndex() const { return static_cast<int>(frames_.size()) - 1; }
    // The frame to draw; image when there is no sequence.
    const CImageEntry& CurrentEntry(const CImageEntry& image) const;
    void SetFrame(float frame);
    // A frame drawn from the recorded generator, for a sequence of two frames or more.
    void RandomizeFrame();
    float GetCurrentFrame() const { return currentFrame_; }
    int GetLoopFrame() const { return loopFrame_; }
    bool AreFramesLooped() const { return looped_; }
    void SetFramesLooped(bool looped) { looped_ = looped; }
    float GetDirection() const { return direction_; }
    void SetDirection(float direction) { direction_ = direction; }
    // The random pause before a sequence or animation plays again ("disable_after_end_anim").
    void SetRestartRange(float minimum, float maximum) {
        restartMin_ = minimum;
        restartMax_ = maximum;
    }
    bool HasRestartRange() const { return restartMin_ != 0.0f || restartMax_ != 0.0f; }
    // Draws the pause from the recorded generator and hands it to the object.
    void DrawRestartDelay();

    float GetCell() const { return cell_; }
    void ResetCell() { cell_ = 0.0f; }
    bool AreCellsFinished() const { return cellsFinished_; }

    // The rate the sequence and the cells play at: 1 normal speed, 0 still.
    float GetRate() const { return rate_; }
    void SetRate(float rate) { rate_ = rate; }

    // One fixed update of the sequence of image at the rate.
    void UpdateSequence(const CImageEntry& image);
    // One fixed update of the cells of image at the rate.
    void UpdateCells(const CImageEntry& image);

private:
    CFramePlaybackHost& host_;
    std::vector<CImageEntry> frames_;
    float currentFrame_ = 0.0f;
    int loopFrame_ = -1;
    float direction_ = 1.0f;
    // The direction a sequence that does not loop was played in when it reached its end; 0
    // while it has not ended.
    float sequenceEndedDirection_ = 0.0f;
    bool looped_ = true;
    float restartMin_ = 0.0f;
    float restartMax_ = 0.0f;
    float cell_ = 0.0f;
    float cellTimer_ = 0.0f;
    bool cellsFinished_ = false;
    float rate_ = 1.0f;
};
