/*
 * Holds back changes of image and animation until their delays run out. Queued changes leave from
 * the front, and only the front one counts down, so a later delay starts once those before it are
 * gone. The single pending change counts down on its own. A due change is handed to the caller by
 * value and forgotten here.
 */
#include "game/world/objects/CImageChangeQueue.h"

#include <utility>

void CImageChangeQueue::Queue(bool flag, const std::string& name, float delay, bool useAnimationCall) {
    QueuedChange change;
    change.flag = flag;
    change.name = name;
    change.delay.Set(delay);
    change.useAnimationCall = useAnimationCall;
    queued_.push_back(std::move(change));
}

// The queue must not be empty, which both callers test first. The change is moved out before the
// erase destroys its element.
CImageChangeQueue::QueuedChange CImageChangeQueue::PopFront() {
    QueuedChange change = std::move(queued_.front());
    queued_.erase(queued_.begin());
    return change;
}

std::optional<CImageChangeQueue::QueuedChange> CImageChangeQueue::TickFront() {
    if (queued_.empty())
        return std::nullopt;
    queued_.front().delay.Tick();
    // Tested after the tick, so a delay that ends on this update releases its change at once.
    if (queued_.front().delay.IsRunning())
        return std::nullopt;
    return PopFront();
}

std::optional<CImageChangeQueue::QueuedChange> CImageChangeQueue::TakeReady() {
    if (queued_.empty() || queued_.front().delay.IsRunning())
        return std::nullopt;
    return PopFront();
}

void CImageChangeQueue::SetPending(const std::string& name, float delay, bool keepOld, bool wholePath) {
    PendingImageChange change;
    change.name = name;
    change.delay.Set(delay);
    change.keepOld = keepOld;
    change.wholePath = wholePath;
    // Replaces a change still waiting, together with what was left of its delay.
    pending_ = std::move(change);
}

const std::string& CImageChangeQueue::GetPendingName() const {
    // Static, so that the returned reference outlives the call.
    static const std::string kNone;
    return pending_ ? pending_->name : kNone;
}

std::optional<CImageChangeQueue::PendingImageChange> CImageChangeQueue::TickPending() {
    if (!pending_)
        return std::nullopt;
    pending_->delay.Tick();
    if (pending_->delay.IsRunning())
        return std::nullopt;
    PendingImageChange change = std::move(*pending_);
    pending_.reset();
    return change;
}
