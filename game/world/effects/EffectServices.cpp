#include "game/world/effects/EffectServices.h"

#include "game/foundation/app/CGameServices.h"
#include "game/world/effects/CFloatingText.h"

namespace effectservices {

Ruba::ImageFont* FloatingTextFont() {
    return gGameServices ? gGameServices->GetGameFont(CFloatingText::kFontSlot) : nullptr;
}

} // namespace effectservices
