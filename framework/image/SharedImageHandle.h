#pragma once
// The counted reference that the shared-image cache fills: it holds a cache entry (raising
// its count) or, outside the cache, an image directly. Counts change on the main thread only.
#include <memory>

#include "framework/image/ImageCacheEntry.h"

class SharedImageHandle {
public:
    SharedImageHandle() = default;
    SharedImageHandle(const SharedImageHandle& other);
    explicit SharedImageHandle(ImageCacheEntry* entry);
    SharedImageHandle& operator=(const SharedImageHandle& other);
    SharedImageHandle& operator=(ImageCacheEntry* entry);
    ~SharedImageHandle();

    // Lets go of what it held, then holds that image directly and deletes it when it lets go
    // (a copy of the handle uses the image but never deletes it).
    void Own(std::unique_ptr<Ruba::RubaImage> image);
    // Deletes an owned direct image, lowers the entry's count and forgets both.
    void Release();
    // The direct image, else the entry's image, else null.
    Ruba::RubaImage* Get() const;
    ImageCacheEntry* GetEntry() const { return mEntry; }

private:
    void take(ImageCacheEntry* entry);

    ImageCacheEntry* mEntry = nullptr;
    Ruba::RubaImage* mImage = nullptr;
    bool mOwns = false;
};
