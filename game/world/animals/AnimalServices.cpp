#include "game/world/animals/AnimalServices.h"

#include <cmath>

#include "game/foundation/app/CGameServices.h"

namespace animalservices {

int RandomInt(int bound) {
    return gGameServices ? gGameServices->RecordedRandomInt(bound) : 0;
}

float RandomFloat(float bound) {
    if (!gGameServices)
        return 0.0f;
    const float value = gGameServices->RecordedRandomFloat(std::isfinite(bound) ? bound : 0.0f);
    return std::isfinite(value) ? value : 0.0f;
}

int ScreenWidth() {
    return gGameServices ? gGameServices->GetWidth() : 1024;
}

int ScreenHeight() {
    return gGameServices ? gGameServices->GetHeight() : 768;
}

} // namespace animalservices
