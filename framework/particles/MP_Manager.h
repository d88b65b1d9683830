#pragma once
// The particle manager: the settings, the emitters by library handle, the loading of every
// effect file, the atlases and the updating of all emitters. One per process
// (gParticleManager), created on first use and deleted by the game at shutdown.
#include <memory>
#include <vector>

class MP_Atlas;
class MP_Copy;
class MP_Emitter;
class MP_Platform;

class MP_Manager {
public:
    static MP_Manager* GetInstance();

    MP_Manager(const MP_Manager&) = delete;
    MP_Manager& operator=(const MP_Manager&) = delete;
    // Deletes every emitter, atlas and copy and the platform, and frees what the library holds.
    virtual ~MP_Manager();

    // Takes the platform.
    void Initialize(MP_Platform* platform, int interpolation, int loopMode, int positionMode, int atlasWidth,
                    int atlasHeight, int atlasStep, float startingScale, float atlasScale, bool keepCopies);
    void LoadAllPtcFiles();
    // The file handle, 0 when the file cannot be opened.
    int LoadPtcFile(const char16_t* name);
    void BuildAtlases();
    void CloseFiles();

    int GetFirstEmitterHandle();
    int GetNextEmitterHandle(int handle);
    MP_Emitter* GetEmitterByHandle(int handle) const;
    MP_Emitter* FindEmitterByName(const char* name) const;
    // The handle of a new duplicate, 0 when the handle has no emitter.
    int DuplicateEmitter(int handle);
    void StopAllEmitters();
    // Moves every running emitter on by the time since the last call.
    void UpdateAll();
    void UpdateEmitters(double step);

    // The restart copy of an emitter identity, when copies are kept.
    MP_Copy* FindCopy(int emitterId) const;
    MP_Copy* CreateCopy(MP_Emitter* emitter);
    void RemoveCopy(MP_Copy* copy);
    // After a lost device: atlases built by the library are made again and refilled.
    void RestoreAtlases();

    MP_Platform* GetPlatform() const { return platform_.get(); }
    bool GetKeepCopies() const { return keepCopies_; }
    int GetAtlasCount() const { return static_cast<int>(atlases_.size()); }
    // Null outside the list.
    MP_Atlas* GetAtlas(int index) const;
    int GetEmitterCount() const { return static_cast<int>(handles_.size()); }
    int GetTableCapacity() const { return static_cast<int>(table_.size()); }
    int GetCopyCount() const { return static_cast<int>(copies_.size()); }
    MP_Copy* GetCopy(int index) const;
    bool AtlasesNeeded() const { return atlasesNeeded_; }

private:
    MP_Manager();
    void LoadFolder(int file, const char* folder);
    void LoadEmitter(int file, const char* name);
    // Takes the emitter.
    void AddEmitter(MP_Emitter* emitter);
    void ApplyAtlasChanges();

    std::unique_ptr<MP_Platform> platform_;
    std::vector<std::unique_ptr<MP_Emitter>> table_; // by library handle
    std::vector<int> handles_;                       // in the order added
    std::vector<std::unique_ptr<MP_Atlas>> atlases_;
    std::vector<std::unique_ptr<MP_Copy>> copies_;
    int interpolation_ = 1;
    int loopMode_ = 1;
    int positionMode_ = 2;
    int atlasWidth_ = 1024;
    int atlasHeight_ = 1024;
    int atlasStep_ = 1;
    float atlasScale_ = 0.01f;
    bool keepCopies_ = false;
    int cursorHandle_ = 0;
    int cursorIndex_ = -1;
    bool atlasesNeeded_ = false;
    unsigned lastTick_ = 0;
};
