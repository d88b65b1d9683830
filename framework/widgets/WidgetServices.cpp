/*
 * Passes widget requests for fonts, cursor, clipboard and deferred deletion to the application,
 * and settles here what happens to each when there is none.
 */
#include "framework/widgets/WidgetServices.h"

#include "framework/app/RubaAppBase.h"
#include "framework/fonts/SharedFontCache.h"
#include "framework/util/Clipboard.h"

namespace Ruba::WidgetServices {

SharedFontCache* FontCache() {
    if (gAppBase != nullptr) {
        // An application can exist and still return a null cache; that case also falls through to
        // the shared one.
        if (SharedFontCache* cache = gAppBase->GetFontCache())
            return cache;
    }
    return GetSharedFontCache();
}

void SetCursorMode(RubaAppBase* application, int mode) {
    if (application != nullptr)
        application->SetCursorMode(mode);
}

void SetClipboardText(RubaAppBase* application, const std::u16string& text) {
    if (application != nullptr)
        application->SetClipboardText(text);
    else
        ClipboardSetText(text);
}

std::u16string GetClipboardText(RubaAppBase* application) {
    return application != nullptr ? application->GetClipboardText() : ClipboardGetText();
}

bool DeferDelete(RubaAppBase* application, WidgetContainer* widget) {
    // False means nothing was queued: the widget still belongs to the caller, which must arrange
    // its deletion.
    if (application == nullptr)
        return false;
    application->DeferDelete(widget);
    return true;
}

} // namespace Ruba::WidgetServices
