#pragma once
// The random numbers of the game logic: drawn from the framework generator, stored while input
// is recorded and taken from the recording while one plays back. Effects and other cosmetic
// randomness use generators of their own.
// The application installs its own; until it does, and in tests that install none, the
// do-nothing one answers (always 0), so callers never test for null.
#include "game/foundation/globals/CRoleSlot.h"

class CRandomSource {
public:
    virtual ~CRandomSource() = default;

    // The installed one, or the do-nothing one (see CRoleSlot).
    static CRandomSource& Get() { return CRoleSlot<CRandomSource>::Get(); }
    static CRandomSource* Install(CRandomSource* source) { return CRoleSlot<CRandomSource>::Install(source); }

    // An int in [0, bound).
    virtual int RecordedRandomInt(int bound) {
        (void)bound;
        return 0;
    }

    // A float in [0, bound).
    virtual float RecordedRandomFloat(float bound) {
        (void)bound;
        return 0.0f;
    }
};
