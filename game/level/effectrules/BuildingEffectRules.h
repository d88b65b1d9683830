#pragma once
// The rules that tie the level file's effects to buildings: an effect whose property text names
// a rule is tied to the nearest building that is no research point, and shown when that
// building stands ("enable_when_building_builded") or when its work starts
// ("enable_when_building_start_builded"), or removed when its work starts
// ("disable_when_building_start_builded"). The first rule word found decides; the text is
// cleared, and a rule word on a picture that is no effect is dropped.
#include <memory>
#include <vector>

class CBuilding;
namespace Ruba {
class CDrawableObject;
} // namespace Ruba

// Ties the scene's effects to the buildings (in list order, the first nearest wins).
void TieEffectsToBuildings(const std::vector<Ruba::CDrawableObject*>& objects,
                           const std::vector<std::unique_ptr<CBuilding>>& buildings);
