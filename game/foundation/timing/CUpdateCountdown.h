#pragma once
// A delay or life time given in seconds and counted in whole updates, so that it runs out at
// the same update on every machine however it was set: 1.2 s is exactly 120 updates, where
// subtracting 0.01 from a float 120 times may leave a crumb above zero and take one more.
#include <climits>

class CUpdateCountdown {
public:
    CUpdateCountdown() = default;
    explicit CUpdateCountdown(float seconds) { Set(seconds); }

    // Seconds to updates, rounded up (a part of an update counts as one); 0 or less, and a
    // value that is not a number, stop the countdown.
    void Set(float seconds) { updates_ = UpdatesFor(seconds); }
    void SetUpdates(int updates) { updates_ = updates > 0 ? updates : 0; }
    void Clear() { updates_ = 0; }

    bool IsRunning() const { return updates_ > 0; }
    // Counts one update off a running countdown; true when this update ended it.
    bool Tick() {
        if (updates_ <= 0)
            return false;
        return --updates_ == 0;
    }
    int GetUpdates() const { return updates_; }
    float GetSeconds() const;

    // Longer delays are held here (more than half a year of play).
    static constexpr int kMaxUpdates = INT_MAX / 2;

    // The updates a time of that many seconds lasts, as a countdown set to it counts them:
    // rounded up, at least one for a time above 0, none for 0 or less or a value that is not a
    // number, held at kMaxUpdates. Every time the game counts in updates is counted so, so that
    // it ends on the update where subtracting the update step from it would first reach 0.
    static int UpdatesFor(float seconds);

private:
    int updates_ = 0;
};
