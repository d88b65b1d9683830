#pragma once
// A font resource: the shared font cache's font once loaded, the size text it is cached
// under, and the pixel height an outline font is given.
#include <string>

#include "framework/fonts/SharedFontRef.h"
#include "framework/resources/BaseRes.h"

namespace Ruba {

class FontRes : public BaseRes {
public:
    FontRes() : BaseRes(kFont) {}

    void ReleaseResource() override { font.Release(); }
    bool IsLoaded() const override { return font.Get() != nullptr; }

    SharedFontRef font;
    std::u16string variant;
    bool hasSize = false;
    int size = 0;
};

} // namespace Ruba
