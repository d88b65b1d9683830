#pragma once
// The restart copy of an emitter identity: a file of the private temporary folder holding the
// emitter's state at the start of its interval 1, shared by the emitter and its duplicates.
#include "framework/particles/MP_StringW.h"

class MP_Emitter;

class MP_Copy {
public:
    explicit MP_Copy(MP_Emitter* emitter);
    MP_Copy(const MP_Copy&) = delete;
    MP_Copy& operator=(const MP_Copy&) = delete;
    // Removes the file.
    virtual ~MP_Copy();

    // One more user; the first picks a free file name and has the library write the state.
    void Create(MP_Emitter* emitter);
    // The emitter back at the start of its interval 1, from the file.
    void RestoreToInterval(MP_Emitter* emitter);
    // One user less (none when the manager keeps copies); the last one deletes the copy.
    void Release();
    // Removes the file and forgets its name.
    void Clear();

    int GetReferenceCount() const { return references_; }
    int GetEmitterId() const { return emitterId_; }
    const MP_StringW& GetFileName() const { return fileName_; }

private:
    int references_ = 0;
    MP_StringW fileName_;
    int emitterId_ = 0;
};
