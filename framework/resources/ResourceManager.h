#pragma once
// Named resources (images, sounds, music streams, fonts and movies) declared in the sections
// of a resources file. A section is a group: its resources are declared together, loaded
// together (all at once or one per call), released together, and looked up one by one by
// id. Loading goes through the shared-image cache, the sound and music managers, the shared
// font cache and the movie image. Lookups of unknown or unloaded ids throw
// ResourceManagerException; every other failure returns false and leaves its message in the
// error text (the first failure of a run is kept, with the line and file it was found in).
//
// A resources file holds one root element "ResourceManifest" whose children are sections:
//
//   <ResourceManifest>
//     <Resources id="Init">
//       <SetDefaults path="images" idprefix="IMG_"/>
//       <Image path="tree.png" rows="2" cols="4"/>
//       <Sound id="SND_CLICK" path="../sounds/click" volume="80"/>
//     </Resources>
//   </ResourceManifest>
//
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/data/XMLParser.h"
#include "framework/fonts/SharedFontRef.h"
#include "framework/image/SharedImageHandle.h"
#include "framework/resources/BaseRes.h"
#include "framework/resources/FontRes.h"
#include "framework/resources/ImageRes.h"
#include "framework/resources/MovieRes.h"
#include "framework/resources/MusicRes.h"
#include "framework/resources/NoCaseLess.h"
#include "framework/resources/ResourceManagerException.h"
#include "framework/resources/ResourceServices.h"
#include "framework/resources/SoundRes.h"

namespace Ruba {

class RubaImage;
class RubaMovie;

class ResourceManager {
public:
    using BaseRes = Ruba::BaseRes;
    using ImageRes = Ruba::ImageRes;
    using SoundRes = Ruba::SoundRes;
    using MusicRes = Ruba::MusicRes;
    using FontRes = Ruba::FontRes;
    using MovieRes = Ruba::MovieRes;
    // One table per kind: id (compared exactly) to record.
    using ResourceMap = std::map<std::u16string, std::unique_ptr<BaseRes>>;
    // A group's records in declaration order, borrowed from the tables.
    using ResourceList = std::vector<BaseRes*>;

    // More frames than any picture of the game could hold cels for; a larger frame total in
    // an animated image is refused before anything is built for it.
    static constexpr int kMaxFrameTotal = 65536;

    ResourceManager() = default;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Where loading finds the caches and managers (borrowed; they must outlive the loaded
    // resources, which the destructor releases).
    void SetServices(const ResourceServices& services) { mServices = services; }
    const ResourceServices& GetServices() const { return mServices; }

    // Declares the resources of every section of a resources file (or of its bytes already
    // in memory). The error text is cleared first; false on the first failure, whose message
    // names the line and file. Sections read before a failure stay declared.
    bool ParseResourcesFile(const std::u16string& path);
    bool ParseResourcesBytes(const uint8_t* bytes, size_t count);

    // The virtual operations, in the order later classes rely on.

    // Clears the list and fills it from comma-separated integers ("1,,3" gives 1, 0, 3).
    virtual void ParseIntList(const std::u16string& text, std::vector<int>& out);
    // Path, id, group and table entry of a new record. On success the table owns the record
    // (record becomes null); on failure the caller keeps it.
    virtual bool ParseCommonResource(const XMLElement& element, std::unique_ptr<BaseRes>& record,
                                     ResourceMap& table);
    virtual bool ParseImageResource(const XMLElement& element);
    virtual bool ParseSoundResource(const XMLElement& element);
    virtual bool ParseMusicResource(const XMLElement& element);
    virtual bool ParseFontResource(const XMLElement& element);
    virtual bool ParseMovieResource(const XMLElement& element);
    virtual bool ParseSetDefaults(const XMLElement& element);
    virtual bool CheckModifiers(const XMLElement& element);
    // Reads one section with the reader in use, up to the section's end tag.
    virtual bool ParseResources();
    virtual bool DoLoadImage(ImageRes& record);
    virtual bool DoLoadSound(SoundRes& record);
    virtual bool DoLoadMusic(MusicRes& record);
    virtual bool DoLoadFont(FontRes& record);
    virtual bool DoLoadMovie(MovieRes& record);
    // Releases the group's loaded objects (every group's with an empty name) and forgets
    // that the group was loaded (with an empty name, only a group loaded under that name).
    // Its records stay declared.
    virtual void DeleteResources(const std::u16string& group);
    virtual void ReleaseGroupTables(ResourceMap& table, const std::u16string& group);
    virtual ~ResourceManager();
    virtual bool LoadResources(const std::u16string& group);
    virtual void StartLoadResources(const std::u16string& group);
    // Loads the next resource of the current group that is neither loaded nor made by the
    // program; false at the end of the group and after a failure.
    virtual bool LoadNextResource();
    // Called after each successful load.
    virtual void EmptyHook(BaseRes& record);
    virtual SharedImageHandle GetImageThrow(const std::u16string& id);
    virtual int GetSoundThrow(const std::u16string& id);
    virtual int GetMusicThrow(const std::u16string& id);
    virtual SharedFontRef GetFontThrow(const std::u16string& id);
    virtual RubaMovie* GetMovieThrow(const std::u16string& id);

    // Records the first failure (with the reader's line and file while a file is read);
    // always false.
    bool Fail(const std::u16string& message);
    std::u16string GetErrorText() const { return mErrorText; }
    bool HasFailed() const { return mHasFailed; }
    // The last declaration failed because its id existed.
    bool WasAlreadyDefined() const { return mAlreadyDefined; }

    // Lookups of "!program" resources give an empty result instead of throwing.
    void SetAllowProgramResources(bool allow) { mAllowProgramResources = allow; }
    // A second declaration of an id updates the first record instead of failing.
    void SetAllowRedefinition(bool allow) { mAllowRedefinition = allow; }

    bool IsGroupLoaded(const std::u16string& group) const { return mLoadedGroups.count(group) != 0; }
    // The record of an id in the table of a kind (BaseRes::Type), null when none.
    const BaseRes* FindResource(int type, const std::u16string& id) const;
    // The group's records in declaration order (empty for an unknown group).
    ResourceList GetGroupResources(const std::u16string& group) const;
    // Every group declared so far, in group order.
    std::vector<std::u16string> GetGroupNames() const;
    const std::u16string& GetDefaultPath() const { return mDefaultPath; }
    const std::u16string& GetDefaultIdPrefix() const { return mDefaultIdPrefix; }

private:
    // The record the type parser goes on with after the common part, or null after a
    // failure; with redefinition allowed, the earlier record of the id.
    template <typename Record> Record* DeclareResource(const XMLElement& element, ResourceMap& table);
    ResourceMap& TableOf(int type);
    const ResourceMap& TableOf(int type) const;
    // The loaded record of an id, or the failure text for a lookup of that kind.
    BaseRes* FindForLookup(int type, const std::u16string& id, bool& emptyResult);
    [[noreturn]] void ThrowNotFound(const char16_t* message, const std::u16string& id);

    bool ParseManifest();
    bool ParseWith(XMLParser& reader);
    // Records the reader's own error, or the end of the input inside an element.
    bool FailRead();

    bool ApplyAlphaImage(ImageRes& record, RubaImage& image);
    bool ApplyAlphaGrid(ImageRes& record, RubaImage& image);
    // The scale factor of a text (1 when empty), in single precision as the picture operations
    // take it; false when it is out of range.
    static bool ScaleFactor(const std::u16string& text, int size, float& factor);
    // Another loaded record of the table holds the same sound or stream id.
    static bool SharesId(const ResourceMap& table, const BaseRes& record);
    void ReleaseRecord(ResourceMap& table, BaseRes& record);

    std::set<std::u16string, NoCaseLess> mLoadedGroups;
    ResourceMap mImages;
    ResourceMap mSounds;
    ResourceMap mMusic;
    ResourceMap mFonts;
    ResourceMap mMovies;
    std::map<std::u16string, ResourceList, NoCaseLess> mGroups;
    std::u16string mCurrentGroup;
    ResourceList* mLoadList = nullptr; // points into mGroups, whose nodes never move
    size_t mLoadPosition = 0;
    XMLParser* mReader = nullptr; // borrowed while a file is read
    std::u16string mErrorText;
    bool mHasFailed = false;
    std::u16string mDefaultPath;
    std::u16string mDefaultIdPrefix;
    bool mAllowProgramResources = false;
    bool mAllowRedefinition = false;
    bool mAlreadyDefined = false;
    ResourceServices mServices;
};

} // namespace Ruba
