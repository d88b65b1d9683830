#pragma once
// The application's particle emitters in use and the stopped copies waiting for reuse. Boards
// acquire an emitter by its name in the effect files and give it back when done; a board
// switch takes every emitter in use back at once. The copies belong to the particle manager,
// which deletes them at shutdown.
#include <string>
#include <vector>

class MP_Emitter;

class CEmitterPool {
public:
    // A stopped copy of the loaded emitter of that name: the seasonal variant first while
    // season images are tried, then a pooled copy of that name, else a new duplicate of the
    // loaded emitter. Null when no effect file has such an emitter.
    MP_Emitter* Acquire(const std::string& name);
    // Takes the emitter out of use, pools it (once) and stops it; null is ignored.
    void Release(MP_Emitter* emitter);
    // Every emitter in use is stopped and pooled.
    void ReleaseAll();
    // Forgets every emitter (the particle manager that owns them is going).
    void Clear();

    const std::vector<MP_Emitter*>& GetInUse() const { return mInUse; }
    const std::vector<MP_Emitter*>& GetPool() const { return mPool; }

private:
    std::vector<MP_Emitter*> mPool;
    std::vector<MP_Emitter*> mInUse;
};
