#pragma once
// The random values of a recording: appended while a run is recorded, handed out in order
// while one plays back. Whatever the mode, every value the game draws is also folded into a
// running hash, the random-number part of the state digest.
#include <cstdint>
#include <vector>

#include "game/foundation/recording/CDigestHasher.h"

class CRandomTape {
public:
    void Clear();
    // Replaces the values with those of a recording; the next value handed out is the first.
    void Load(std::vector<float> values);

    // A value the game drew: appended when recording, folded into the hash in every mode.
    void Note(float value, bool recording);
    // The next recorded value, false when every value has been handed out (nothing changes
    // then). The value handed out is noted too.
    bool Next(float& value);

    const std::vector<float>& GetValues() const { return mValues; }
    // The index of the last value handed out, -1 before the first.
    int GetPosition() const { return mPosition; }
    bool IsExhausted() const { return static_cast<size_t>(mPosition + 1) >= mValues.size(); }
    // Values drawn so far and their running hash.
    uint32_t GetDrawCount() const { return mDrawCount; }
    uint32_t GetHash() const { return mHash.Value(); }

private:
    std::vector<float> mValues;
    int mPosition = -1;
    uint32_t mDrawCount = 0;
    CDigestHasher mHash;
};
