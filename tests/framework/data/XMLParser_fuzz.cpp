// Feeds arbitrary bytes to the XML reader, and the same bytes to the properties reader's XML
// form, which walks the nodes the way real files are read.
#include "framework/data/RubaProperties.h"
#include "framework/data/RubaPropertiesParser.h"
#include "framework/data/XMLParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ruba::XMLParser parser;
    if (parser.OpenBytes(data, size)) {
        Ruba::XMLElement element;
        while (parser.NextElement(element)) {
            (void)element.HasAttribute(u"id");
        }
        (void)parser.GetErrorText();
        (void)parser.GetLine();
    }
    Ruba::RubaProperties store;
    Ruba::RubaPropertiesParser properties(&store);
    properties.ParseXmlBytes(data, size, u"fuzz.xml");
    return 0;
}
