#pragma once
// The shared-image cache: every user of an image file gets the same image, loaded on the
// first request and deleted by the first purge after nobody refers to it any more. Its lock
// guards the map only; pictures are loaded outside it.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/system/ZLock.h"
#include "framework/image/ImageCacheEntry.h"

class SharedImageHandle;

class ImageCache {
public:
    ImageCache() = default;
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Deletes the images nobody refers to (every image when all is set) with their entries.
    // An entry that is still referred to when everything goes loses its image; the last
    // reference to it deletes it.
    void Purge(bool all);
    // The handle refers to the entry of (name, second name), compared without case; a new
    // entry loads its image (a name starting with '!' gets an empty one, nothing is read). A
    // failed load leaves a null image, not retried while the entry lives.
    void GetOrLoad(SharedImageHandle& handle, const std::u16string& name, const std::u16string& secondName,
                   bool withAlpha, bool* created = nullptr);

    size_t EntryCount();

private:
    using Key = std::pair<std::u16string, std::u16string>;

    // Entries are allocated one by one so that references can outlive a purge of everything.
    std::map<Key, std::unique_ptr<ImageCacheEntry>> mEntries;
    ZLock mLock;
};
