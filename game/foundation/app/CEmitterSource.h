#pragma once
// Particle emitters for scene objects and boards, from the application's pool.
// The application installs its own; until it does, and in tests that install none, the
// do-nothing one answers (no emitters), so callers never test for null.
#include "game/foundation/globals/CRoleSlot.h"
#include <string>

class MP_Emitter;

class CEmitterSource {
public:
    virtual ~CEmitterSource() = default;

    // The installed one, or the do-nothing one (see CRoleSlot).
    static CEmitterSource& Get() { return CRoleSlot<CEmitterSource>::Get(); }
    static CEmitterSource* Install(CEmitterSource* source) {
        return CRoleSlot<CEmitterSource>::Install(source);
    }

    // A stopped copy of the emitter of that name (the season variant tried first), or null when
    // no effect file has one.
    virtual MP_Emitter* AcquireEmitter(const std::string& name) {
        (void)name;
        return nullptr;
    }

    // Stops the emitter and gives it back to the pool; null is ignored.
    virtual void ReleaseEmitter(MP_Emitter* emitter) { (void)emitter; }
};
