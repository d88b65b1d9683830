/*
 * Owns the emitters, atlases, restart copies and platform of the particle system and runs them
 * together. Loading walks the folders of each particle file into emitters; the library then packs
 * their textures, and the changes it queues are carried out on the atlas list. Emitters sit in a
 * table indexed by library handle, with a separate list keeping the order they were added.
 * Initialize has to come before loading, since it supplies the platform and settings, and a device
 * must exist before atlases are built, or requests to create them are passed over.
 */
#include "framework/particles/MP_Manager.h"

#include <string>

#include "framework/particles/MP_Atlas.h"
#include "framework/particles/MP_Copy.h"
#include "framework/particles/MP_Device.h"
#include "framework/particles/MP_Emitter.h"
#include "framework/particles/MP_Platform.h"
#include "framework/particles/ParticleGlobals.h"
#include "platform/particles/Magic.h"

namespace {

constexpr int kTableGrowth = 10;
// A gap longer than this between two updates (a pause, a debugger) moves nothing on.
constexpr unsigned kLongestStepMs = 500;
// Used when no time has passed or the gap was too long: emitters are still updated, but hardly
// advance.
constexpr double kIdleStepMs = 0.01;

} // namespace

MP_Manager* MP_Manager::GetInstance() {
    // The constructor also sets the global, so a manager built directly is found here too.
    if (gParticleManager == nullptr)
        gParticleManager = new MP_Manager();
    return gParticleManager;
}

MP_Manager::MP_Manager() : table_(kTableGrowth), handles_() {
    handles_.reserve(kTableGrowth);
    gParticleManager = this;
}

MP_Manager::~MP_Manager() {
    // Emitters go first, because their destructors release copies through the global manager.
    // Copies follow while the global and the platform still exist, as both are needed to remove
    // their files. The library is shut down last, after the emitters have been unloaded from it.
    for (int handle : handles_)
        table_[static_cast<size_t>(handle)].reset();
    table_.clear();
    handles_.clear();
    for (auto& atlas : atlases_)
        atlas->ReleaseTexture();
    atlases_.clear();
    copies_.clear();
    if (gParticleManager == this)
        gParticleManager = nullptr;
    platform_.reset();
    Magic_DestroyAll();
}

void MP_Manager::Initialize(MP_Platform* platform, int interpolation, int loopMode, int positionMode,
                            int atlasWidth, int atlasHeight, int atlasStep, float startingScale,
                            float atlasScale, bool keepCopies) {
    // The manager takes ownership. Resetting to the pointer it already holds would delete the
    // platform still in use, hence the test.
    if (platform != platform_.get())
        platform_.reset(platform);
    interpolation_ = interpolation;
    loopMode_ = loopMode;
    positionMode_ = positionMode;
    atlasWidth_ = atlasWidth;
    atlasHeight_ = atlasHeight;
    atlasStep_ = atlasStep;
    atlasScale_ = atlasScale;
    keepCopies_ = keepCopies;
    Magic_SetCleverModeForAtlas(true);
    Magic_SetStartingScaleForAtlas(startingScale);
}

void MP_Manager::LoadAllPtcFiles() {
    if (platform_ == nullptr)
        return;
    // The names are gathered first, so no file is loaded in the middle of the platform's search.
    std::vector<std::u16string> names;
    for (const char16_t* name = platform_->FindFirstPtcFile(); name != nullptr;
         name = platform_->FindNextPtcFile())
        names.emplace_back(name);
    for (const std::u16string& name : names)
        LoadPtcFile(name.c_str());
    // Built once after the last file, so the textures of the whole set are packed together.
    BuildAtlases();
}

int MP_Manager::LoadPtcFile(const char16_t* name) {
    if (platform_ == nullptr || name == nullptr)
        return 0;
    const std::u16string path = std::u16string(platform_->GetPtcFolder()) + name;
    const int file = Magic_OpenFile(platform_->ToUtf8(path.c_str()));
    // Handles of open files start at 1; anything lower means the file did not open.
    if (file < 1)
        return 0;
    LoadFolder(file, "");
    return file;
}

// Works recursively: each level enters its folder, handles the entries and steps back to the
// parent, so that the caller's search goes on in the folder it began in.
void MP_Manager::LoadFolder(int file, const char* folder) {
    Magic_SetCurrentFolder(file, folder);
    MagicFolderEntry entry{};
    for (const char* found = Magic_FindFirst(file, &entry, MAGIC_FIND_ALL); found != nullptr;
         found = Magic_FindNext(file, &entry)) {
        // Copied because the calls below go back into the library, which owns the found name.
        const std::string name = found;
        if (entry.isEmitter != 0)
            LoadEmitter(file, name.c_str());
        else
            LoadFolder(file, name.c_str());
    }
    Magic_SetCurrentFolder(file, "..");
}

void MP_Manager::LoadEmitter(int file, const char* name) {
    const int handle = Magic_LoadEmitter(file, name);
    if (handle == 0)
        return;
    auto* emitter = new MP_Emitter(handle, this);
    const char* fileName = Magic_GetFileName(file);
    // Only files with textures are remembered, as RestoreAtlases reopens them to fill new atlases.
    if (fileName != nullptr && Magic_HasTextures(file) && platform_ != nullptr)
        emitter->SetFileName(MP_StringW(platform_->ToUtf16(fileName)));
    AddEmitter(emitter);
    // Zero leaves the emitter's own setting, 1 turns interpolation on and other values turn it
    // off.
    if (interpolation_ != 0)
        Magic_SetInterpolationMode(handle, interpolation_ == 1);
    Magic_SetLoopMode(handle, loopMode_);
    // Any other value leaves both modes as the file has them.
    if (positionMode_ == 0 || positionMode_ == 1) {
        Magic_SetEmitterPositionMode(handle, positionMode_);
        Magic_SetEmitterDirectionMode(handle, positionMode_);
    }
    // A file with ready-made atlases needs no packing; otherwise the next BuildAtlases has work to
    // do.
    if (Magic_GetStaticAtlasCount(file) != 0)
        emitter->SetPlacedInAtlas(true);
    else
        atlasesNeeded_ = true;
}

void MP_Manager::AddEmitter(MP_Emitter* emitter) {
    // Ownership is taken at once, so the early return below deletes the emitter.
    std::unique_ptr<MP_Emitter> owned(emitter);
    const int handle = emitter->GetHandle();
    if (handle < 0)
        return;
    // The list is about to change, so a walk in progress must find its place again.
    cursorHandle_ = 0;
    cursorIndex_ = -1;
    // Grows in steps of ten until the handle fits: handle 25 takes a table of 10 to 20 and then
    // 30.
    while (static_cast<size_t>(handle) >= table_.size())
        table_.resize(table_.size() + kTableGrowth);
    auto& slot = table_[static_cast<size_t>(handle)];
    if (slot != nullptr) {
        // The library handed out a handle still in the table: the old entry lost its library
        // emitter long ago and must not unload the new one.
        slot->SetHandle(0);
        // Taken out here so the handle is listed once after it is appended below.
        std::erase(handles_, handle);
    }
    slot = std::move(owned);
    handles_.push_back(handle);
}

int MP_Manager::GetFirstEmitterHandle() {
    if (handles_.empty()) {
        cursorHandle_ = 0;
        cursorIndex_ = -1;
        return 0;
    }
    cursorIndex_ = 0;
    cursorHandle_ = handles_.front();
    return cursorHandle_;
}

// Gives the handle listed after the given one, or zero at the end and for an unknown handle. With
// 3, 5 and 9 listed, 5 gives 9 and 9 gives 0.
int MP_Manager::GetNextEmitterHandle(int handle) {
    // The remembered position makes a plain walk cheap. It is trusted only if it still points at
    // the given handle; otherwise the list is searched.
    if (cursorIndex_ < 0 || cursorHandle_ != handle || static_cast<size_t>(cursorIndex_) >= handles_.size() ||
        handles_[static_cast<size_t>(cursorIndex_)] != handle) {
        cursorIndex_ = -1;
        for (size_t i = 0; i < handles_.size(); ++i)
            if (handles_[i] == handle) {
                cursorIndex_ = static_cast<int>(i);
                break;
            }
    }
    if (cursorIndex_ < 0 || static_cast<size_t>(cursorIndex_) + 1 >= handles_.size()) {
        cursorHandle_ = 0;
        cursorIndex_ = -1;
        return 0;
    }
    ++cursorIndex_;
    cursorHandle_ = handles_[static_cast<size_t>(cursorIndex_)];
    return cursorHandle_;
}

MP_Emitter* MP_Manager::GetEmitterByHandle(int handle) const {
    if (handle < 0 || static_cast<size_t>(handle) >= table_.size())
        return nullptr;
    // The result is also null for a slot that holds no emitter.
    return table_[static_cast<size_t>(handle)].get();
}

MP_Emitter* MP_Manager::FindEmitterByName(const char* name) const {
    if (name == nullptr)
        return nullptr;
    const std::string wanted = name;
    // Searches in the order of adding, so the earliest of several emitters with the same name
    // wins.
    for (int handle : handles_) {
        MP_Emitter* emitter = table_[static_cast<size_t>(handle)].get();
        const char* own = emitter ? emitter->GetName() : nullptr;
        if (own != nullptr && wanted == own)
            return emitter;
    }
    return nullptr;
}

int MP_Manager::DuplicateEmitter(int handle) {
    MP_Emitter* source = GetEmitterByHandle(handle);
    if (source == nullptr)
        return 0;
    // The source needs a copy before duplication so that both can share it. Making one also puts
    // the source back at the start of its interval.
    if (Magic_IsInterval1(handle) && source->GetCopy() == nullptr)
        source->Restart();
    auto* duplicate = new MP_Emitter(0, this);
    duplicate->CopyFrom(source);
    if (duplicate->GetHandle() == 0) {
        // Deleting the failed duplicate also releases its share of the source's copy.
        delete duplicate;
        return 0;
    }
    AddEmitter(duplicate);
    return duplicate->GetHandle();
}

void MP_Manager::StopAllEmitters() {
    for (int handle : handles_)
        table_[static_cast<size_t>(handle)]->SetState(0);
}

void MP_Manager::UpdateAll() {
    if (platform_ == nullptr)
        return;
    const unsigned tick = platform_->GetTickMs();
    // The difference modulo 2^32, so the step stays right when the counter wraps.
    const unsigned gap = tick - lastTick_;
    double step = kIdleStepMs;
    // A gap of 16 ms gives a step of 16, while a gap of 2000 ms gives the idle step. The tick is
    // stored in both cases, so the update after a long pause is normal again.
    if (gap != 0) {
        if (gap <= kLongestStepMs)
            step = static_cast<double>(gap);
        lastTick_ = tick;
    }
    UpdateEmitters(step);
}

void MP_Manager::UpdateEmitters(double step) {
    // Handles added while updating are left for the next pass.
    const std::vector<int> handles = handles_;
    for (int handle : handles) {
        // Looked up afresh for each handle, since an update may change the table.
        MP_Emitter* emitter = GetEmitterByHandle(handle);
        if (emitter != nullptr && (emitter->GetState() == 1 || emitter->GetState() == 2))
            emitter->Update(step);
    }
}

void MP_Manager::BuildAtlases() {
    if (atlasesNeeded_) {
        // Cleared before the work, so later calls do not pack again until another emitter needs
        // it.
        atlasesNeeded_ = false;
        std::vector<int> unplaced;
        for (int handle : handles_) {
            MP_Emitter* emitter = table_[static_cast<size_t>(handle)].get();
            if (!emitter->IsPlacedInAtlas()) {
                unplaced.push_back(handle);
                // Marked at once, so each emitter is handed to the library for packing a single
                // time.
                emitter->SetPlacedInAtlas(true);
            }
        }
        if (!unplaced.empty())
            Magic_CreateAtlasesForEmitters(atlasWidth_, atlasHeight_, static_cast<int>(unplaced.size()),
                                           unplaced.data(), atlasStep_, atlasScale_);
    }
    // Runs even when nothing was packed, because the library may have queued changes for other
    // reasons, such as files with ready-made atlases.
    ApplyAtlasChanges();
}

void MP_Manager::ApplyAtlasChanges() {
    MagicAtlasChange change{};
    // Changes must be applied in the order given, because their index refers to the list as it
    // stands at that moment. Creating appends an atlas and deleting moves later ones down: after
    // atlas 1 of three goes, the former atlas 2 answers to index 1.
    while (Magic_GetNextAtlasChange(&change) == MAGIC_CHANGE_WRITTEN) {
        const int index = change.atlas;
        // Changes for an index outside the list are passed over; a create request does not need
        // this test, as it appends.
        const bool listed = index >= 0 && static_cast<size_t>(index) < atlases_.size();
        switch (change.kind) {
        case MAGIC_CHANGE_CREATE_ATLAS:
            if (gParticleDevice != nullptr)
                atlases_.emplace_back(gParticleDevice->CreateAtlas(change.width, change.height, change.file));
            break;
        case MAGIC_CHANGE_DELETE_ATLAS:
            if (listed) {
                atlases_[static_cast<size_t>(index)]->ReleaseTexture();
                atlases_.erase(atlases_.begin() + index);
            }
            break;
        case MAGIC_CHANGE_LOAD_TEXTURE:
            if (listed)
                atlases_[static_cast<size_t>(index)]->LoadTexture(&change);
            break;
        case MAGIC_CHANGE_CLEAN_RECTANGLE:
            if (listed)
                atlases_[static_cast<size_t>(index)]->ClearRect(&change);
            break;
        default:
            break;
        }
    }
}

void MP_Manager::CloseFiles() {
    // Pending atlases are built while the files their textures come from are still open.
    BuildAtlases();
    Magic_CloseAllFiles();
}

MP_Copy* MP_Manager::FindCopy(int emitterId) const {
    // Without kept copies, only duplicates share one, through CopyFrom.
    if (!keepCopies_)
        return nullptr;
    for (const auto& copy : copies_)
        if (copy->GetEmitterId() == emitterId)
            return copy.get();
    return nullptr;
}

MP_Copy* MP_Manager::CreateCopy(MP_Emitter* emitter) {
    // The constructor has the state written before the copy joins the list. The pointer returned
    // stays valid when the list grows, since the list holds only pointers.
    copies_.push_back(std::make_unique<MP_Copy>(emitter));
    return copies_.back().get();
}

void MP_Manager::RemoveCopy(MP_Copy* copy) {
    for (auto it = copies_.begin(); it != copies_.end(); ++it)
        if (it->get() == copy) {
            // Destroys the copy, which removes its file.
            copies_.erase(it);
            return;
        }
}

MP_Atlas* MP_Manager::GetAtlas(int index) const {
    // An emitter's Render relies on null here to draw nothing.
    if (index < 0 || static_cast<size_t>(index) >= atlases_.size())
        return nullptr;
    return atlases_[static_cast<size_t>(index)].get();
}

MP_Copy* MP_Manager::GetCopy(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= copies_.size())
        return nullptr;
    return copies_[static_cast<size_t>(index)].get();
}

void MP_Manager::RestoreAtlases() {
    if (handles_.empty() || platform_ == nullptr || gParticleDevice == nullptr)
        return;
    for (auto& atlas : atlases_) {
        // Atlases made from a prepared picture are kept as they are; only those the library fills
        // are replaced.
        if (!atlas->GetFileName().IsEmpty())
            continue;
        const int width = atlas->GetWidth(), height = atlas->GetHeight();
        atlas->ReleaseTexture();
        // The new atlas takes the same place in the list, so atlas indexes held by the library
        // still fit. The size was read beforehand because the old atlas is destroyed here.
        atlas.reset(gParticleDevice->CreateAtlas(width, height, nullptr));
    }
    std::vector<MP_StringW> files;
    for (int handle : handles_) {
        const MP_StringW& name = table_[static_cast<size_t>(handle)]->GetFileName();
        // An empty name counts as known, and each file is listed once, so ten emitters from one
        // file open it a single time.
        bool known = name.IsEmpty();
        for (const MP_StringW& seen : files)
            known = known || seen == name;
        if (!known)
            files.push_back(name);
    }
    for (const MP_StringW& name : files) {
        const std::u16string path = std::u16string(platform_->GetPtcFolder()) + name.str();
        const int file = Magic_OpenFile(platform_->ToUtf8(path.c_str()));
        if (file < 1)
            continue;
        // The library's changes are applied before the file closes, so texture data is read while
        // it is still open.
        Magic_CreateAtlases(atlasWidth_, atlasHeight_, atlasStep_, atlasScale_);
        BuildAtlases();
        Magic_CloseFile(file);
    }
}
