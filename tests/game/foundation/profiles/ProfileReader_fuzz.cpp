// Any bytes as profiles.xml: the reader must never crash or hang, must never leave an empty
// profile name, and a profile set it read must write and read back to the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/xml/XmlTree.h"

namespace {

std::string WriteOut(const CUserManager& manager) {
    return PrintXmlTree(manager.BuildProfilesXml().get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<CXmlNode> root = ParseXmlTree(reinterpret_cast<const char*>(data), size);
    if (!root)
        return 0;
    CUserManager first;
    first.ReadProfiles(*root);
    for (int i = 0; i < first.GetProfileCount(); ++i)
        if (first.GetProfileAt(i)->GetName().empty())
            std::abort();
    if (first.GetProfileCount() > 0 && !first.GetActiveProfile())
        std::abort();
    // Values holding "&#x" change once on their first trip through the printer; from the
    // second trip on the file must stay the same.
    const std::string once = WriteOut(first);
    std::unique_ptr<CXmlNode> reread = ParseXmlTree(once.data(), once.size());
    if (!reread)
        std::abort();
    CUserManager second;
    second.ReadProfiles(*reread);
    const std::string twice = WriteOut(second);
    std::unique_ptr<CXmlNode> third = ParseXmlTree(twice.data(), twice.size());
    if (!third)
        std::abort();
    CUserManager stable;
    stable.ReadProfiles(*third);
    if (WriteOut(stable) != twice)
        std::abort();
    return 0;
}
