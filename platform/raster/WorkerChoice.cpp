#include "platform/raster/WorkerChoice.h"

#include <algorithm>

namespace Platform::Raster {

namespace {
// How fast the cost of the way in use follows new frames.
constexpr double kCostWeight = 0.25;
} // namespace

void WorkerChoice::reset() {
    costs_[0] = costs_[1] = 0;
    workers_ = true;
    trying_ = false;
    sinceTry_ = 0;
    gap_ = kFirstGap;
}

void WorkerChoice::switchWay(bool asTry) {
    workers_ = !workers_;
    trying_ = asTry;
    sinceTry_ = 0;
}

void WorkerChoice::frameDone(double cost, bool telling, bool stalled) {
    const int way = workers_ ? 1 : 0, other = 1 - way;
    if (stalled && workers_) {
        // Waiting for a worker that has no processor says what the workers cost now, more
        // than any average: draw alone until a try says otherwise.
        costs_[1] = std::max(costs_[1], cost);
        if (costs_[0] == 0 || costs_[0] < costs_[1]) {
            // A try that stalls again waits longer for the next.
            gap_ = trying_ ? std::min(gap_ * 2, kLongestGap) : kFirstGap;
            switchWay(false);
            return;
        }
    }
    if (!telling)
        return;
    double& mine = costs_[way];
    // A try measures the way afresh; the way in use is averaged over recent frames.
    mine = (mine == 0 || trying_) ? cost : mine + kCostWeight * (cost - mine);
    if (trying_) {
        trying_ = false;
        if (mine < costs_[other]) {
            // The try found the other way cheaper now: the machine changed, look again soon.
            gap_ = kFirstGap;
        } else {
            gap_ = std::min(gap_ * 2, kLongestGap);
            switchWay(false);
        }
        return;
    }
    if (costs_[other] == 0 || ++sinceTry_ >= gap_)
        switchWay(true);
    else if (costs_[other] < mine) {
        // The way in use got dearer than the other was: the machine changed.
        gap_ = kFirstGap;
        switchWay(false);
    }
}

} // namespace Platform::Raster
