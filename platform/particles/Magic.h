#pragma once
// The particle-effects library: it opens effect files of our own text format (see
// docs/particle-effects.md), loads emitters from their folder trees, runs them, packs their
// textures into atlases and hands out the vertices of the particles to draw.
//
// A plain C interface, called from the main thread only. Files and emitters are named by small
// integer handles that are reused once freed: a file handle is valid when 1 or greater, an
// emitter handle when non-zero. Every function accepts any handle; an unknown one gives the
// function's neutral result (0, false, null) and changes nothing.
//
// Randomness comes from private generators seeded per emitter, never from a shared one, so an
// effect run with the same calls plays identically on every machine.
#include <stddef.h>
#include <stdint.h>

#ifndef __cplusplus
#include <stdbool.h>
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Results.
#define MAGIC_SUCCESS 0
#define MAGIC_ERROR (-1)
// Magic_GetNextAtlasChange: a change was written into the record.
#define MAGIC_CHANGE_WRITTEN (-1)

// Search modes of Magic_FindFirst (bits).
#define MAGIC_FIND_FOLDERS 1
#define MAGIC_FIND_EMITTERS 2
#define MAGIC_FIND_ALL 3

// Loop modes.
#define MAGIC_ONE_PASS 0
#define MAGIC_LOOP 1
#define MAGIC_LOOP_AS_EFFECT 2 // the effect file's own "loop" setting

// Atlas change kinds.
#define MAGIC_CHANGE_CREATE_ATLAS 0
#define MAGIC_CHANGE_DELETE_ATLAS 1
#define MAGIC_CHANGE_LOAD_TEXTURE 2
#define MAGIC_CHANGE_CLEAN_RECTANGLE 3

// One entry of a folder search: six 32-bit ints.
typedef struct MagicFolderEntry {
    int32_t level;      // depth of the listed folder, 0 for the root
    int32_t index;      // position of the entry in its folder
    int32_t isEmitter;  // non-zero for an emitter, zero for a folder
    int32_t searchMode; // the mode the search was started with
    int32_t file;       // the file searched
    int32_t reserved;
} MagicFolderEntry;

typedef struct MagicPosition {
    float x;
    float y;
} MagicPosition;

// One queued change of the texture atlases. Packed to 4 bytes so that the fields keep the same
// offsets on every build: the text pointer at +28 is followed by the data size at +36 and the
// data pointer at +40.
#pragma pack(push, 4)
typedef struct MagicAtlasChange {
    int32_t kind;    // MAGIC_CHANGE_...
    int32_t atlas;   // index of the atlas in creation order (later ones move down on a delete)
    int32_t emitter; // identifier of the emitter the change is made for, 0 for none
    int32_t x;       // rectangle in the atlas (load and clean); x and y are 0 otherwise
    int32_t y;
    int32_t width; // rectangle size, or the atlas size for a create
    int32_t height;
    const char* file; // texture or atlas picture: a bare file name with a 3-letter extension, or null
    int32_t size;     // bytes of embedded picture data
    const void* data; // embedded picture data (a PNG or another picture file), null when not embedded
} MagicAtlasChange;
#pragma pack(pop)

// One list of particles that share the blend mode; all lists of an emitter use one atlas.
typedef struct MagicRenderedList {
    int32_t count;    // particles in the list, 0 after the last list
    int32_t atlas;    // atlas index, -1 when the emitter's textures are in no atlas yet
    uint8_t additive; // non-zero: additive blending, else normal
    uint8_t reserved[3];
} MagicRenderedList;

// One particle as a quad: corners top left, top right, bottom right, bottom left (before the
// particle's rotation), each with a position in pixels and a texture position as a fraction of
// the atlas, then the colour 0xAARRGGBB.
typedef struct MagicVertex {
    float x;
    float y;
    float u;
    float v;
} MagicVertex;

typedef struct MagicParticleVertices {
    MagicVertex corners[4];
    uint32_t color;
} MagicParticleVertices;

// Atlas building.
void Magic_SetCleverModeForAtlas(bool clever);
void Magic_SetStartingScaleForAtlas(float scale);

// Files.
int Magic_OpenFile(const char* path);
int Magic_CloseFile(int file);
void Magic_CloseAllFiles(void);
int Magic_SetCurrentFolder(int file, const char* folder);
const char* Magic_FindFirst(int file, MagicFolderEntry* entry, int mode);
const char* Magic_FindNext(int file, MagicFolderEntry* entry);
const char* Magic_GetFileName(int file);
bool Magic_HasTextures(int file);
int Magic_GetStaticAtlasCount(int file);

// Emitters.
int Magic_LoadEmitter(int file, const char* name);
int Magic_DuplicateEmitter(int emitter);
void Magic_UnloadEmitter(int emitter);
const char* Magic_GetEmitterName(int emitter);
int Magic_GetEmitterID(int emitter);
void Magic_SetInterpolationMode(int emitter, bool on);
bool Magic_IsInterpolationMode(int emitter);
void Magic_SetLoopMode(int emitter, int mode);
void Magic_SetEmitterPositionMode(int emitter, int mode);
int Magic_GetEmitterPositionMode(int emitter);
void Magic_SetEmitterDirectionMode(int emitter, int mode);
void Magic_GetEmitterPosition(int emitter, MagicPosition* position);
void Magic_SetEmitterPosition(int emitter, const MagicPosition* position);
void Magic_SetEmitterDirection(int emitter, const float* degrees);
void Magic_SetScale(int emitter, float scale);

// Time.
bool Magic_Update(int emitter, double milliseconds);
double Magic_GetUpdateTime(int emitter);
void Magic_Restart(int emitter);
void Magic_Stop(int emitter);
bool Magic_IsInterval1(int emitter);
bool Magic_EmitterToInterval1(int emitter, int useCopyFile, const char* copyFile);
bool Magic_InInterval(int emitter);
void Magic_SetInterrupt(int emitter, bool on);
bool Magic_IsInterrupt(int emitter);

// Atlases.
void Magic_CreateAtlasesForEmitters(int width, int height, int count, const int* emitters, int gap,
                                    float scaleStep);
void Magic_CreateAtlases(int width, int height, int gap, float scaleStep);
int Magic_GetNextAtlasChange(MagicAtlasChange* change);

// Drawing.
int Magic_CreateFirstRenderedParticlesList(int emitter, MagicRenderedList* list);
int Magic_CreateNextRenderedParticlesList(MagicRenderedList* list);
void Magic_GetNextParticleVertexes(MagicParticleVertices* vertices);

// Text; the result lives in a buffer of the library until the next call of the same function.
const char* Magic_UTF16to8(const char16_t* text);
const char16_t* Magic_UTF8to16(const char* text);

// Beyond what the wrapper calls: the reason the last Magic_OpenFile failed (empty after a
// success), the number of live particles of an emitter, and a full reset that unloads every
// emitter, closes every file and forgets every atlas and queued change.
const char* Magic_GetLastError(void);
int Magic_GetParticleCount(int emitter);
void Magic_DestroyAll(void);

#ifdef __cplusplus
} // extern "C"

static_assert(sizeof(MagicFolderEntry) == 24, "six 32-bit ints");
static_assert(sizeof(MagicPosition) == 8, "two floats");
static_assert(offsetof(MagicAtlasChange, x) == 12 && offsetof(MagicAtlasChange, width) == 20 &&
                  offsetof(MagicAtlasChange, file) == 28 && offsetof(MagicAtlasChange, size) == 36 &&
                  offsetof(MagicAtlasChange, data) == 40,
              "atlas change layout");
static_assert(offsetof(MagicRenderedList, additive) == 8, "blend flag at +8");
static_assert(sizeof(MagicParticleVertices) == 68, "four corners and a colour");
#endif
