#pragma once
// What the widgets ask of the application: the cursor, the clipboard, the shared font cache
// and deferred deletion. Every call works without an application: the cursor is left alone,
// the clipboard is reached directly, the installed font cache is used, and the caller deletes
// what cannot be deferred.
#include <string>

class SharedFontCache;

namespace Ruba {

class RubaAppBase;
class WidgetContainer;

namespace WidgetServices {

// The application's shared font cache, else the one installed for the process, else null.
SharedFontCache* FontCache();
// 0 arrow, 1 hand, 2 move.
void SetCursorMode(RubaAppBase* application, int mode);
void SetClipboardText(RubaAppBase* application, const std::u16string& text);
std::u16string GetClipboardText(RubaAppBase* application);
// Hands the widget to the application's deletion at the end of the main-loop pass; false
// when there is no application to take it.
bool DeferDelete(RubaAppBase* application, WidgetContainer* widget);

} // namespace WidgetServices
} // namespace Ruba
