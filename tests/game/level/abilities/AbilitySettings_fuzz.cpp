// One byte for the level and hard mode, then any bytes as data/game_settings.xml; the
// abilities of a level made from what was read are played by presses and updates. Nothing may
// crash or hang, the speed factors stay within the factors allowed (0.01..10), the frost stays
// in 0..1, and an ability is never charged and running at once.
#include "support/FakeAbilityLevel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/level/abilities/CLevelAbilities.h"

namespace {

bool InRange(float value, float low, float high) {
    return value >= low && value <= high;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte chooses the level and hard mode; the last ones the presses.
    if (size < 1)
        return 0;
    const int levelId = data[0] & 0x7F;
    const bool hardMode = (data[0] & 0x80) != 0;
    std::unique_ptr<CXmlNode> root = ParseXmlTree(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!root)
        return 0;
    ResetGameSettings();
    ApplyGameSettings(*root);
    testsupport::FakeAbilityLevel world;
    CLevelAbilities abilities(world, world, world, world, world);
    abilities.Create(gAbilities, levelId, hardMode);
    abilities.PlaceButtons();
    const size_t presses = size < 64 ? size : 64;
    for (size_t i = 0; i < presses; ++i) {
        abilities.Activate(CLevelAbilities::kFirstButtonId + data[size - 1 - i] % 8);
        for (int update = 0; update < 50; ++update)
            abilities.Update();
        abilities.UpdateTooltips();
        world.calls.clear();
        if (!InRange(abilities.GetRunSpeedFactor(), 0.01f, 10.0f) ||
            !InRange(abilities.GetWorkSpeedFactor(), 0.01f, 10.0f) ||
            !InRange(abilities.GetFrostAlpha(), 0.0f, 1.0f) ||
            !InRange(abilities.GetFrostRatio(), 0.0f, 1.0f))
            std::abort();
        for (const GameAbility& ability : abilities.GetAbilities())
            if (ability.charged && ability.active)
                std::abort();
    }
    return 0;
}
