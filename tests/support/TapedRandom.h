#pragma once
// A stand-in for the application's recorded generator in its two modes, installed while it
// lives. Recording, it draws each number from the framework generator, as the application
// does, and keeps it; playing back, it hands the kept numbers out in order and leaves the
// framework generator where it is; past them it draws again as when recording. A game draw
// that took the framework generator's next value directly would therefore meet another
// generator state in a playback than in its recording.
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "framework/math/Random.h"
#include "game/foundation/recording/CRandomSource.h"

namespace testsupport {

class TapedRandom : public CRandomSource {
public:
    // Records.
    TapedRandom() : previous_(CRandomSource::Install(this)) {}
    // Plays a recording back.
    explicit TapedRandom(std::vector<float> recorded)
        : tape_(std::move(recorded)), playing_(true), previous_(CRandomSource::Install(this)) {}
    ~TapedRandom() override { CRandomSource::Install(previous_); }
    TapedRandom(const TapedRandom&) = delete;
    TapedRandom& operator=(const TapedRandom&) = delete;

    int RecordedRandomInt(int bound) override {
        float value = 0.0f;
        if (Take(value)) {
            if (!std::isfinite(value) || bound <= 0 || value < 0.0f)
                return 0;
            const float truncated = std::trunc(value);
            return truncated >= static_cast<float>(bound) ? bound - 1 : static_cast<int>(truncated);
        }
        const int drawn = RandomBelow(bound > 0 ? bound : 1);
        const int kept = bound > 0 ? drawn : 0;
        tape_.push_back(static_cast<float>(kept));
        return kept;
    }
    float RecordedRandomFloat(float bound) override {
        float value = 0.0f;
        if (Take(value)) {
            const float low = bound < 0.0f ? bound : 0.0f;
            const float high = bound < 0.0f ? 0.0f : bound;
            return !std::isfinite(value) ? 0.0f : (value < low ? low : (value > high ? high : value));
        }
        const float drawn = RandomFloat(bound);
        tape_.push_back(drawn);
        return drawn;
    }

    // What a recording kept (and, playing back, the numbers it was given).
    const std::vector<float>& Tape() const { return tape_; }

private:
    bool Take(float& value) {
        if (!playing_)
            return false;
        if (next_ >= tape_.size()) {
            playing_ = false;
            return false;
        }
        value = tape_[next_++];
        return true;
    }

    std::vector<float> tape_;
    size_t next_ = 0;
    bool playing_ = false;
    CRandomSource* previous_;
};

} // namespace testsupport
