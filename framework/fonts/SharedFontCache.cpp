/*
 * Looks up or adds the entry under the lock, then opens a new entry's font after the lock is
 * dropped. The counted reference is taken while the lock is still held, so an ordinary purge
 * running in between finds the entry in use and keeps it. Purging also does the destructor's work,
 * so references may outlive the cache.
 */
#include "framework/fonts/SharedFontCache.h"

#include "framework/util/StringUtils.h"

namespace {

SharedFontCache* gSharedFontCache = nullptr;

} // namespace

SharedFontCache* GetSharedFontCache() {
    return gSharedFontCache;
}

void SetSharedFontCache(SharedFontCache* cache) {
    gSharedFontCache = cache;
}

SharedFontCache::~SharedFontCache() {
    PurgeFonts(true);
}

Ruba::RubaFont* SharedFontCache::CreateFont(const std::u16string& path) {
    return new Ruba::RubaFont(path);
}

SharedFontRef SharedFontCache::GetSharedFont(const std::u16string& fileName, const std::u16string& sizeText,
                                             bool* created) {
    Key key(ToUpperCaseW(fileName), ToUpperCaseW(sizeText));
    SharedFontRef handle;
    SharedFontEntry* entry = nullptr;
    bool isNew = false;
    {
        ZLockGuard guard(mLock);
        auto [it, inserted] = mEntries.try_emplace(std::move(key));
        // An existing key is left alone, so "a.ttf" and "A.TTF" with equal size texts share one
        // entry.
        if (inserted)
            it->second = std::make_unique<SharedFontEntry>();
        entry = it->second.get();
        isNew = inserted;
        handle = entry;
    }
    if (created)
        *created = isNew;
    if (isNew) {
        if (!fileName.empty() && fileName[0] == u'!')
            entry->font = std::make_unique<Ruba::RubaFont>();
        else
            entry->font.reset(CreateFont(fileName));
    }
    return handle;
}

void SharedFontCache::PurgeFonts(bool all) {
    ZLockGuard guard(mLock);
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        SharedFontEntry& entry = *it->second;
        if (entry.refCount > 0 && !all) {
            ++it;
            continue;
        }
        entry.font.reset();
        if (entry.refCount > 0) {
            entry.orphaned = true;
            // Ownership passes to the remaining references; erasing the node with the entry inside
            // would leave them dangling.
            static_cast<void>(it->second.release());
        }
        it = mEntries.erase(it);
    }
}

size_t SharedFontCache::EntryCount() {
    ZLockGuard guard(mLock);
    return mEntries.size();
}
