#pragma once
// The state behind the library's C functions: open files, emitters by handle, emitter
// identities, the atlases and the cursor of the particle lists being handed out.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/particles/AtlasBook.h"
#include "platform/particles/EffectFileState.h"
#include "platform/particles/Magic.h"
#include "platform/particles/ParticleEmitter.h"

namespace Platform::Particles {

class MagicLibrary {
public:
    static MagicLibrary& instance();

    int openFile(const char* path);
    bool closeFile(int file);
    void closeAllFiles();
    int setCurrentFolder(int file, const char* folder);
    const char* findFirst(int file, MagicFolderEntry* entry, int mode);
    const char* findNext(int file, MagicFolderEntry* entry);
    const EffectDocument* document(int file);

    int loadEmitter(int file, const char* name);
    int duplicateEmitter(int emitter);
    void unloadEmitter(int emitter);
    ParticleEmitter* emitter(int handle);
    bool toInterval1(int emitter, int useCopyFile, const char* copyFile);

    void createAtlasesForEmitters(int width, int height, int count, const int* emitters, int gap,
                                  float scaleStep);
    void createAtlases(int width, int height, int gap, float scaleStep);
    AtlasBook& atlases() { return atlases_; }

    int firstList(int emitter, MagicRenderedList* list);
    int nextList(MagicRenderedList* list);
    void nextVertices(MagicParticleVertices* vertices);

    const char* toUtf8(const char16_t* text);
    const char16_t* toUtf16(const char* text);
    const std::string& lastError() const { return lastError_; }
    void destroyAll();

private:
    struct ListRange {
        std::vector<int> kinds;
        int count = 0;
        bool additive = false;
    };

    EffectFileState* file(int handle);
    void fillList(MagicRenderedList* list);
    void endLists();

    std::vector<std::unique_ptr<EffectFileState>> files_;    // by handle; 0 unused
    std::vector<std::unique_ptr<ParticleEmitter>> emitters_; // by handle; 0 unused
    std::map<int, int> identityUsers_;                       // emitters per identity
    std::map<int, uint32_t> duplicatesMade_;                 // per identity
    int nextIdentity_ = 1;
    AtlasBook atlases_;
    std::string lastError_;
    std::string utf8_;
    std::u16string utf16_;

    int listEmitter_ = 0;
    std::vector<ListRange> lists_;
    size_t listIndex_ = 0;
    size_t kindCursor_ = 0;     // into the current list's kinds
    size_t particleCursor_ = 0; // into that kind's particles
    std::vector<std::array<float, 4>> kindUv_;
};

} // namespace Platform::Particles
