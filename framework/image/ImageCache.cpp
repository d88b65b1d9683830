/*
 * Hands out shared images under an upper-cased pair of names and drops them again. GetOrLoad finds
 * or makes the entry and gives it to the handle under the lock, then loads the image with the lock
 * released. Purge erases entries under the same lock.
 */
#include "framework/image/ImageCache.h"

#include "framework/image/ImageOperations.h"
#include "framework/image/SharedImageHandle.h"
#include "framework/util/StringUtils.h"

ImageCache::~ImageCache() {
    Purge(true);
}

void ImageCache::Purge(bool all) {
    ZLockGuard guard(mLock);
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        ImageCacheEntry& entry = *it->second;
        if (entry.refCount > 0 && !all) {
            ++it;
            continue;
        }
        entry.image.reset();
        if (entry.refCount > 0) {
            entry.orphaned = true;
            // A referenced entry leaves the map undeleted; erasing it with its owner would destroy
            // it under its handles. Unreference deletes it when the count reaches 0.
            static_cast<void>(it->second.release());
        }
        it = mEntries.erase(it);
    }
}

void ImageCache::GetOrLoad(SharedImageHandle& handle, const std::u16string& name,
                           const std::u16string& secondName, bool withAlpha, bool* created) {
    Key key(ToUpperCaseW(name), ToUpperCaseW(secondName));
    handle.Release();
    ImageCacheEntry* entry = nullptr;
    bool isNew = false;
    {
        ZLockGuard guard(mLock);
        auto [it, inserted] = mEntries.try_emplace(std::move(key));
        if (inserted)
            it->second = std::make_unique<ImageCacheEntry>();
        entry = it->second.get();
        isNew = inserted;
        // Done under the lock, so that no Purge runs between finding the entry and handing it
        // over.
        handle = entry;
    }
    if (created)
        *created = isNew;
    if (!isNew)
        return;
    if (!name.empty() && name[0] == u'!')
        entry->image = std::make_unique<Ruba::RubaImage>();
    else
        entry->image.reset(LoadImageFileWide(name, withAlpha));
}

size_t ImageCache::EntryCount() {
    ZLockGuard guard(mLock);
    return mEntries.size();
}
