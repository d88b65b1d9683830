/*
 * Loads typed name and value entries from an XML or a binary properties source into the target
 * store. ParsePropertiesFile picks the format by file extension; the byte variants take data
 * already in memory. XML runs through ParseXml, ParseTypedElement and the two element readers,
 * with xml_ alive only for that parse, while binary data goes through a local Buffer into
 * ParseBinary. A null target is allowed: the input is still parsed but nothing is stored. Entries
 * are stored as they are read, so those before an error stay in the target.
 */
#include "framework/data/RubaPropertiesParser.h"

#include "framework/data/Buffer.h"
#include "framework/data/RubaProperties.h"
#include "framework/util/Debug.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "framework/util/XmlEntities.h"

#include <cstring>

namespace Ruba {

namespace {

// The first four bytes of a binary file, compared as raw bytes with no terminator.
constexpr uint8_t kMagic[4] = {'r', 'q', 'b', 'p'};

// Lowercasing makes the test ignore case, so an extension of XML or Xml counts too.
bool IsXmlPath(const std::u16string& path) {
    return ToLowerWide(GetFileExtension(path)) == u"xml";
}

// The fewest bytes one entry of each block type can take, to bound counts read from a file.
int MinimumEntryBytes(int type) {
    // A string takes at least the two bytes of its count, so a string and a double need 2 + 8 =
    // 10, and a list needs 2 + 4 = 6 even with no items. These sizes must match what ParseBinary
    // reads for each type.
    switch (type) {
    case 0:
        return 4; // two strings
    case 1:
        return 3; // string and byte
    case 2:
        return 6; // string and int32
    case 3:
        return 10; // string and double
    default:
        return 6; // string and item count
    }
}

} // namespace

RubaPropertiesParser::~RubaPropertiesParser() = default;

// Returns false in every case, so callers can write return Fail(...). Only the first message is
// kept, since a later one is often a consequence of it.
bool RubaPropertiesParser::Fail(const std::u16string& message) {
    if (failed_)
        return false;
    failed_ = true;
    errorText_ = message;
    if (xml_ && xml_->GetLine() > 0)
        errorText_ += FormatWideString(u" on Line %d", xml_->GetLine());
    if (xml_ && !xml_->GetFileName().empty())
        errorText_ += ToWide(FormatString(" in File '%s'", xml_->GetFileName().c_str()));
    DebugTrace("Error: %s", ToNarrow(errorText_).c_str());
    return false;
}

bool RubaPropertiesParser::ParsePropertiesFile(const std::u16string& path) {
    if (!IsXmlPath(path))
        return ParsePropertiesFileBinary(path);
    xml_ = std::make_unique<XMLParser>();
    // A file that cannot be opened is traced and gives false, but does not go through Fail, so
    // errorText_ stays as it was.
    if (!xml_->OpenFile(path)) {
        DebugTrace("ParsePropertiesFile :Warning: Properties File not found: \"%s\".",
                   ToNarrow(path).c_str());
        xml_.reset();
        return false;
    }
    // Only a warning: parsing goes on and still checks the file's structure and values.
    if (!target_) {
        DebugTrace(
            "ParsePropertiesFile :Warning: Attempting to Parse Properties File \"%s\" with NULL Properties "
            "Pointer.",
            ToNarrow(path).c_str());
    }
    return ParseXml();
}

// The name is not used, and a failed open returns false without a trace.
bool RubaPropertiesParser::ParseXmlBytes(const uint8_t* bytes, size_t count, const std::u16string& /*name*/) {
    xml_ = std::make_unique<XMLParser>();
    if (!xml_->OpenBytes(bytes, count)) {
        xml_.reset();
        return false;
    }
    return ParseXml();
}

// Expects xml_ to be open. The top level may hold several Properties sections, read in turn into
// the same target; any other section or text there is an error.
bool RubaPropertiesParser::ParseXml() {
    XMLElement element;
    if (!xml_->HasFailed()) {
        while (xml_->NextElement(element)) {
            if (element.type == XMLElement::kStart) {
                if (element.value == u"Properties") {
                    if (!ParseTypedElement())
                        break;
                } else {
                    Fail(u"Invalid Section '" + element.value + u"'");
                    break;
                }
            } else if (element.type == XMLElement::kText) {
                Fail(u"Element Not Expected '" + element.value + u"'");
                break;
            }
        }
    }
    // Picks up errors the XML parser found itself. If Fail has already run, this call changes
    // nothing.
    if (xml_->HasFailed())
        Fail(xml_->GetErrorText());
    xml_.reset();
    return !failed_;
}

// Called just after the start of a Properties section and reads through its end. The element
// readers consume the end of each value, so an end seen in this loop belongs to the section
// itself.
bool RubaPropertiesParser::ParseTypedElement() {
    XMLElement element;
    while (xml_->NextElement(element)) {
        if (element.type == XMLElement::kEnd)
            return true;
        if (element.type == XMLElement::kText)
            return Fail(u"Element Not Expected '" + element.value + u"'");
        if (element.type != XMLElement::kStart)
            continue;
        // An element without an id is stored under the empty name, where a later one of the same
        // type replaces it.
        auto id = element.attributes.find(u"id");
        std::u16string name = id == element.attributes.end() ? std::u16string() : id->second;
        // A reference into element stays valid here, because the readers called below use an
        // XMLElement of their own.
        const std::u16string& kind = element.value;
        // Handled apart because its content is child elements, while the other kinds hold plain
        // text.
        if (kind == u"StringArray") {
            std::vector<std::u16string> items;
            if (!ReadStringArray(items))
                return false;
            if (target_)
                target_->SetStringVector(name, items);
            continue;
        }
        // Checked before the text is read, so that an unknown kind is reported by its name, and so
        // that the last branch below can only be Double.
        if (kind != u"String" && kind != u"Boolean" && kind != u"Integer" && kind != u"Double")
            return Fail(u"Invalid Section '" + kind + u"'");
        std::u16string text;
        if (!ReadElementText(text))
            return false;
        if (kind == u"String") {
            if (target_)
                target_->SetString(name, text);
        } else if (kind == u"Boolean") {
            // Uppercased once so that yes, Yes and YES all match; anything outside the two lists,
            // empty text included, is an error.
            std::u16string upper = ToUpperWide(text);
            bool value;
            if (upper == u"1" || upper == u"YES" || upper == u"ON" || upper == u"TRUE")
                value = true;
            else if (upper == u"0" || upper == u"NO" || upper == u"OFF" || upper == u"FALSE")
                value = false;
            else
                return Fail(u"Invalid Boolean Value: '" + upper + u"'");
            if (target_)
                target_->SetBoolean(name, value);
        } else if (kind == u"Integer") {
            int value = 0;
            if (!StringToInt(text, value))
                return Fail(u"Invalid Integer Value: '" + text + u"'");
            if (target_)
                target_->SetInteger(name, value);
        } else {
            double value = 0.0;
            if (!StringToDouble(text, value))
                return Fail(u"Invalid Double Value: '" + text + u"'");
            if (target_)
                target_->SetDouble(name, value);
        }
    }
    // Reached when the input stops before the section's end.
    return false;
}

// Reads up to the end of the current element. An element with no text gives an empty string, a
// child element is an error, and if several text pieces arrive the last one is kept.
bool RubaPropertiesParser::ReadElementText(std::u16string& text) {
    text.clear();
    XMLElement element;
    while (xml_->NextElement(element)) {
        if (element.type == XMLElement::kEnd)
            return true;
        if (element.type == XMLElement::kText)
            text = element.value;
        else if (element.type == XMLElement::kStart)
            return Fail(u"Unexpected Section: '" + element.value + u"'");
    }
    return false;
}

// Collects the String children in document order. An empty child adds an empty item, and an array
// without children gives an empty list, which the caller still stores.
bool RubaPropertiesParser::ReadStringArray(std::vector<std::u16string>& items) {
    items.clear();
    XMLElement element;
    while (xml_->NextElement(element)) {
        if (element.type == XMLElement::kEnd)
            return true;
        if (element.type == XMLElement::kText)
            return Fail(u"Element Not Expected '" + element.value + u"'");
        if (element.type != XMLElement::kStart)
            continue;
        if (element.value != u"String")
            return Fail(u"Invalid Section '" + element.value + u"'");
        std::u16string text;
        if (!ReadElementText(text))
            return false;
        items.push_back(text);
    }
    return false;
}

bool RubaPropertiesParser::ParsePropertiesFileBinary(const std::u16string& path) {
    WarnWithoutTarget(path);
    Buffer buffer;
    if (!buffer.ReadFromFile(path))
        return false;
    return ParseBinary(buffer, path);
}

bool RubaPropertiesParser::ParseBinaryBytes(const uint8_t* bytes, size_t count, const std::u16string& name) {
    WarnWithoutTarget(name);
    Buffer buffer;
    // Tested before the cast, since an int cannot hold every size_t value.
    if (count > static_cast<size_t>(1 << 28))
        return false;
    buffer.SetData(bytes, static_cast<int>(count));
    return ParseBinary(buffer, name);
}

void RubaPropertiesParser::WarnWithoutTarget(const std::u16string& path) {
    if (target_)
        return;
    DebugTrace("ParsePropertiesFileBinary :Warning: Attempting to Parse Properties File \"%s\" with NULL "
               "Properties Pointer.",
               ToNarrow(path).c_str());
}

// Reads the four header bytes, then blocks until the data ends: a 32-bit type, a 32-bit count and
// that many entries, each starting with its name. Blocks of one type may repeat, and a later entry
// replaces an earlier one of the same name and type.
bool RubaPropertiesParser::ParseBinary(Buffer& buffer, const std::u16string& path) {
    std::string narrowPath = ToNarrow(path);
    uint8_t magic[4] = {};
    buffer.ReadBytes(magic, 4);
    // Input shorter than four bytes is refused here too, because the missing bytes read as 0.
    if (std::memcmp(magic, kMagic, 4) != 0) {
        DebugTrace("ParsePropertiesFileBinary :Error: Failed to Parse Binary Properties File \"%s\" with Bad "
                   "Header.",
                   narrowPath.c_str());
        return false;
    }
    while (!buffer.AtEnd()) {
        int type = buffer.ReadLong();
        if (type < 0 || type > 4)
            continue; // an unknown block type is stepped over alone
        int count = buffer.ReadLong();
        // A count can never exceed what the bytes left could hold (a last, cut-off entry
        // included); a larger one is cut down rather than trusted.
        int minimum = MinimumEntryBytes(type);
        // Rounds up to allow for the cut-off entry: with 13 bytes left and type 1, (13 + 2) / 3
        // gives 5, four whole entries and one partial.
        int limit = (buffer.BytesLeft() + minimum - 1) / minimum;
        if (count < 0 || count > limit) {
            DebugTrace("ParsePropertiesFileBinary :Warning: Block count %d exceeds the data left in \"%s\".",
                       count, narrowPath.c_str());
            count = count < 0 ? 0 : limit;
        }
        // Entries are often longer than the minimum, so the data can run out before the count
        // does; the end test stops the loop there.
        for (int i = 0; i < count && !buffer.AtEnd(); ++i) {
            std::u16string name = buffer.ReadUTF8String();
            switch (type) {
            case 0: {
                // Entities are decoded in string values and list items, but names are taken as
                // stored.
                std::u16string value = XmlDecodeEntities(buffer.ReadUTF8String());
                if (target_)
                    target_->SetString(name, value);
                break;
            }
            case 1: {
                bool value = buffer.ReadBoolean();
                if (target_)
                    target_->SetBoolean(name, value);
                break;
            }
            case 2: {
                int32_t value = buffer.ReadLong();
                if (target_)
                    target_->SetInteger(name, value);
                break;
            }
            case 3: {
                // The double is stored low byte first. Building the bits by shifts gives the same
                // result on any host byte order, and memcpy reinterprets them without breaking
                // aliasing rules: seven bytes 00 00 00 00 00 00 F0 and then 3F give
                // 0x3FF0000000000000, which is 1.0.
                uint8_t bytes[8] = {};
                buffer.ReadBytes(bytes, 8);
                uint64_t bits = 0;
                for (int b = 0; b < 8; ++b)
                    bits |= static_cast<uint64_t>(bytes[b]) << (8 * b);
                double value;
                std::memcpy(&value, &bits, sizeof(value));
                if (target_)
                    target_->SetDouble(name, value);
                break;
            }
            // Only type 4 gets here, as other values were filtered out above.
            default: {
                int items = buffer.ReadLong();
                // Rounded up like the block limit: 5 bytes left allow 3 items.
                int itemLimit = (buffer.BytesLeft() + 1) / 2; // every item takes at least its count
                if (items < 0 || items > itemLimit) {
                    DebugTrace("ParsePropertiesFileBinary :Warning: List length %d exceeds the data left in "
                               "\"%s\".",
                               items, narrowPath.c_str());
                    items = items < 0 ? 0 : itemLimit;
                }
                std::vector<std::u16string> list;
                // Reserving is done after the cut, so a damaged length cannot request more memory
                // than the data could justify.
                list.reserve(static_cast<size_t>(items));
                // There is no end test here: once the data runs out the remaining items are empty
                // strings, so the list has exactly the cut-down length.
                for (int k = 0; k < items; ++k)
                    list.push_back(XmlDecodeEntities(buffer.ReadUTF8String()));
                if (target_)
                    target_->SetStringVector(name, list);
                break;
            }
            }
        }
    }
    // Only a bad header makes this method fail; cut-down counts and truncated entries are still
    // reported as success.
    return true;
}

} // namespace Ruba
