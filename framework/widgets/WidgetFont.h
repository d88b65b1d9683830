#pragma once
// The label font of a widget: either a share of a font of the shared font cache, or a font
// the caller keeps (borrowed, never deleted here).
#include "framework/fonts/SharedFontRef.h"

namespace Ruba {

class RubaFont;

class WidgetFont {
public:
    WidgetFont() = default;

    // A borrowed font (null empties the reference).
    void Set(RubaFont* font);
    // A share of a cached font.
    void SetShared(const SharedFontRef& shared);
    void Clear();

    RubaFont* Get() const;
    bool IsEmpty() const { return Get() == nullptr; }

private:
    SharedFontRef mShared;
    RubaFont* mBorrowed = nullptr;
};

// "arial.ttf" from the system fonts folder at the given size, from the application's shared
// font cache, with its pixel height set to the size; empty when there is no cache.
SharedFontRef LoadFrameworkFont(int size);

} // namespace Ruba
