/*
 * Holds a widget's font as either a cache share or a borrowed pointer: setting one empties the
 * other, and Get prefers the borrowed one.
 */
#include "framework/widgets/WidgetFont.h"

#include <string>

#include "framework/fonts/RubaFont.h"
#include "framework/fonts/SharedFontCache.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemFolders.h"
#include "framework/widgets/WidgetServices.h"

namespace Ruba {

// Setting null leaves both empty, because the share is released in any case.
void WidgetFont::Set(RubaFont* font) {
    mShared.Release();
    mBorrowed = font;
}

void WidgetFont::SetShared(const SharedFontRef& shared) {
    mShared = shared;
    mBorrowed = nullptr;
}

void WidgetFont::Clear() {
    mShared.Release();
    mBorrowed = nullptr;
}

RubaFont* WidgetFont::Get() const {
    return mBorrowed != nullptr ? mBorrowed : mShared.Get();
}

SharedFontRef LoadFrameworkFont(int size) {
    SharedFontCache* cache = WidgetServices::FontCache();
    if (cache == nullptr)
        return SharedFontRef();
    SharedFontRef font = cache->GetSharedFont(GetFontsFolder() + u"arial.ttf", ToWide(std::to_string(size)));
    // An empty share goes back to the caller as it is.
    if (font)
        font->SetTrueTypeHeight(size);
    return font;
}

} // namespace Ruba
