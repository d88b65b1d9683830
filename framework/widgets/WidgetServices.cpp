#include "framework/widgets/WidgetServices.h"

#include "framework/fonts/SharedFontCache.h"
#include "framework/util/Clipboard.h"

namespace Ruba::WidgetServices {

SharedFontCache* FontCache() {
    return GetSharedFontCache();
}

void SetCursorMode(RubaAppBase*, int) {}

void SetClipboardText(RubaAppBase*, const std::u16string& text) {
    ClipboardSetText(text);
}

std::u16string GetClipboardText(RubaAppBase*) {
    return ClipboardGetText();
}

bool DeferDelete(RubaAppBase*, WidgetContainer*) {
    return false;
}

} // namespace Ruba::WidgetServices
