/*
 * Drives one library emitter through its handle. Update advances it and stops it when the library
 * reports the end, and Render sends its particle lists to an atlas. The first Update also restarts
 * it, because restartPending_ begins as true. The saved state used for rewinding may be shared
 * with duplicates, so it is released rather than deleted here.
 */
#include "framework/particles/MP_Emitter.h"

#include "framework/particles/MP_Atlas.h"
#include "framework/particles/MP_Copy.h"
#include "framework/particles/MP_Manager.h"
#include "framework/particles/ParticleGlobals.h"
#include "platform/particles/Magic.h"

MP_Emitter::MP_Emitter(int handle, MP_Manager* manager) : manager_(manager), handle_(handle) {}

MP_Emitter::~MP_Emitter() {
    if (copy_ != nullptr) {
        // The member is cleared before the release, since the last user's release destroys the
        // copy.
        MP_Copy* copy = copy_;
        copy_ = nullptr;
        copy->Release();
    }
    // Zero means no library emitter belongs to this object; the manager sets it when the library
    // has reused the handle.
    if (handle_ != 0)
        Magic_UnloadEmitter(handle_);
}

const char* MP_Emitter::GetName() const {
    return Magic_GetEmitterName(handle_);
}

void MP_Emitter::GetPosition(ParticlePosition& position) const {
    // The library holds only x and y; the depth lives in this object.
    MagicPosition at{};
    Magic_GetEmitterPosition(handle_, &at);
    position.x = at.x;
    position.y = at.y;
    position.z = z_;
}

void MP_Emitter::SetPosition(const ParticlePosition& position) {
    z_ = position.z;
    const MagicPosition at{position.x, position.y};
    Magic_SetEmitterPosition(handle_, &at);
}

void MP_Emitter::Move(const ParticlePosition& position, bool restart) {
    if (restart) {
        // The position is set after the restart, so that restored state cannot replace it.
        Restart();
        SetPosition(position);
        return;
    }
    if (Magic_GetEmitterPositionMode(handle_) != 0) {
        SetPosition(position);
        return;
    }
    // Switches to mode 1 just for this move, so live particles go along, then returns to mode 0.
    Magic_SetEmitterPositionMode(handle_, 1);
    SetPosition(position);
    Magic_SetEmitterPositionMode(handle_, 0);
}

void MP_Emitter::SetDirection(const float* degrees) {
    Magic_SetEmitterDirection(handle_, degrees);
}

void MP_Emitter::SetScale(float scale) {
    Magic_SetScale(handle_, scale);
}

void MP_Emitter::SetLoopMode(int mode) {
    Magic_SetLoopMode(handle_, mode);
}

void MP_Emitter::rewind() {
    // A pending restart will rewind in the next Update anyway. Otherwise the copy is used only if
    // the emitter was stopped or has left its interval.
    if (!restartPending_ && copy_ != nullptr && (state_ == 0 || !Magic_InInterval(handle_)))
        copy_->RestoreToInterval(this);
}

void MP_Emitter::SetState(int state) {
    if (state == state_)
        return;
    switch (state) {
    case 0:
        // Going from interrupted to stopped makes no library stop call.
        if (state_ != 2)
            Magic_Stop(handle_);
        break;
    case 1:
        if (Magic_IsInterrupt(handle_))
            Magic_SetInterrupt(handle_, false);
        rewind();
        break;
    case 2:
        rewind();
        Magic_SetInterrupt(handle_, true);
        break;
    default:
        break;
    }
    // Written last, because the stop case and rewind above decide by the previous state.
    state_ = state;
}

void MP_Emitter::Restart() {
    if (Magic_IsInterval1(handle_)) {
        if (copy_ == nullptr && manager_ != nullptr) {
            // FindCopy returns something only while the manager keeps copies, and users are not
            // counted then, so no Create call is needed here.
            copy_ = manager_->FindCopy(Magic_GetEmitterID(handle_));
            if (copy_ == nullptr)
                copy_ = manager_->CreateCopy(this);
        }
        if (copy_ != nullptr)
            copy_->RestoreToInterval(this);
    } else {
        Magic_Restart(handle_);
    }
    restartPending_ = false;
}

void MP_Emitter::Update(double time) {
    if (state_ != 1 && state_ != 2)
        return;
    if (restartPending_)
        Restart();
    // Interpolating emitters advance by the elapsed time, others by the library's own update time.
    const double step = Magic_IsInterpolationMode(handle_) ? time : Magic_GetUpdateTime(handle_);
    if (!Magic_Update(handle_, step))
        SetState(0);
}

int MP_Emitter::Render(float intensity) {
    if (state_ == 0 || !Magic_InInterval(handle_))
        return 0;
    MagicRenderedList list{};
    if (Magic_CreateFirstRenderedParticlesList(handle_, &list) == 0 || list.count == 0)
        return 0;
    // Every list of one emitter is drawn through the atlas the first list names.
    MP_Atlas* atlas = manager_ != nullptr ? manager_->GetAtlas(list.atlas) : nullptr;
    if (atlas == nullptr)
        return 0;
    int total = 0;
    atlas->BeginEmitter(this);
    while (list.count > 0) {
        atlas->BeginList();
        atlas->SetBlendMode((list.additive & 0xFF) != 0);
        for (int i = 0; i < list.count; ++i) {
            MagicParticleVertices vertices{};
            Magic_GetNextParticleVertexes(&vertices);
            atlas->AddParticleQuad(&vertices, intensity);
        }
        // Counted before the next call overwrites the list.
        total += list.count;
        atlas->EndList();
        Magic_CreateNextRenderedParticlesList(&list);
        // Flushed per list, because the next one may set another blend mode.
        atlas->FlushParticles();
    }
    atlas->EndEmitter(this);
    gParticlesDrawn += total;
    return total;
}

void MP_Emitter::CopyFrom(MP_Emitter* source) {
    if (source == nullptr)
        return;
    if (copy_ != nullptr) {
        MP_Copy* copy = copy_;
        copy_ = nullptr;
        copy->Release();
    }
    state_ = source->state_;
    placedInAtlas_ = source->placedInAtlas_;
    z_ = source->z_;
    copy_ = source->copy_;
    // Adds this emitter as a user of the source's copy.
    if (copy_ != nullptr)
        copy_->Create(this);
    fileName_ = source->fileName_;
    if (handle_ != 0)
        Magic_UnloadEmitter(handle_);
    // May give zero, which the manager checks. The pending restart flag is not taken over, so a
    // new duplicate still restarts at its first Update.
    handle_ = Magic_DuplicateEmitter(source->handle_);
}
