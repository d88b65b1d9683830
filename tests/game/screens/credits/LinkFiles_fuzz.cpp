// Any bytes as a link file: the parser returns nothing or an address that is a web address
// and stands in the text as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/screens/credits/LinkFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const std::string address = ParseLinkFile(content);
    if (address.empty())
        return 0;
    if (!IsWebAddress(address) || content.find(address) == std::string::npos)
        std::abort();
    return 0;
}
