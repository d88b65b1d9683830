// Any bytes as data/game_settings.xml: the tuning reader must never crash or hang, and the
// values it is documented to keep in range stay there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/xml/XmlTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<CXmlNode> root = ParseXmlTree(reinterpret_cast<const char*>(data), size);
    if (!root)
        return 0;
    ResetGameSettings();
    ApplyGameSettings(*root);
    if (!(gTailStartAlpha >= 0.0f && gTailStartAlpha <= 1.0f))
        std::abort();
    for (size_t i = 0; i < gAbilities.size(); ++i)
        if (gAbilities[i].index != static_cast<int>(i))
            std::abort();
    for (const auto& [name, actions] : gInteractionActions)
        if (actions.size() > 4096u * 64u)
            std::abort();
    return 0;
}
