#pragma once
// Everything the application base does with fonts, in one place: the life of the shared-font
// cache and the debug font with the little text the debug overlays draw.
#include <string>

#include "framework/math/IntRect.h"

class SharedFontCache;

namespace Ruba {

class Graphics;
class RubaFont;

class AppFontLink {
public:
    static SharedFontCache* CreateFontCache();
    // Deletes the fonts nobody uses, or every font when all is set.
    static void PurgeFontCache(SharedFontCache* cache, bool all);
    static void DeleteFontCache(SharedFontCache* cache);

    // The debug overlays' font: the outline "arial.ttf" of the fonts folder at 8 pixels;
    // null when it cannot be made.
    static RubaFont* CreateDebugFont();
    static void DeleteDebugFont(RubaFont* font);

    static int LineHeight(RubaFont* font);
    static int StringWidth(RubaFont* font, const std::u16string& text);
    // The text word-wrapped into the rectangle in the context's colour and font.
    static void WriteWordWrapped(Graphics& graphics, const IntRect& rect, const std::u16string& text);
    // One line at (x, y) (top of the line), with colour codes honoured.
    static void WriteLine(Graphics& graphics, int x, int y, const std::u16string& text);
};

} // namespace Ruba
