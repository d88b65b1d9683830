#include "game/world/objects/CFramePlayback.h"

#include <cmath>

#include "game/foundation/catalogues/FrameGrid.h"
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/world/objects/CFramePlaybackHost.h"

namespace {

// Seconds per frame or cell; a delay that is not positive (or not a number) shows one frame
// per update instead of dividing by it.
float SafeDelay(float seconds) {
    return seconds > 0.0f && std::isfinite(seconds) ? seconds : gUpdateStep;
}

} // namespace

void CFramePlayback::LoadSequence(const std::string& prefix) {
    LoadFrameSequence(frames_, prefix);
    loopFrame_ = GetSequenceLoopFrame(prefix);
    currentFrame_ = 0.0f;
    sequenceEndedDirection_ = 0.0f;
}

const CImageEntry& CFramePlayback::CurrentEntry(const CImageEntry& image) const {
    if (frames_.empty())
        return image;
    int index = TruncateToInt(currentFrame_);
    const int last = static_cast<int>(frames_.size()) - 1;
    index = index < 0 ? 0 : (index > last ? last : index);
    return frames_[static_cast<size_t>(index)];
}

void CFramePlayback::SetFrame(float frame) {
    currentFrame_ = frame < static_cast<float>(frames_.size()) && frame >= 0.0f ? frame : 0.0f;
    sequenceEndedDirection_ = 0.0f;
}

void CFramePlayback::RandomizeFrame() {
    if (frames_.size() >= 2)
        SetFrame(CRandomSource::Get().RecordedRandomFloat(static_cast<float>(frames_.size())));
}

void CFramePlayback::DrawRestartDelay() {
    const float range = restartMax_ - restartMin_;
    host_.DelayRestart(restartMin_ + CRandomSource::Get().RecordedRandomFloat(range));
}

void CFramePlayback::UpdateSequence(const CImageEntry& image) {
    const float rate = rate_;
    if (frames_.empty() || !image.image)
        return;
    const int count = static_cast<int>(frames_.size());
    // A sequence that does not loop holds its end frame once it has played through: the end
    // frame's actions ran as it was left, and must not run again on every later update. Played
    // the other way (or told another frame) it moves again.
    if (sequenceEndedDirection_ != 0.0f) {
        if (!looped_ && !HasRestartRange() && sequenceEndedDirection_ == direction_ &&
            currentFrame_ == (direction_ > 0.0f ? static_cast<float>(count - 1) : 0.0f))
            return;
        sequenceEndedDirection_ = 0.0f;
    }
    const int old = TruncateToInt(currentFrame_);
    currentFrame_ += rate * direction_ * gUpdateStep / SafeDelay(image.animation.frameDelay);
    if (!std::isfinite(currentFrame_))
        currentFrame_ = 0.0f;
    if (TruncateToInt(currentFrame_) != old)
        host_.OnFrameLeft(old);
    if (currentFrame_ < static_cast<float>(count) && currentFrame_ >= 0.0f)
        return;
    if (looped_) {
        // A loop frame from the tuning beyond the sequence restarts it from its start.
        const int loop = loopFrame_ >= 0 && loopFrame_ < count ? loopFrame_ : 0;
        currentFrame_ = static_cast<float>(loop);
        if (direction_ < 0.0f && loop == 0)
            currentFrame_ = static_cast<float>(count - 1);
    } else if (!HasRestartRange()) {
        currentFrame_ = direction_ > 0.0f ? static_cast<float>(count - 1) : 0.0f;
        sequenceEndedDirection_ = direction_;
        host_.OnSequenceEnded();
    } else {
        DrawRestartDelay();
        currentFrame_ = 0.0f;
    }
}

// The cells of a multi-cell image, at the image's seconds per cell.
void CFramePlayback::UpdateCells(const CImageEntry& image) {
    const float rate = rate_;
    // The grid may come from a file: its cell count is capped, which also bounds the loop below.
    const int count = FrameGridCells(image.rows, image.columns);
    if (count < 1 || (count == 1 && rate == 1.0f))
        return;
    const float delay = SafeDelay(image.animation.frameDelay);
    cellTimer_ += rate * gUpdateStep;
    if (!std::isfinite(cellTimer_))
        cellTimer_ = 0.0f;
    // However fast the rate, one update advances at most one full round of cells: a timer far
    // above the delay would otherwise not move when the delay is taken off it, and never end.
    for (int advanced = 0; cellTimer_ >= delay && advanced < count; ++advanced) {
        cellTimer_ -= delay;
        cell_ += 1.0f;
        if (cell_ < static_cast<float>(count))
            continue;
        if (looped_) {
            cell_ = loopFrame_ == -1 ? cell_ - static_cast<float>(count)
                                     : static_cast<float>(loopFrame_ < count ? loopFrame_ : 0);
        } else if (HasRestartRange()) {
            DrawRestartDelay();
            cell_ = 0.0f;
        } else {
            // The last cell holds; the object may go with it.
            host_.OnCellsEnded();
            cell_ = static_cast<float>(count - 1);
            cellsFinished_ = true;
        }
    }
    if (cellTimer_ >= delay)
        cellTimer_ = std::fmod(cellTimer_, delay);
}
