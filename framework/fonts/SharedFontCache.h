#pragma once
// The shared font cache: one font per pair of font file name and size text (both compared
// without case), handed out through counted references and deleted by the first purge after
// nobody refers to it any more. The size text only tells entries apart: a caller that wants a
// pixel height sets it on the font it receives. Its lock guards the map only; fonts are
// created and opened outside it.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/system/ZLock.h"
#include "framework/fonts/SharedFontEntry.h"
#include "framework/fonts/SharedFontRef.h"

class SharedFontCache {
public:
    SharedFontCache() = default;
    virtual ~SharedFontCache();
    SharedFontCache(const SharedFontCache&) = delete;
    SharedFontCache& operator=(const SharedFontCache&) = delete;

    // The reference to the pair's entry; a new entry gets its font now: a name starting with
    // '!' an empty font without a face, any other the font opened from the file as named. A
    // font whose file failed to open stays cached and is not opened again.
    SharedFontRef GetSharedFont(const std::u16string& fileName, const std::u16string& sizeText,
                                bool* created = nullptr);
    // Deletes the fonts nobody refers to (every font when all is set) with their entries.
    void PurgeFonts(bool all);
    // The same, under the name the image cache's purge has.
    void Purge(bool all) { PurgeFonts(all); }
    // A new font opened from the path.
    virtual Ruba::RubaFont* CreateFont(const std::u16string& path);

    size_t EntryCount();

private:
    using Key = std::pair<std::u16string, std::u16string>;

    // Entries are allocated one by one so that references can outlive a purge of everything.
    std::map<Key, std::unique_ptr<SharedFontEntry>> mEntries;
    ZLock mLock;
};

// Where the one shared font cache of the process is found: the application base installs it
// at start-up and clears the hook before deleting the cache. Null while none is installed.
SharedFontCache* GetSharedFontCache();
void SetSharedFontCache(SharedFontCache* cache);
