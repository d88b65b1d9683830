// Any bytes as a game XML file: the loader must return a tree or null, never crash or hang,
// and a tree it returns must print and read back to the same text from the second round on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/foundation/xml/XmlTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<CXmlNode> root = ParseXmlTree(reinterpret_cast<const char*>(data), size);
    if (!root)
        return 0;
    const std::string first = PrintXmlTree(root.get());
    std::unique_ptr<CXmlNode> again = ParseXmlTree(first.data(), first.size());
    if (!again)
        std::abort();
    const std::string second = PrintXmlTree(again.get());
    std::unique_ptr<CXmlNode> third = ParseXmlTree(second.data(), second.size());
    if (!third || PrintXmlTree(third.get()) != second)
        std::abort();
    return 0;
}
