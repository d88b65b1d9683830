/*
 * Saves a borrowed properties store as either an XML document or a compact binary image, chosen by
 * the path's extension. The XML route streams one element per entry straight into an XMLWriter,
 * while the binary route first builds the whole image in a Buffer and then writes that out. Both
 * walk the store in the same order: integers, booleans, doubles, strings, string arrays. The store
 * is only read, and both routes check it for null before touching a file.
 */
#include "framework/data/RubaPropertiesWriter.h"

#include "framework/data/Buffer.h"
#include "framework/data/RubaProperties.h"
#include "framework/data/XMLWriter.h"
#include "framework/util/Debug.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "framework/util/XmlEntities.h"

#include <cstring>

namespace Ruba {

bool RubaPropertiesWriter::Fail(const std::u16string& message) {
    // Nothing in this class clears failed_, so once it is set, later messages on the same object
    // are neither stored nor traced.
    if (!failed_) {
        failed_ = true;
        errorText_ = message;
        DebugTrace("Error: %s", ToNarrow(message).c_str());
    }
    return false;
}

bool RubaPropertiesWriter::WritePropertiesFile(const std::u16string& path) {
    if (!source_)
        return Fail(u"Error: Cannot write NULL Properties Pointer.");
    // Lower-casing first lets "XML" or "Xml" match too; a path with any other extension goes to
    // the binary writer.
    if (ToLowerWide(GetFileExtension(path)) != u"xml")
        return WritePropertiesFileBinary(path);

    XMLWriter writer;
    writer.OpenFile(path);
    if (writer.HasFailed())
        return false;
    writer.StartElement(u"Properties");
    for (const auto& [name, value] : source_->Integers()) {
        writer.StartElement(u"Integer");
        writer.WriteAttribute(u"id", name);
        writer.StopElementWithText(FormatWideString(u"%d", value));
    }
    for (const auto& [name, value] : source_->Booleans()) {
        writer.StartElement(u"Boolean");
        writer.WriteAttribute(u"id", name);
        writer.StopElementWithText(value ? u"true" : u"false");
    }
    for (const auto& [name, value] : source_->Doubles()) {
        writer.StartElement(u"Double");
        writer.WriteAttribute(u"id", name);
        writer.StopElementWithText(FormatWideString(u"%f", value));
    }
    for (const auto& [name, value] : source_->Strings()) {
        writer.StartElement(u"String");
        writer.WriteAttribute(u"id", name);
        writer.StopElementWithText(XmlEncodeEntities(value));
    }
    for (const auto& [name, items] : source_->StringVectors()) {
        writer.StartElement(u"StringArray");
        writer.WriteAttribute(u"id", name);
        // Items carry no id, so their position is their only identity. An empty array still gets
        // its StringArray element, with no children.
        for (const std::u16string& item : items) {
            writer.StartElement(u"String");
            writer.StopElementWithText(XmlEncodeEntities(item));
        }
        writer.StopElement();
    }
    writer.StopElement();
    return writer.CloseFile();
}

void RubaPropertiesWriter::BuildBinary(const RubaProperties& store, Buffer& out) {
    const uint8_t magic[4] = {'r', 'q', 'b', 'p'};
    out.WriteBytes(magic, 4);

    // Each block is a type number, an entry count, then name and value pairs. A block is written
    // even when its count is 0, so all five are present.
    out.WriteLong(2);
    out.WriteLong(static_cast<int32_t>(store.Integers().size()));
    for (const auto& [name, value] : store.Integers()) {
        out.WriteUTF8String(name);
        out.WriteLong(value);
    }
    out.WriteLong(1);
    out.WriteLong(static_cast<int32_t>(store.Booleans().size()));
    for (const auto& [name, value] : store.Booleans()) {
        out.WriteUTF8String(name);
        out.WriteBoolean(value);
    }
    out.WriteLong(3);
    out.WriteLong(static_cast<int32_t>(store.Doubles().size()));
    for (const auto& [name, value] : store.Doubles()) {
        out.WriteUTF8String(name);
        // The double's raw bits go out lowest byte first whatever the machine's byte order: 1.0 is
        // 0x3FF0000000000000, written as six 00 bytes, then F0, then 3F.
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        for (int b = 0; b < 8; ++b)
            out.WriteByte(static_cast<int>((bits >> (8 * b)) & 0xFF));
    }
    out.WriteLong(0);
    out.WriteLong(static_cast<int32_t>(store.Strings().size()));
    for (const auto& [name, value] : store.Strings()) {
        out.WriteUTF8String(name);
        // Values are entity-encoded here as in the XML form, so whoever reads the block has to
        // decode them; names are written as they are.
        out.WriteUTF8String(XmlEncodeEntities(value));
    }
    out.WriteLong(4);
    out.WriteLong(static_cast<int32_t>(store.StringVectors().size()));
    for (const auto& [name, items] : store.StringVectors()) {
        out.WriteUTF8String(name);
        // This inner count is what marks where one array's items end and the next name begins.
        out.WriteLong(static_cast<int32_t>(items.size()));
        for (const std::u16string& item : items)
            out.WriteUTF8String(XmlEncodeEntities(item));
    }
}

bool RubaPropertiesWriter::WritePropertiesFileBinary(const std::u16string& path) {
    // Checked again because this method is public and can be called without WritePropertiesFile;
    // BuildBinary takes a reference and cannot check.
    if (!source_)
        return Fail(u"Error: Cannot write NULL Properties Pointer.");
    Buffer buffer;
    BuildBinary(*source_, buffer);
    return buffer.WriteToFile(path);
}

} // namespace Ruba
