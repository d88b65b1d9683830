/*
 * Played-back values go through the same Note as recorded ones, so count and hash advance alike in
 * both modes.
 */
#include "game/foundation/recording/CRandomTape.h"

void CRandomTape::Clear() {
    mValues.clear();
    mPosition = -1;
    mDrawCount = 0;
    mHash = CDigestHasher();
}

void CRandomTape::Load(std::vector<float> values) {
    Clear();
    mValues = std::move(values);
}

void CRandomTape::Note(float value, bool recording) {
    if (recording)
        mValues.push_back(value);
    ++mDrawCount;
    mHash.AddFloat(value);
}

bool CRandomTape::Next(float& value) {
    if (IsExhausted())
        return false;
    ++mPosition;
    value = mValues[static_cast<size_t>(mPosition)];
    // False, since the value is already in the list.
    Note(value, false);
    return true;
}
