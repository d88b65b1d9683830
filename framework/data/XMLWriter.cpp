/*
 * Builds the document in a memory buffer and keeps a stack of the names of open elements, which
 * supplies both the indentation and the closing tags. A start tag is left without its '>' so that
 * attributes can follow, and the next start or stop call finishes it. Warnings cannot stand inside
 * a tag, so they wait in a queue until the writer is between tags. A call out of order sets a flag
 * that the element calls test before they write.
 */
#include "framework/data/XMLWriter.h"

#include "platform/system/Utf.h"

#include "framework/util/XmlEntities.h"

namespace Ruba {

XMLWriter::XMLWriter() {
    // The byte-order signature U+FEFF in UTF-8.
    output_.WriteByte(0xEF);
    output_.WriteByte(0xBB);
    output_.WriteByte(0xBF);
}

XMLWriter::~XMLWriter() {
    CloseFile();
}

bool XMLWriter::OpenFile(const std::u16string& path) {
    fileName_ = path;
    failed_ = false;
    return true;
}

bool XMLWriter::IsValidName(const std::u16string& name) {
    for (char16_t c : name) {
        bool ok =
            (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        if (!ok)
            return false;
    }
    return true;
}

void XMLWriter::WriteText(const std::u16string& text) {
    // One 16-bit character at a time: each half of a surrogate pair is a three-byte sequence
    // of its own. The reader keeps 16 bits of every value it decodes, so it reads the two
    // halves back; one four-byte sequence would come back as a different character.
    std::string bytes;
    for (char16_t c : text)
        Platform::appendUtf8(bytes, c);
    for (char byte : bytes)
        output_.WriteByte(static_cast<unsigned char>(byte));
}

void XMLWriter::QueueWarning(const std::u16string& text) {
    pendingComments_.push_back(u"WARNING: " + text);
}

void XMLWriter::WritePendingComments() {
    // Takes the newest warning first, so several come out in reverse order. The callers finish any
    // unfinished tag beforehand, because a comment is not allowed inside one.
    while (!pendingComments_.empty()) {
        WriteText(u"<!--  " + pendingComments_.back() + u" -->\n");
        pendingComments_.pop_back();
    }
}

bool XMLWriter::Fail(const std::u16string& message) {
    failed_ = true;
    errorText_ = message;
    return false;
}

bool XMLWriter::StartElement(const std::u16string& name) {
    if (failed_)
        return false;
    if (startTagOpen_)
        WriteText(u">\n");
    if (!IsValidName(name))
        QueueWarning(name + u" is an Invalid Node Name.");
    WritePendingComments();
    open_.push_back(name);
    // The new name is already on the stack, so the indent is one less than its size: the root gets
    // no tab, its child one.
    WriteText(std::u16string(open_.size() - 1, u'\t') + u"<" + name);
    startTagOpen_ = true;
    return true;
}

bool XMLWriter::WriteAttribute(const std::u16string& name, const std::u16string& value) {
    if (failed_)
        return false;
    if (!startTagOpen_) {
        if (!open_.empty())
            return Fail(u"Attributes Section already closed for " + open_.back());
        return Fail(u"No Element Nodes Open for Writing Attributes.");
    }
    if (!IsValidName(name))
        QueueWarning(name + u" is an invalid Attribute Name.");
    WriteText(u" " + name + u"=\"" + XmlEncodeEntities(value) + u"\"");
    return true;
}

bool XMLWriter::StopElementWithText(const std::u16string& text) {
    if (failed_)
        return false;
    if (open_.empty())
        return Fail(u"Stop Element Calls do not match StartElement Calls.");
    if (startTagOpen_) {
        WriteText(u">");
        startTagOpen_ = false;
    }
    std::u16string name = open_.back();
    open_.pop_back();
    WriteText(text);
    WriteText(u"</" + name + u">\n");
    return true;
}

bool XMLWriter::StopOne() {
    // Callers must make sure that an element is open, since back() on an empty vector is
    // undefined.
    std::u16string name = open_.back();
    open_.pop_back();
    // A start tag that is still unfinished means the element has no content, so the short form
    // closes it. Otherwise the name is already popped and the stack size equals the element's own
    // depth.
    if (startTagOpen_)
        WriteText(u"/>\n");
    else
        WriteText(std::u16string(open_.size(), u'\t') + u"</" + name + u">\n");
    startTagOpen_ = false;
    WritePendingComments();
    return true;
}

bool XMLWriter::StopElement() {
    if (failed_)
        return false;
    if (open_.empty())
        return Fail(u"Stop Element Calls do not match StartElement Calls.");
    return StopOne();
}

bool XMLWriter::CloseFile() {
    if (closed_)
        return true;
    // Set before any work, so that the destructor's call after an explicit close does not save
    // again.
    closed_ = true;
    if (failed_)
        return false;
    while (!open_.empty())
        StopOne();
    // Checked only after the elements are stopped, so GetOutput holds their closing tags even when
    // no name was given.
    if (fileName_.empty())
        return Fail(u"File not Open");
    return output_.WriteToFile(fileName_);
}

} // namespace Ruba
