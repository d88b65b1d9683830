/*
 * Thin free functions over two singletons: random draws come from the recorded source, sizes from
 * the screen info.
 */
#include "game/world/animals/AnimalServices.h"

#include <cmath>

#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"

namespace animalservices {

int RandomInt(int bound) {
    return CRandomSource::Get().RecordedRandomInt(bound);
}

float RandomFloat(float bound) {
    // A NaN or infinite bound becomes 0 but still makes its recorded draw.
    const float value = CRandomSource::Get().RecordedRandomFloat(std::isfinite(bound) ? bound : 0.0f);
    return std::isfinite(value) ? value : 0.0f;
}

int ScreenWidth() {
    return CScreenInfo::Get().GetWidth();
}

int ScreenHeight() {
    return CScreenInfo::Get().GetHeight();
}

} // namespace animalservices
