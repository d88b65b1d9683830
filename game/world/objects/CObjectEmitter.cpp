/*
 * Moves an emitter borrowed from the pool along with its object and restarts or ends it through
 * its state number. Place, Carry and WindDown use the pointer untested, so their callers must know
 * that there is one.
 */
#include "game/world/objects/CObjectEmitter.h"

#include "framework/particles/MP_Emitter.h"
#include "game/foundation/app/CEmitterSource.h"

void CObjectEmitter::Acquire(const std::string& fileName) {
    emitter_ = CEmitterSource::Get().AcquireEmitter(fileName);
}

void CObjectEmitter::Place(const CVector2& at) {
    if (!followsObject_)
        return;
    emitter_->Move(ParticlePosition{at.x, at.y, 0.0f}, false);
}

void CObjectEmitter::Carry(const CVector2& at) {
    emitter_->Move(ParticlePosition{at.x, at.y, 0.0f}, false);
    // Runs at each sub-step, so that particles appear along the way and not only at its end.
    emitter_->Update(15.0);
}

void CObjectEmitter::KeepRunning() {
    if (emitter_ && stopOnRemove_ && emitter_->GetState() == 0)
        emitter_->SetState(1);
}

void CObjectEmitter::WindDown() {
    if (!stopOnRemove_)
        return;
    if (stopsAtOnce_)
        emitter_->SetState(0);
    else if (emitter_->GetState() != 0)
        emitter_->SetState(2);
}
