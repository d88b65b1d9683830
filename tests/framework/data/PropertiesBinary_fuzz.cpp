// Feeds arbitrary bytes to the binary properties reader, then writes what it read and reads
// that back, which must give the same store, unless a name or text holds a 16-bit unit the
// reader refuses (a surrogate half, U+FFFE or U+FFFF, which a longer UTF-8 sequence can leave as
// its low 16 bits): the writer writes such a unit as it is, the reader ends the text there, and
// what follows is read from the middle of it, so only the second read's safety is asked then.
#include "framework/data/Buffer.h"
#include "framework/data/RubaProperties.h"
#include "framework/data/RubaPropertiesParser.h"
#include "framework/data/RubaPropertiesWriter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool Refused(const std::u16string& text) {
    for (char16_t unit : text)
        if ((unit >= 0xD800 && unit <= 0xDFFF) || unit == 0xFFFE || unit == 0xFFFF)
            return true;
    return false;
}

template <typename Map> bool AnyNameRefused(const Map& map) {
    for (const auto& entry : map)
        if (Refused(entry.first))
            return true;
    return false;
}

bool HoldsRefusedUnits(const Ruba::RubaProperties& store) {
    if (AnyNameRefused(store.Integers()) || AnyNameRefused(store.Booleans()) ||
        AnyNameRefused(store.Doubles()) || AnyNameRefused(store.Strings()) ||
        AnyNameRefused(store.StringVectors()))
        return true;
    for (const auto& entry : store.Strings())
        if (Refused(entry.second))
            return true;
    for (const auto& entry : store.StringVectors())
        for (const std::u16string& text : entry.second)
            if (Refused(text))
                return true;
    return false;
}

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
    const bool read = reparser.ParseBinaryBytes(written.GetDataPtr(),
                                                static_cast<size_t>(written.GetDataLen()), u"again.bin");
    if (HoldsRefusedUnits(store))
        return 0;
    if (!read)
        std::abort();
    if (again.Integers() != store.Integers() || again.Booleans() != store.Booleans() ||
        again.Strings() != store.Strings() || again.StringVectors() != store.StringVectors() ||
        !SameDoubles(again, store))
        std::abort();
    return 0;
}
