#include "framework/data/XMLParser.h"

#include "framework/data/Buffer.h"
#include "framework/util/StringUtils.h"
#include "framework/util/XmlEntities.h"

#include <cwctype>

namespace Ruba {

namespace {

enum Encoding { kSingleByte = 0, kUtf8 = 1, kUtf16LE = 3, kUtf16BE = 4 };

Encoding DetectEncoding(const uint8_t* bytes, size_t count) {
    if (count > 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return kUtf16LE;
    if (count > 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return kUtf16BE;
    if (count > 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return kUtf8;
    return kSingleByte;
}

// One character at the position; false at the end of the data.
bool DecodeChar(Encoding encoding, const uint8_t* bytes, size_t count, size_t& pos, uint32_t& out) {
    switch (encoding) {
    case kUtf16LE:
    case kUtf16BE: {
        if (pos + 1 >= count)
            return false;
        auto unitAt = [&](size_t at) -> uint32_t {
            return encoding == kUtf16LE ? static_cast<uint32_t>(bytes[at] | (bytes[at + 1] << 8))
                                        : static_cast<uint32_t>((bytes[at] << 8) | bytes[at + 1]);
        };
        uint32_t unit = unitAt(pos);
        pos += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < count) {
            uint32_t low = unitAt(pos);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                pos += 2;
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
        }
        out = unit;
        return true;
    }
    case kUtf8: {
        if (pos >= count)
            return false;
        uint8_t first = bytes[pos++];
        int extra = 0;
        uint32_t value = first;
        if (first >= 0xF0 && first < 0xF8) {
            extra = 3;
            value = first & 0x07;
        } else if (first >= 0xE0 && first < 0xF0) {
            extra = 2;
            value = first & 0x0F;
        } else if (first >= 0xC0 && first < 0xE0) {
            extra = 1;
            value = first & 0x1F;
        }
        for (int i = 0; i < extra; ++i) {
            if (pos >= count)
                return false;
            uint8_t next = bytes[pos++];
            if (next == 0) {
                value = 0; // a zero continuation byte ends the text
                break;
            }
            value = (value << 6) | (next & 0x3Fu);
        }
        out = value;
        return true;
    }
    default:
        if (pos >= count)
            return false;
        out = bytes[pos++];
        return true;
    }
}

bool IsWhitespace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20;
}

} // namespace

void XMLParser::Reset() {
    path_.clear();
    line_ = 1;
    failed_ = false;
    errorText_.clear();
}

void XMLParser::AddAttribute(XMLElement& element, const std::u16string& name, const std::u16string& value) {
    element.attributes[name] = value;
}

void XMLParser::Decode(const uint8_t* bytes, size_t count) {
    Encoding encoding = DetectEncoding(bytes, count);
    input_.clear();
    position_ = 0;
    pushed_.clear();
    size_t pos = 0;
    uint32_t c = 0;
    while (DecodeChar(encoding, bytes, count, pos, c)) {
        if (c == 0)
            break;
        if (c == 0xFEFF)
            continue;
        input_.push_back(static_cast<char16_t>(c & 0xFFFF));
    }
}

bool XMLParser::OpenBytes(const uint8_t* bytes, size_t count) {
    Reset();
    Decode(bytes, count);
    return !input_.empty();
}

bool XMLParser::OpenFile(const std::u16string& path) {
    Buffer buffer;
    if (!buffer.ReadFromFile(path) || buffer.GetDataLen() == 0) {
        failed_ = true;
        line_ = 0;
        errorText_ = u"Unable to open file " + path;
        return false;
    }
    fileName_ = ToNarrow(path);
    return OpenBytes(buffer.GetDataPtr(), static_cast<size_t>(buffer.GetDataLen()));
}

bool XMLParser::Take(char16_t& c) {
    if (!pushed_.empty()) {
        c = pushed_.back();
        pushed_.pop_back();
    } else if (position_ < input_.size()) {
        c = input_[position_++];
    } else {
        return false;
    }
    if (c == u'\n')
        ++line_;
    return true;
}

void XMLParser::PutBackText(const std::u16string& text) {
    for (auto it = text.rbegin(); it != text.rend(); ++it)
        pushed_.push_back(*it);
}

bool XMLParser::Fail(const std::u16string& message) {
    failed_ = true;
    errorText_ = message;
    return false;
}

bool XMLParser::NextElement(XMLElement& element) {
    for (;;) {
        element.type = XMLElement::kNone;
        element.section = path_;
        element.value.clear();
        element.instruction.clear();
        element.attributes.clear();
        bool pendingSpace = false;
        bool inQuotes = false;
        bool inAttributes = false;
        bool inValue = false;
        bool valueQuoted = false;
        std::u16string attrName, attrValue, lastAttrName;
        bool complete = false;

        while (!complete) {
            char16_t c;
            if (!Take(c)) {
                if (element.type == XMLElement::kNone)
                    return false;
                return Fail(u"Unexpected End of File");
            }
            int& type = element.type;
            if (type == XMLElement::kComment) {
                element.instruction.push_back(c);
                std::u16string& s = element.instruction;
                if (c == u'>' && s.size() >= 3 && s.compare(s.size() - 3, 3, u"-->") == 0) {
                    s.resize(s.size() - 3);
                    complete = true;
                }
                continue;
            }
            if (type == XMLElement::kInstruction) {
                bool toInstruction = !element.instruction.empty() || std::iswspace(static_cast<wint_t>(c));
                std::u16string& s = toInstruction ? element.instruction : element.value;
                s.push_back(c);
                if (c == u'>' && s.size() >= 2 && s.compare(s.size() - 2, 2, u"?>") == 0) {
                    s.resize(s.size() - 2);
                    complete = true;
                }
                continue;
            }

            bool textChar = false;
            bool inTag = type == XMLElement::kStart || type == XMLElement::kEnd;
            if (c == u'"') {
                inQuotes = !inQuotes;
                if (!inQuotes)
                    valueQuoted = true;
                if (inTag)
                    continue;
                textChar = true;
            } else if (inQuotes) {
                textChar = true;
            } else if (c == u'<') {
                if (type == XMLElement::kText) {
                    PutBack(c);
                    complete = true;
                    continue;
                }
                if (type == XMLElement::kNone) {
                    type = XMLElement::kStart;
                    continue;
                }
                return Fail(u"Unexpected '<'");
            } else if (c == u'>') {
                if (!inTag)
                    return Fail(u"Unexpected '>'");
                if (type == XMLElement::kStart) {
                    bool selfClosing = false;
                    if (attrName == u"/") {
                        selfClosing = true;
                    } else {
                        if (!attrName.empty()) {
                            std::u16string name = XmlDecodeEntities(attrName);
                            AddAttribute(element, name, XmlDecodeEntities(attrValue));
                            // Only an attribute that this '>' ends directly can close the tag.
                            if (!pendingSpace)
                                lastAttrName = name;
                        }
                        if (!lastAttrName.empty()) {
                            std::u16string& v = element.attributes[lastAttrName];
                            if (!v.empty() && v.back() == u'/') {
                                v.pop_back();
                                selfClosing = true;
                            }
                        } else if (!element.value.empty() && element.value.back() == u'/') {
                            element.value.pop_back();
                            selfClosing = true;
                        }
                    }
                    if (selfClosing)
                        PutBackText(u"</" + element.value + u">");
                    if (!path_.empty())
                        path_.push_back(u'/');
                    path_ += element.value;
                } else {
                    if (path_.empty())
                        return Fail(u"Unexpected End");
                    size_t slash = path_.rfind(u'/');
                    std::u16string open = slash == std::u16string::npos ? path_ : path_.substr(slash + 1);
                    if (open != element.value)
                        return Fail(u"End '" + element.value + u"' Doesn't Match Start '" + open + u"'");
                    path_.resize(slash == std::u16string::npos ? 0 : slash);
                }
                complete = true;
                continue;
            } else if ((c == u'/' || c == u'?') && type == XMLElement::kStart && element.value.empty() &&
                       !inAttributes) {
                type = c == u'/' ? XMLElement::kEnd : XMLElement::kInstruction;
                continue;
            } else if (IsWhitespace(c)) {
                if (!element.value.empty())
                    pendingSpace = true;
                if (type == XMLElement::kStart && element.value == u"!--")
                    type = XMLElement::kComment;
                continue;
            } else if (c < 0x21) {
                return Fail(u"Illegal Character");
            } else {
                textChar = true;
            }

            if (!textChar)
                continue;
            switch (type) {
            case XMLElement::kNone:
                type = XMLElement::kText;
                element.value.push_back(c);
                break;
            case XMLElement::kStart:
                if (pendingSpace) {
                    if (!inAttributes) {
                        inAttributes = true;
                        inValue = false;
                    } else if ((inValue && (!attrValue.empty() || valueQuoted)) || (!inValue && c != u'=')) {
                        AddAttribute(element, XmlDecodeEntities(attrName), XmlDecodeEntities(attrValue));
                        attrName.clear();
                        attrValue.clear();
                        lastAttrName.clear();
                        inValue = false;
                    }
                    pendingSpace = false;
                }
                if (inAttributes && inValue) {
                    attrValue.push_back(c);
                } else if (inAttributes) {
                    if (c == u'=') {
                        inValue = true;
                        valueQuoted = false;
                    } else {
                        attrName.push_back(c);
                    }
                } else {
                    element.value.push_back(c);
                }
                break;
            default: // end tag and text
                if (pendingSpace) {
                    element.value.push_back(u' ');
                    pendingSpace = false;
                }
                element.value.push_back(c);
                break;
            }
        }
        element.value = XmlDecodeEntities(element.value);
        if (element.type != XMLElement::kComment)
            return true;
    }
}

} // namespace Ruba
