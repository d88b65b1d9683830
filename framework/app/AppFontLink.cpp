#include "framework/app/AppFontLink.h"

namespace Ruba {

SharedFontCache* AppFontLink::CreateFontCache() {
    return nullptr;
}

void AppFontLink::PurgeFontCache(SharedFontCache*, bool) {}

void AppFontLink::DeleteFontCache(SharedFontCache*) {}

RubaFont* AppFontLink::CreateDebugFont() {
    return nullptr;
}

void AppFontLink::DeleteDebugFont(RubaFont*) {}

int AppFontLink::LineHeight(RubaFont*) {
    return 0;
}

int AppFontLink::StringWidth(RubaFont*, const std::u16string&) {
    return 0;
}

void AppFontLink::WriteWordWrapped(Graphics&, const IntRect&, const std::u16string&) {}

void AppFontLink::WriteLine(Graphics&, int, int, const std::u16string&) {}

} // namespace Ruba
