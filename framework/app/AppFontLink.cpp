/*
 * Forwards font work to the cache, font and graphics classes, so that callers need only forward
 * declarations of them. The cache and the debug font are handed out as owning raw pointers, and
 * each must go back to its matching delete method.
 */
#include "framework/app/AppFontLink.h"

#include "framework/fonts/RubaFont.h"
#include "framework/fonts/SharedFontCache.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/SystemFolders.h"

namespace Ruba {

namespace {
constexpr int kDebugFontPixels = 8;
}

SharedFontCache* AppFontLink::CreateFontCache() {
    return new SharedFontCache();
}

void AppFontLink::PurgeFontCache(SharedFontCache* cache, bool all) {
    if (cache != nullptr)
        cache->PurgeFonts(all);
}

void AppFontLink::DeleteFontCache(SharedFontCache* cache) {
    // Deleting null does nothing, so a cache that was never created may be passed.
    delete cache;
}

RubaFont* AppFontLink::CreateDebugFont() {
    auto* font = new RubaFont(GetFontsFolder() + u"arial.ttf");
    font->SetTrueTypeHeight(kDebugFontPixels);
    return font;
}

void AppFontLink::DeleteDebugFont(RubaFont* font) {
    delete font;
}

int AppFontLink::LineHeight(RubaFont* font) {
    // A missing font measures as 0, so layout code can run without one.
    return font != nullptr ? font->GetLineHeight() : 0;
}

int AppFontLink::StringWidth(RubaFont* font, const std::u16string& text) {
    return font != nullptr ? font->StringWidth(text) : 0;
}

void AppFontLink::WriteWordWrapped(Graphics& graphics, const IntRect& rect, const std::u16string& text) {
    graphics.WriteWordWrappedRect(rect, text);
}

void AppFontLink::WriteLine(Graphics& graphics, int x, int y, const std::u16string& text) {
    graphics.WriteString(text, x, y);
}

} // namespace Ruba
