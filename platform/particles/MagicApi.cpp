// The library's C functions over its one state object.
#include "platform/particles/Magic.h"
#include "platform/particles/MagicLibrary.h"

using Platform::Particles::MagicLibrary;
using Platform::Particles::ParticleEmitter;

namespace {

MagicLibrary& library() {
    return MagicLibrary::instance();
}

// Gives null for a handle below 1, past the end of the table or already unloaded. The functions
// below test for it and turn such a handle into a no-op or a default result.
ParticleEmitter* emitterOf(int handle) {
    return library().emitter(handle);
}

} // namespace

extern "C" {

void Magic_SetCleverModeForAtlas(bool clever) {
    library().atlases().setClever(clever);
}

void Magic_SetStartingScaleForAtlas(float scale) {
    library().atlases().setStartingScale(scale);
}

// Returns a handle of 1 or more. On failure it returns MAGIC_ERROR and leaves the reason for
// Magic_GetLastError.
int Magic_OpenFile(const char* path) {
    return library().openFile(path);
}

int Magic_CloseFile(int file) {
    return library().closeFile(file) ? MAGIC_SUCCESS : MAGIC_ERROR;
}

void Magic_CloseAllFiles(void) {
    library().closeAllFiles();
}

int Magic_SetCurrentFolder(int file, const char* folder) {
    return library().setCurrentFolder(file, folder);
}

const char* Magic_FindFirst(int file, MagicFolderEntry* entry, int mode) {
    return library().findFirst(file, entry, mode);
}

const char* Magic_FindNext(int file, MagicFolderEntry* entry) {
    return library().findNext(file, entry);
}

// The returned text belongs to the parsed document. It outlives Magic_CloseFile only while an
// emitter loaded from that file still shares the document.
const char* Magic_GetFileName(int file) {
    const auto* document = library().document(file);
    return document ? document->fileName.c_str() : nullptr;
}

bool Magic_HasTextures(int file) {
    const auto* document = library().document(file);
    return document && (!document->textures.empty() || !document->atlases.empty());
}

int Magic_GetStaticAtlasCount(int file) {
    const auto* document = library().document(file);
    return document ? static_cast<int>(document->atlases.size()) : 0;
}

// Failure is reported as 0, which is never a valid emitter handle, and leaves the last error text
// as it was.
int Magic_LoadEmitter(int file, const char* name) {
    return library().loadEmitter(file, name);
}

int Magic_DuplicateEmitter(int emitter) {
    return library().duplicateEmitter(emitter);
}

void Magic_UnloadEmitter(int emitter) {
    library().unloadEmitter(emitter);
}

const char* Magic_GetEmitterName(int emitter) {
    const ParticleEmitter* e = emitterOf(emitter);
    return e ? e->definition().name.c_str() : nullptr;
}

// A duplicate reports the same number as its source, so this identifies a loaded emitter and its
// copies rather than one handle. Identities start at 1, which leaves 0 for an unknown handle.
int Magic_GetEmitterID(int emitter) {
    const ParticleEmitter* e = emitterOf(emitter);
    return e ? e->id() : 0;
}

void Magic_SetInterpolationMode(int emitter, bool on) {
    if (ParticleEmitter* e = emitterOf(emitter))
        e->interpolation = on;
}

bool Magic_IsInterpolationMode(int emitter) {
    const ParticleEmitter* e = emitterOf(emitter);
    return e && e->interpolation;
}

void Magic_SetLoopMode(int emitter, int mode) {
    if (ParticleEmitter* e = emitterOf(emitter))
        e->loopMode = mode;
}

// Changing the mode moves nothing by itself. The next Magic_SetEmitterPosition reads it to decide
// whether live particles are shifted along with the emitter.
void Magic_SetEmitterPositionMode(int emitter, int mode) {
    if (ParticleEmitter* e = emitterOf(emitter))
        e->positionMode = mode;
}

int Magic_GetEmitterPositionMode(int emitter) {
    const ParticleEmitter* e = emitterOf(emitter);
    return e ? e->positionMode : 0;
}

void Magic_SetEmitterDirectionMode(int emitter, int mode) {
    if (ParticleEmitter* e = emitterOf(emitter))
        e->directionMode = mode;
}

// An unknown handle yields (0, 0), the same answer as an emitter standing at the origin.
void Magic_GetEmitterPosition(int emitter, MagicPosition* position) {
    if (position == nullptr)
        return;
    const ParticleEmitter* e = emitterOf(emitter);
    position->x = e ? e->x() : 0.0f;
    position->y = e ? e->y() : 0.0f;
}

void Magic_SetEmitterPosition(int emitter, const MagicPosition* position) {
    ParticleEmitter* e = emitterOf(emitter);
    if (e != nullptr && position != nullptr)
        e->setPosition(position->x, position->y);
}

void Magic_SetEmitterDirection(int emitter, const float* degrees) {
    ParticleEmitter* e = emitterOf(emitter);
    if (e != nullptr && degrees != nullptr)
        e->setDirection(*degrees);
}

void Magic_SetScale(int emitter, float scale) {
    if (ParticleEmitter* e = emitterOf(emitter))
        e->setScale(scale);
}

// True while the emitter still has something to emit or show. False means that it has ended or
// that the handle is unknown, so a caller's loop stops in both cases.
bool Magic_Update(int emitter, double milliseconds) {
    ParticleEmitter* e = emitterOf(emitter);
    return e && e->update(milliseconds);
}

double Magic_GetUpdateTime(int emitter) {
    const ParticleEmitter* e = emitterOf(emitter);
    return e ? e->updateTime() : 0.0;
}

// Empties the emitter and sets its clock back to zero. The first burst comes with the next
// Magic_Update, even one of 0 milliseconds.
void Magic_Restart(int emitter) {
    if (ParticleEmitter* e = emitterOf(emitter))
        e->reset();
}

void Magic_Stop(int emitter) {
    if (ParticleEmitter* e = emitterOf(emitter))
        e->reset();
}

bool Magic_IsInterval1(int emitter) {
    const ParticleEmitter* e = emitterOf(emitter);
    return e && e->definition().prewarm > 0.0;
}

bool Magic_EmitterToInterval1(int emitter, int useCopyFile, const char* copyFile) {
    return library().toInterval1(emitter, useCopyFile, copyFile);
}

bool Magic_InInterval(int emitter) {
    const ParticleEmitter* e = emitterOf(emitter);
    return e && e->inInterval();
}

// While on, no particles are born but the live ones play out their lives. Births that fall due
// meanwhile are dropped, so switching it off resumes emission without a catch-up burst.
void Magic_SetInterrupt(int emitter, bool on) {
    if (ParticleEmitter* e = emitterOf(emitter))
        e->interrupted = on;
}

bool Magic_IsInterrupt(int emitter) {
    const ParticleEmitter* e = emitterOf(emitter);
    return e && e->interrupted;
}

void Magic_CreateAtlasesForEmitters(int width, int height, int count, const int* emitters, int gap,
                                    float scaleStep) {
    library().createAtlasesForEmitters(width, height, count, emitters, gap, scaleStep);
}

void Magic_CreateAtlases(int width, int height, int gap, float scaleStep) {
    library().createAtlases(width, height, gap, scaleStep);
}

// Meant to be polled: MAGIC_CHANGE_WRITTEN says the record was filled, MAGIC_SUCCESS that nothing
// was written. A null pointer returns before the queue is asked, so no change is lost.
int Magic_GetNextAtlasChange(MagicAtlasChange* change) {
    if (change == nullptr)
        return MAGIC_SUCCESS;
    return library().atlases().nextChange(*change) ? MAGIC_CHANGE_WRITTEN : MAGIC_SUCCESS;
}

// Starts the one shared walk over particles: this call, then Magic_GetNextParticleVertexes once
// per counted particle, then the next list, until a count of 0. Starting on another emitter drops
// the walk in progress.
int Magic_CreateFirstRenderedParticlesList(int emitter, MagicRenderedList* list) {
    return library().firstList(emitter, list);
}

int Magic_CreateNextRenderedParticlesList(MagicRenderedList* list) {
    return library().nextList(list);
}

void Magic_GetNextParticleVertexes(MagicParticleVertices* vertices) {
    library().nextVertices(vertices);
}

// The result sits in a buffer owned by the library and is overwritten by the next call of this
// function, so copy it to keep it.
const char* Magic_UTF16to8(const char16_t* text) {
    return library().toUtf8(text);
}

const char16_t* Magic_UTF8to16(const char* text) {
    return library().toUtf16(text);
}

// Points into the library's own string, which the next Magic_OpenFile or Magic_DestroyAll changes.
const char* Magic_GetLastError(void) {
    return library().lastError().c_str();
}

int Magic_GetParticleCount(int emitter) {
    const ParticleEmitter* e = emitterOf(emitter);
    return e ? e->particleCount() : 0;
}

// Handles given out before this call stop being valid, and numbering starts again at 1, so an old
// number may later name a different file or emitter.
void Magic_DestroyAll(void) {
    library().destroyAll();
}

} // extern "C"
