#pragma once
// One particle emitter of the game: a library emitter with its state (0 stopped, 1 running,
// 2 interrupted: no new particles, the live ones finish), a depth, its restart copy and the
// drawing of its particles through the atlas of its textures.
#include "framework/particles/MP_StringW.h"
#include "framework/particles/ParticlePosition.h"

class MP_Manager;
class MP_Copy;

class MP_Emitter {
public:
    MP_Emitter(int handle, MP_Manager* manager);
    MP_Emitter(const MP_Emitter&) = delete;
    MP_Emitter& operator=(const MP_Emitter&) = delete;
    // Releases its copy and unloads the library emitter.
    virtual ~MP_Emitter();

    const char* GetName() const;
    void GetPosition(ParticlePosition& position) const;
    void SetPosition(const ParticlePosition& position);
    // Moves the emitter with its live particles; with restart it starts over first.
    void Move(const ParticlePosition& position, bool restart);
    void SetDirection(const float* degrees);
    void SetScale(float scale);
    void SetLoopMode(int mode);

    void SetState(int state);
    int GetState() const { return state_; }
    void Restart();
    void Update(double time);
    // Draws the particles at the intensity (0 to 1); returns how many were drawn.
    int Render(float intensity);

    // Becomes a duplicate of the source: state, atlas flag, depth, restart copy and file name,
    // and a new library emitter duplicated from the source's.
    void CopyFrom(MP_Emitter* source);

    int GetHandle() const { return handle_; }
    void SetHandle(int handle) { handle_ = handle; }
    float GetZ() const { return z_; }
    bool IsRestartPending() const { return restartPending_; }
    MP_Copy* GetCopy() const { return copy_; }
    bool IsPlacedInAtlas() const { return placedInAtlas_; }
    void SetPlacedInAtlas(bool placed) { placedInAtlas_ = placed; }
    const MP_StringW& GetFileName() const { return fileName_; }
    void SetFileName(const MP_StringW& name) { fileName_ = name; }

private:
    // Puts the emitter back at the start of interval 1 from its copy, where that is due.
    void rewind();

    int state_ = 1;
    MP_Manager* manager_;
    int handle_;
    float z_ = 0.0f;
    bool restartPending_ = true;
    MP_Copy* copy_ = nullptr;
    bool placedInAtlas_ = false;
    MP_StringW fileName_;
};
