// Feeds arbitrary bytes to the binary properties reader, then writes what it read and reads
// that back, which must give the same store.
#include "framework/data/Buffer.h"
#include "framework/data/RubaProperties.h"
#include "framework/data/RubaPropertiesParser.h"
#include "framework/data/RubaPropertiesWriter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool SameDoubles(const Ruba::RubaProperties& a, const Ruba::RubaProperties& b) {
    if (a.Doubles().size() != b.Doubles().size())
        return false;
    auto ia = a.Doubles().begin();
    auto ib = b.Doubles().begin();
    for (; ia != a.Doubles().end(); ++ia, ++ib) {
        bool bothNan = std::isnan(ia->second) && std::isnan(ib->second);
        if (ia->first != ib->first || (!bothNan && ia->second != ib->second))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ruba::RubaProperties store;
    Ruba::RubaPropertiesParser parser(&store);
    if (!parser.ParseBinaryBytes(data, size, u"fuzz.bin"))
        return 0;
    Ruba::Buffer written;
    Ruba::RubaPropertiesWriter::BuildBinary(store, written);
    Ruba::RubaProperties again;
    Ruba::RubaPropertiesParser reparser(&again);
    if (!reparser.ParseBinaryBytes(written.GetDataPtr(), static_cast<size_t>(written.GetDataLen()),
                                   u"again.bin"))
        std::abort();
    if (again.Integers() != store.Integers() || again.Booleans() != store.Booleans() ||
        again.Strings() != store.Strings() || again.StringVectors() != store.StringVectors() ||
        !SameDoubles(again, store))
        std::abort();
    return 0;
}
