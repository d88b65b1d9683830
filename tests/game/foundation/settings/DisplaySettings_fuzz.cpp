// Any bytes as settings.xml: the reader must never crash, every volume it gives must be one
// the game can use, and what it read must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/foundation/settings/CDisplaySettings.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<CXmlNode> root = ParseXmlTree(reinterpret_cast<const char*>(data), size);
    const CDisplaySettings::Read read = CDisplaySettings::ReadTree(root.get());
    if (read.musicVolume < 0 || read.musicVolume > 100 || read.sfxVolume < 0 || read.sfxVolume > 100)
        std::abort();
    CDisplaySettings::Values values;
    values.windowed = read.windowed.value_or(false);
    values.musicVolume = read.musicVolume;
    values.sfxVolume = read.sfxVolume;
    values.muted = read.muted.value_or(false);
    values.waitForVSync = read.waitForVSync.value_or(false);
    values.customCursors = read.customCursors;
    const std::string once = PrintXmlTree(CDisplaySettings::BuildTree(values).get());
    std::unique_ptr<CXmlNode> reread = ParseXmlTree(once.data(), once.size());
    const CDisplaySettings::Read again = CDisplaySettings::ReadTree(reread.get());
    if (!again.fileRead || again.musicVolume != values.musicVolume || again.sfxVolume != values.sfxVolume ||
        again.windowed != values.windowed || again.muted != values.muted ||
        again.customCursors != values.customCursors)
        std::abort();
    return 0;
}
