#pragma once
// The counted reference to a shared image that widgets, dialogs and the game keep: it holds
// a cache entry (raising its count) or an image directly. Releasing the last reference does
// not delete the image; the cache's next purge does. Counts change on the main thread only.
#include "framework/image/ImageCacheEntry.h"

class SharedImageHandle;

class SharedImageRef {
public:
    SharedImageRef() = default;
    SharedImageRef(const SharedImageRef& other);
    explicit SharedImageRef(const SharedImageHandle& handle);
    // Takes the other's entry only; an image it holds directly is not taken.
    SharedImageRef& operator=(const SharedImageRef& other);
    SharedImageRef& operator=(ImageCacheEntry* entry);
    ~SharedImageRef();

    void SetImage(Ruba::RubaImage* image);
    // The direct image, else the entry's image, else null.
    Ruba::RubaImage* Get() const;
    Ruba::RubaImage* operator->() const { return Get(); }
    // Deletes an owned direct image, lowers the entry's count, forgets both; returns the
    // entry it held.
    ImageCacheEntry* Release();
    ImageCacheEntry* GetEntry() const { return mEntry; }

private:
    ImageCacheEntry* mEntry = nullptr;
    Ruba::RubaImage* mImage = nullptr;
    bool mOwns = false;
};
