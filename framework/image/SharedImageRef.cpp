#include "framework/image/SharedImageRef.h"

#include "framework/image/SharedImageHandle.h"

SharedImageRef::SharedImageRef(const SharedImageRef& other) {
    *this = other.mEntry;
}

SharedImageRef::SharedImageRef(const SharedImageHandle& handle) {
    *this = handle.GetEntry();
}

SharedImageRef& SharedImageRef::operator=(const SharedImageRef& other) {
    if (this == &other) {
        // Only the entry survives, as for any other reference.
        ImageCacheEntry* entry = mEntry;
        return *this = entry;
    }
    return *this = other.mEntry;
}

SharedImageRef& SharedImageRef::operator=(ImageCacheEntry* entry) {
    // Raised before the release, so that a reference given its own entry keeps it alive.
    if (entry)
        ++entry->refCount;
    Release();
    mEntry = entry;
    return *this;
}

SharedImageRef::~SharedImageRef() {
    Release();
}

void SharedImageRef::SetImage(Ruba::RubaImage* image) {
    Release();
    mImage = image;
}

Ruba::RubaImage* SharedImageRef::Get() const {
    if (mImage)
        return mImage;
    return mEntry && mEntry->image ? mEntry->image.get() : nullptr;
}

ImageCacheEntry* SharedImageRef::Release() {
    if (mOwns)
        delete mImage;
    mOwns = false;
    mImage = nullptr;
    ImageCacheEntry* entry = mEntry;
    ImageCacheEntry::Unreference(mEntry);
    mEntry = nullptr;
    return entry;
}
