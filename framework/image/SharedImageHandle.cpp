/*
 * Counts references to a cache entry through take and Release, which the constructors, assignments
 * and destructor share. A direct image sits beside the entry and takes precedence in Get; only the
 * handle given it through Own deletes it.
 */
#include "framework/image/SharedImageHandle.h"

// Shares the direct image but leaves mOwns false, so the image must outlive this copy's use of it.
SharedImageHandle::SharedImageHandle(const SharedImageHandle& other) : mImage(other.mImage) {
    take(other.mEntry);
}

SharedImageHandle::SharedImageHandle(ImageCacheEntry* entry) {
    take(entry);
}

SharedImageHandle& SharedImageHandle::operator=(const SharedImageHandle& other) {
    if (this == &other)
        return *this;
    ImageCacheEntry* entry = other.mEntry;
    // Release also drops a direct image, and only the other handle's entry replaces it.
    Release();
    take(entry);
    return *this;
}

SharedImageHandle& SharedImageHandle::operator=(ImageCacheEntry* entry) {
    // Raised before the release, so that handing a handle its own entry keeps the entry.
    if (entry)
        ++entry->refCount;
    Release();
    mEntry = entry;
    return *this;
}

SharedImageHandle::~SharedImageHandle() {
    Release();
}

void SharedImageHandle::take(ImageCacheEntry* entry) {
    mEntry = entry;
    if (mEntry)
        ++mEntry->refCount;
}

void SharedImageHandle::Own(std::unique_ptr<Ruba::RubaImage> image) {
    Release();
    mImage = image.release();
    // A null image leaves the handle empty and owning nothing.
    mOwns = mImage != nullptr;
}

void SharedImageHandle::Release() {
    if (mOwns)
        delete mImage;
    mOwns = false;
    mImage = nullptr;
    ImageCacheEntry::Unreference(mEntry);
    mEntry = nullptr;
}

Ruba::RubaImage* SharedImageHandle::Get() const {
    if (mImage)
        return mImage;
    return mEntry && mEntry->image ? mEntry->image.get() : nullptr;
}
