#pragma once
// The HUD's pictures and font as the panels beside its buttons draw with them: the cost icon of
// each resource, the worker's and the hero's icons, and the font of the hints and tooltips. They
// are looked up once when the level is made and live as long as the level. The HUD implements
// it.
#include "game/foundation/catalogues/CImageEntry.h"
#include "game/foundation/tuning/ResourceAmount.h"

namespace Ruba {
class ImageFont;
} // namespace Ruba

class CHudPictures {
public:
    virtual ~CHudPictures() = default;

    virtual const CImageEntry& CostIcon(Resource resource) const = 0;
    virtual const CImageEntry& GetWorkerIcon() const = 0;
    virtual const CImageEntry& GetMainHeroIcon() const = 0;
    virtual Ruba::ImageFont* GetInfoFont() const = 0;
};
