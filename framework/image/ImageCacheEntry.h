#pragma once
// One image of the shared-image cache with the number of references to it.
#include <memory>

#include "framework/image/RubaImage.h"

struct ImageCacheEntry {
    std::unique_ptr<Ruba::RubaImage> image; // null when loading failed
    int refCount = 0;
};
