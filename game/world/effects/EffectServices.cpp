/*
 * Asks the application's font source for the floating amounts' font on each call, caching nothing.
 */
#include "game/world/effects/EffectServices.h"

#include "game/foundation/ui/CFontSource.h"
#include "game/world/effects/CFloatingText.h"

namespace effectservices {

Ruba::ImageFont* FloatingTextFont() {
    return CFontSource::Get().GetGameFont(CFloatingText::kFontSlot);
}

} // namespace effectservices
