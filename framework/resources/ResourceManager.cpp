// The resource manager's tables and groups: failure recording, loading a group, releasing
// it, and the lookups.
#include "framework/resources/ResourceManager.h"

#include "framework/image/RubaMovie.h"
#include "framework/resources/ResourceText.h"
#include "framework/util/Debug.h"
#include "framework/util/StringUtils.h"

namespace Ruba {

// Records go through ReleaseRecord so that a sample or stream shared by several of them is given
// back once. Each table is cleared only after its loop, because ReleaseRecord searches it for
// other holders of the same id.
ResourceManager::~ResourceManager() {
    for (ResourceMap* table : {&mImages, &mSounds, &mMusic, &mFonts, &mMovies}) {
        for (auto& [id, record] : *table)
            ReleaseRecord(*table, *record);
        table->clear();
    }
}

bool ResourceManager::Fail(const std::u16string& message) {
    if (mHasFailed)
        return false;
    mHasFailed = true;
    mErrorText = message;
    if (mReader != nullptr) {
        const int line = mReader->GetLine();
        if (line > 0)
            mErrorText += u" On Line " + ToWide(FormatString("%d", line));
        if (!mReader->GetFileName().empty())
            mErrorText += u" in File '" + ToWide(mReader->GetFileName()) + u"'.";
    }
    // The search covers the whole text, including the file name just added.
    if (mErrorText.find(u"ResourceManager") != std::u16string::npos)
        DebugTrace("%s", ResourceTextUtf8(mErrorText).c_str());
    return false;
}

// The default case takes movies and also any value outside the enum, so a type from outside has to
// be checked before it gets here.
ResourceManager::ResourceMap& ResourceManager::TableOf(int type) {
    switch (type) {
    case BaseRes::kImage:
        return mImages;
    case BaseRes::kSound:
        return mSounds;
    case BaseRes::kMusic:
        return mMusic;
    case BaseRes::kFont:
        return mFonts;
    default:
        return mMovies;
    }
}

const ResourceManager::ResourceMap& ResourceManager::TableOf(int type) const {
    return const_cast<ResourceManager*>(this)->TableOf(type);
}

// Returns the record whether or not it is loaded, unlike FindForLookup. Without the range check,
// an unknown type would be looked up among the movies.
const BaseRes* ResourceManager::FindResource(int type, const std::u16string& id) const {
    if (type < BaseRes::kImage || type > BaseRes::kMovie)
        return nullptr;
    const ResourceMap& table = TableOf(type);
    const auto it = table.find(id);
    return it == table.end() ? nullptr : it->second.get();
}

ResourceManager::ResourceList ResourceManager::GetGroupResources(const std::u16string& group) const {
    // Uses find, so asking about an unknown group does not create it; the caller gets a copy of
    // the list.
    const auto it = mGroups.find(group);
    return it == mGroups.end() ? ResourceList() : it->second;
}

std::vector<std::u16string> ResourceManager::GetGroupNames() const {
    std::vector<std::u16string> names;
    for (const auto& [name, list] : mGroups)
        names.push_back(name);
    return names;
}

// ---------------------------------------------------------------------------------------------
// Loading and releasing groups

void ResourceManager::StartLoadResources(const std::u16string& group) {
    mErrorText.clear();
    mHasFailed = false;
    mCurrentGroup = group;
    // An unknown name creates an empty group here, so loading it ends at once without a failure.
    mLoadList = &mGroups[group];
    mLoadPosition = 0;
}

// Loads at most one record per call, so a caller can spread a group over time. False covers both
// the end of the list and a failure; LoadResources reads mHasFailed to tell them apart.
bool ResourceManager::LoadNextResource() {
    if (mHasFailed || mLoadList == nullptr)
        return false;
    while (mLoadPosition < mLoadList->size()) {
        BaseRes* record = (*mLoadList)[mLoadPosition++];
        // Loaded records are skipped, so loading a group again fills in only what is missing. With
        // three records and the second already loaded, two calls load the first and third, and the
        // next returns false.
        if (record->program || record->IsLoaded())
            continue;
        switch (record->type) {
        case BaseRes::kImage:
            return DoLoadImage(static_cast<ImageRes&>(*record));
        case BaseRes::kSound:
            return DoLoadSound(static_cast<SoundRes&>(*record));
        case BaseRes::kMusic:
            return DoLoadMusic(static_cast<MusicRes&>(*record));
        case BaseRes::kFont:
            return DoLoadFont(static_cast<FontRes&>(*record));
        default:
            return DoLoadMovie(static_cast<MovieRes&>(*record));
        }
    }
    return false;
}

bool ResourceManager::LoadResources(const std::u16string& group) {
    mErrorText.clear();
    mHasFailed = false;
    StartLoadResources(group);
    while (LoadNextResource()) {
    }
    // Records loaded before the failure stay loaded; only the mark on the group is withheld.
    if (mHasFailed)
        return false;
    mLoadedGroups.insert(group);
    return true;
}

void ResourceManager::DeleteResources(const std::u16string& group) {
    // Only the loaded objects go: the records stay in their tables and groups, so the group can be
    // loaded again.
    ReleaseGroupTables(mImages, group);
    ReleaseGroupTables(mSounds, group);
    ReleaseGroupTables(mMusic, group);
    ReleaseGroupTables(mFonts, group);
    ReleaseGroupTables(mMovies, group);
    // The empty name releases every record but forgets only a group loaded under that name.
    mLoadedGroups.erase(group);
}

void ResourceManager::ReleaseGroupTables(ResourceMap& table, const std::u16string& group) {
    // Groups are named without regard to case everywhere else (loading "init" loads the
    // group "Init"), so releasing compares the same way.
    for (auto& [id, record] : table)
        if (group.empty() || NoCaseLess::Equal(record->group, group))
            ReleaseRecord(table, *record);
}

// Tells whether another record of the table holds the same sound or stream id. Images, fonts and
// movies yield -1 and so never count as sharing, nor does a music record that is not loaded.
bool ResourceManager::SharesId(const ResourceMap& table, const BaseRes& record) {
    const auto idOf = [](const BaseRes& r) {
        if (r.type == BaseRes::kSound)
            return static_cast<const SoundRes&>(r).soundId;
        if (r.type == BaseRes::kMusic)
            return static_cast<const MusicRes&>(r).streamId;
        return -1;
    };
    const int id = idOf(record);
    if (id < 0)
        return false;
    for (const auto& [key, other] : table)
        if (other.get() != &record && idOf(*other) == id)
            return true;
    return false;
}

void ResourceManager::ReleaseRecord(ResourceMap& table, BaseRes& record) {
    // Records of the same file share the manager's sample or stream: the last one of them
    // to go releases it, so the others never hand out an id that was given back.
    if (SharesId(table, record)) {
        // With two music records on stream 4, releasing the first only resets its id to -1;
        // releasing the second finds no other holder and gives the stream back. The else branch
        // can cast to MusicRes because SharesId is false for every type but sound and music.
        if (record.type == BaseRes::kSound)
            static_cast<SoundRes&>(record).Forget();
        else
            static_cast<MusicRes&>(record).Forget();
        return;
    }
    record.ReleaseResource();
}

// ---------------------------------------------------------------------------------------------
// Lookups

BaseRes* ResourceManager::FindForLookup(int type, const std::u16string& id, bool& emptyResult) {
    // The caller must test emptyResult when null comes back: set means answer with an empty value,
    // clear means not found.
    emptyResult = false;
    ResourceMap& table = TableOf(type);
    const auto it = table.find(id);
    if (it == table.end())
        return nullptr;
    BaseRes* record = it->second.get();
    if (record->IsLoaded())
        return record;
    // Only a record the program makes itself may be absent quietly, and only while
    // mAllowProgramResources is set. A declared but unloaded ordinary record counts as not found.
    if (record->program && mAllowProgramResources)
        emptyResult = true;
    return nullptr;
}

void ResourceManager::ThrowNotFound(const char16_t* message, const std::u16string& id) {
    // The exception carries mErrorText, which is the earlier text if a failure was already
    // recorded. The failure stays set, so LoadNextResource returns false until a new load is
    // started.
    Fail(message + id);
    throw ResourceManagerException(mErrorText);
}

SharedImageHandle ResourceManager::GetImageThrow(const std::u16string& id) {
    bool empty = false;
    if (BaseRes* record = FindForLookup(BaseRes::kImage, id, empty))
        return static_cast<ImageRes*>(record)->image;
    if (empty)
        return SharedImageHandle();
    // ThrowNotFound leaves by exception on every path, so control does not run off the end without
    // a return value.
    ThrowNotFound(u"ERROR : Image resource not found: ", id);
}

int ResourceManager::GetSoundThrow(const std::u16string& id) {
    bool empty = false;
    if (BaseRes* record = FindForLookup(BaseRes::kSound, id, empty))
        return static_cast<SoundRes*>(record)->soundId;
    if (empty)
        return -1;
    ThrowNotFound(u"ERROR : Sound resource not found: ", id);
}

int ResourceManager::GetMusicThrow(const std::u16string& id) {
    bool empty = false;
    if (BaseRes* record = FindForLookup(BaseRes::kMusic, id, empty))
        return static_cast<MusicRes*>(record)->streamId;
    if (empty)
        return -1;
    ThrowNotFound(u"ERROR : Music resource not found: ", id);
}

SharedFontRef ResourceManager::GetFontThrow(const std::u16string& id) {
    bool empty = false;
    if (BaseRes* record = FindForLookup(BaseRes::kFont, id, empty))
        return static_cast<FontRes*>(record)->font;
    if (empty)
        return SharedFontRef();
    ThrowNotFound(u"ERROR : Font resource not found: ", id);
}

RubaMovie* ResourceManager::GetMovieThrow(const std::u16string& id) {
    bool empty = false;
    // The pointer is borrowed: the record owns the movie, and releasing the record destroys it.
    if (BaseRes* record = FindForLookup(BaseRes::kMovie, id, empty))
        return static_cast<MovieRes*>(record)->movie.get();
    if (empty)
        return nullptr;
    ThrowNotFound(u"ERROR : Movie resource not found: ", id);
}

void ResourceManager::EmptyHook(BaseRes&) {}

} // namespace Ruba
