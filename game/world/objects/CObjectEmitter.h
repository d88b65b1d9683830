#pragma once
// The particle emitter of a scene object made from an ".emt" name, and its settings: whether
// the draw places it at the object and scales it with the scene's zoom, and how it ends when
// the object goes (stopped at once, let run out or kept going, the object's alpha fading
// meanwhile or not). The application's emitter pool keeps the emitter itself.
#include <string>

#include "game/foundation/geometry/CVector2.h"

class MP_Emitter;

class CObjectEmitter {
public:
    // The pool's emitter; null for an object of another kind, or when the pool had none.
    MP_Emitter* Get() const { return emitter_; }
    // Made from an .emt name: a particle emitter object, whether or not the pool had its emitter.
    bool IsEmitterObject() const { return isEmitterObject_; }
    // An "action_" emitter read from a scene file: a building's work effect.
    bool IsActionEmitter() const { return isActionEmitter_; }

    // When the object goes: the emitter stops (the default) or keeps going.
    void SetStopOnRemove(bool stop) { stopOnRemove_ = stop; }
    // A stopping emitter drops its particles at once (the default) or lets them run out.
    void SetStopsAtOnce(bool atOnce) { stopsAtOnce_ = atOnce; }
    // While a removed emitter winds down, the object's alpha fades (the default) or holds.
    void SetFadeWhenRemoved(bool fade) { fadeWhenRemoved_ = fade; }
    bool FadesWhenRemoved() const { return fadeWhenRemoved_; }
    // Each draw places the emitter at the object (the default), or it stays where it is put.
    void SetFollowsObject(bool follows) { followsObject_ = follows; }
    // Each draw scales the emitter with the scene's zoom (on a board that zooms).
    void SetFollowsSceneScale(bool follows) { followsSceneScale_ = follows; }
    bool FollowsSceneScale() const { return followsSceneScale_; }

    // The object's source name decides: ".emt" makes an emitter object, and one read from a
    // scene file with "action_" in its name an action emitter.
    void SetKind(bool emitterObject) { isEmitterObject_ = emitterObject; }
    void SetActionEmitter(bool action) { isActionEmitter_ = action; }
    // Takes the pool's emitter of that file name.
    void Acquire(const std::string& fileName);
    // Where the object is drawn, unless the emitter does not follow it.
    void Place(const CVector2& at);
    // One sub-step of a move: the emitter is carried to that point and runs its particles on.
    void Carry(const CVector2& at);
    // Each update of a living object: a looped emitter that stopped starts again.
    void KeepRunning();
    // Each update of a removed object: the emitter stops as set.
    void WindDown();

private:
    MP_Emitter* emitter_ = nullptr;
    bool isEmitterObject_ = false;
    bool isActionEmitter_ = false;
    bool stopOnRemove_ = true;
    bool stopsAtOnce_ = true;
    bool fadeWhenRemoved_ = true;
    bool followsObject_ = true;
    bool followsSceneScale_ = false;
};
