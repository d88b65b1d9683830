#include "framework/data/XMLParser.h"

#include "engine/text/ZTextFace.h"
#include "framework/data/Buffer.h"
#include "framework/util/StringUtils.h"
#include "framework/util/XmlEntities.h"

#include <algorithm>
#include <climits>
#include <cwctype>
#include <string_view>

namespace Ruba {

namespace {

bool IsWhitespace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20;
}

// Characters that end a run of plain characters outside double quotes: each of them has a
// meaning of its own (whitespace and controls included).
bool EndsPlainRun(char16_t c) {
    return c <= 0x20 || c == u'"' || c == u'<' || c == u'>';
}

} // namespace

// What a start or end tag has read so far besides the element's name and attributes.
struct XMLParser::TagState {
    bool pendingSpace = false; // whitespace was dropped after the name or an attribute
    bool inQuotes = false;
    bool inAttributes = false; // past the element name
    bool inValue = false;      // past the '=' of the current attribute
    bool valueQuoted = false;  // a quoted stretch closed (an empty "" still makes a value)
    std::u16string attrName, attrValue;
    std::u16string lastAttrName; // the attribute that the '>' itself ended, if any

    // Where a run of ordinary characters goes in the current state.
    std::u16string& Target(XMLElement& element) {
        if (element.type == XMLElement::kStart && inAttributes)
            return inValue ? attrValue : attrName;
        return element.value;
    }
    // An '=' is ordinary everywhere except in an attribute name.
    bool EqualsIsSpecial(const XMLElement& element) const {
        return element.type == XMLElement::kStart && inAttributes && !inValue;
    }
};

void XMLParser::Reset() {
    path_.clear();
    depth_ = 0;
    line_ = 1;
    failed_ = false;
    errorText_.clear();
}

void XMLParser::AddAttribute(XMLElement& element, const std::u16string& name, const std::u16string& value) {
    element.attributes[name] = value;
}

// The same signature detection and character decoding as every other text of the game
// (the text layer's), so a file reads the same characters here as it shows on screen.
void XMLParser::Decode(const uint8_t* bytes, size_t count) {
    input_.clear();
    position_ = 0;
    replay_.clear();
    replayPosition_ = 0;
    lastFromReplay_ = false;
    // The text layer counts in ints; no file the game reads comes near that.
    const int length = static_cast<int>(std::min<size_t>(count, INT_MAX));
    int encoding = ZTextFace::kEncodingAnsi;
    ZTextFace::detectEncoding(bytes, length, encoding);
    const bool wide = encoding == ZTextFace::kEncodingUtf16LE || encoding == ZTextFace::kEncodingUtf16BE;
    const int units = wide ? length / 2 : length;
    input_.reserve(static_cast<size_t>(units));
    for (int position = 0; position < units;) {
        if (!wide) {
            // Bytes 1 to 127 are the same character in both byte forms: widened in bulk.
            const int start = position;
            while (position < units && bytes[position] != 0 && bytes[position] < 0x80)
                ++position;
            const size_t old = input_.size();
            input_.resize(old + static_cast<size_t>(position - start));
            std::copy(bytes + start, bytes + position, input_.begin() + static_cast<std::ptrdiff_t>(old));
            if (position >= units)
                break;
        }
        const int c = ZTextFace::decodeChar(encoding, bytes, units, position, true);
        if (c == 0)
            break;
        if (c == 0xFEFF)
            continue; // the byte-order signature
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
    lastFromReplay_ = replayPosition_ < replay_.size();
    if (lastFromReplay_) {
        c = replay_[replayPosition_++];
        return true; // the generated end tag counts no line
    }
    if (position_ >= input_.size())
        return false;
    c = input_[position_++];
    if (c == u'\n')
        ++line_;
    return true;
}

// Puts the character just taken back; never a line feed.
void XMLParser::Untake() {
    if (lastFromReplay_)
        --replayPosition_;
    else
        --position_;
}

// Hands the characters before the next one that stop() accepts to sink(first, count) in
// stretches, and leaves that character unread. True when such a character follows, false at
// the end of the input.
template <typename Stop, typename Sink> bool XMLParser::Scan(Stop stop, Sink sink) {
    if (replayPosition_ < replay_.size()) {
        const char16_t* begin = replay_.data() + replayPosition_;
        const char16_t* end = replay_.data() + replay_.size();
        const char16_t* at = std::find_if(begin, end, stop);
        sink(begin, static_cast<size_t>(at - begin));
        replayPosition_ += static_cast<size_t>(at - begin);
        if (at != end)
            return true;
    }
    const char16_t* begin = input_.data() + position_;
    const char16_t* end = input_.data() + input_.size();
    const char16_t* at = begin;
    int lines = 0;
    for (; at != end && !stop(*at); ++at)
        lines += *at == u'\n';
    line_ += lines;
    sink(begin, static_cast<size_t>(at - begin));
    position_ += static_cast<size_t>(at - begin);
    return at != end;
}

template <typename Stop> bool XMLParser::TakeRun(std::u16string& out, Stop stop) {
    return Scan(stop, [&out](const char16_t* first, size_t count) { out.append(first, count); });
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

        char16_t c;
        do {
            if (!Take(c))
                return false; // the normal end: nothing begun
        } while (IsWhitespace(c));

        bool read;
        if (c == u'<') {
            element.type = XMLElement::kStart;
            read = ReadTag(element);
        } else if (c == u'>') {
            read = Fail(u"Unexpected '>'");
        } else if (c < 0x21) {
            read = Fail(u"Illegal Character");
        } else {
            read = ReadText(element, c);
        }
        if (!read)
            return false;
        XmlDecodeEntitiesInPlace(element.value);
        if (element.type != XMLElement::kComment)
            return true;
    }
}

// Text up to the next '<' outside double quotes. Runs of whitespace become one space and the
// text's trailing whitespace goes; inside quotes every character stays, quotes included.
bool XMLParser::ReadText(XMLElement& element, char16_t first) {
    element.type = XMLElement::kText;
    std::u16string& text = element.value;
    bool inQuotes = false;
    bool pendingSpace = false;
    if (!lastFromReplay_) {
        // The text is at most as long as the way to the next '<' outside quotes: room for
        // that is made once, so that a long text is not copied again and again as it grows.
        bool quoted = first == u'"';
        size_t end = position_;
        for (; end < input_.size() && (quoted || input_[end] != u'<'); ++end)
            quoted ^= input_[end] == u'"';
        text.reserve(end - position_ + 1);
    }
    char16_t c = first;
    for (;;) {
        if (c == u'<' && !inQuotes) {
            Untake();
            return true;
        }
        if (c == u'"' || inQuotes || !EndsPlainRun(c)) {
            if (c == u'"')
                inQuotes = !inQuotes;
            if (pendingSpace) {
                text.push_back(u' ');
                pendingSpace = false;
            }
            text.push_back(c);
            if (inQuotes)
                TakeRun(text, [](char16_t x) { return x == u'"'; });
            else
                TakeRun(text, EndsPlainRun);
        } else if (c == u'>') {
            return Fail(u"Unexpected '>'");
        } else if (IsWhitespace(c)) {
            pendingSpace = true;
        } else {
            return Fail(u"Illegal Character");
        }
        if (!Take(c))
            return Fail(u"Unexpected End of File");
    }
}

// A start or end tag after its '<'. A start tag whose name is "!--" followed by whitespace
// turns into a comment, and a '?' right after the '<' into an instruction.
bool XMLParser::ReadTag(XMLElement& element) {
    TagState tag;
    for (;;) {
        char16_t c;
        if (!Take(c))
            return Fail(u"Unexpected End of File");
        if (c == u'"') {
            // Quotes group characters inside a tag but are not part of what they group.
            tag.inQuotes = !tag.inQuotes;
            if (!tag.inQuotes)
                tag.valueQuoted = true;
            continue;
        }
        if (!tag.inQuotes) {
            if (c == u'<')
                return Fail(u"Unexpected '<'");
            if (c == u'>')
                return element.type == XMLElement::kStart ? EndStartTag(element, tag) : EndEndTag(element);
            if ((c == u'/' || c == u'?') && element.type == XMLElement::kStart && element.value.empty() &&
                !tag.inAttributes) {
                if (c == u'?') {
                    element.type = XMLElement::kInstruction;
                    return ReadInstruction(element);
                }
                element.type = XMLElement::kEnd;
                continue;
            }
            if (IsWhitespace(c)) {
                if (!element.value.empty())
                    tag.pendingSpace = true;
                if (element.type == XMLElement::kStart && element.value == u"!--") {
                    element.type = XMLElement::kComment;
                    return ReadComment();
                }
                continue;
            }
            if (c < 0x21)
                return Fail(u"Illegal Character");
        }
        ReadTagCharacter(element, tag, c);
        // The ordinary characters that follow all go where this one went.
        const bool equalsIsSpecial = tag.EqualsIsSpecial(element);
        std::u16string& target = tag.Target(element);
        if (tag.inQuotes)
            TakeRun(target,
                    [equalsIsSpecial](char16_t x) { return x == u'"' || (equalsIsSpecial && x == u'='); });
        else
            TakeRun(target, [equalsIsSpecial](char16_t x) {
                return EndsPlainRun(x) || (equalsIsSpecial && x == u'=');
            });
    }
}

// One ordinary character of a tag: part of the name, an attribute name or an attribute value.
void XMLParser::ReadTagCharacter(XMLElement& element, TagState& tag, char16_t c) {
    if (element.type == XMLElement::kEnd) {
        if (tag.pendingSpace) {
            element.value.push_back(u' ');
            tag.pendingSpace = false;
        }
        element.value.push_back(c);
        return;
    }
    if (tag.pendingSpace) {
        if (!tag.inAttributes) {
            tag.inAttributes = true;
            tag.inValue = false;
        } else if ((tag.inValue && (!tag.attrValue.empty() || tag.valueQuoted)) ||
                   (!tag.inValue && c != u'=')) {
            // Whitespace ended the attribute before this character ("a=b c" or "a c").
            XmlDecodeEntitiesInPlace(tag.attrName);
            XmlDecodeEntitiesInPlace(tag.attrValue);
            element.attributes[std::move(tag.attrName)] = std::move(tag.attrValue);
            tag.attrName.clear();
            tag.attrValue.clear();
            tag.lastAttrName.clear();
            tag.inValue = false;
        }
        tag.pendingSpace = false;
    }
    if (!tag.inAttributes) {
        element.value.push_back(c);
    } else if (tag.inValue) {
        tag.attrValue.push_back(c);
    } else if (c == u'=') {
        tag.inValue = true;
        tag.valueQuoted = false;
    } else {
        tag.attrName.push_back(c);
    }
}

// The '>' of a start tag: the last attribute is stored, a final '/' makes the element
// self-closing, and the element joins the path.
bool XMLParser::EndStartTag(XMLElement& element, TagState& tag) {
    bool selfClosing = false;
    if (tag.attrName == u"/") {
        selfClosing = true; // "<a b=c />": the '/' is no attribute
    } else {
        if (!tag.attrName.empty()) {
            XmlDecodeEntitiesInPlace(tag.attrName);
            XmlDecodeEntitiesInPlace(tag.attrValue);
            // Only an attribute that this '>' ends directly can close the tag.
            if (!tag.pendingSpace)
                tag.lastAttrName = tag.attrName;
            element.attributes[std::move(tag.attrName)] = std::move(tag.attrValue);
        }
        if (!tag.lastAttrName.empty()) {
            std::u16string& v = element.attributes[tag.lastAttrName];
            if (!v.empty() && v.back() == u'/') {
                v.pop_back();
                selfClosing = true;
            }
        } else if (!element.value.empty() && element.value.back() == u'/') {
            element.value.pop_back();
            selfClosing = true;
        }
    }

    // The path is copied into every node, so its size stays bounded.
    const size_t slashes = static_cast<size_t>(std::count(element.value.begin(), element.value.end(), u'/'));
    const size_t length = path_.size() + (path_.empty() ? 0 : 1) + element.value.size();
    const size_t depth = length == 0 ? 0 : static_cast<size_t>(path_.empty() ? 0 : depth_) + 1 + slashes;
    if (depth > static_cast<size_t>(kMaxDepth) || length > kMaxPathLength)
        return Fail(u"Nesting Too Deep");

    if (selfClosing) {
        // Read next, before anything still waiting to be read again.
        replay_ = u"</" + element.value + u">" + replay_.substr(replayPosition_);
        replayPosition_ = 0;
    }
    if (!path_.empty())
        path_.push_back(u'/');
    path_ += element.value;
    depth_ = static_cast<int>(depth);
    return true;
}

bool XMLParser::EndEndTag(XMLElement& element) {
    if (path_.empty())
        return Fail(u"Unexpected End");
    const size_t slash = path_.rfind(u'/');
    const size_t start = slash == std::u16string::npos ? 0 : slash + 1;
    if (std::u16string_view(path_).substr(start) != element.value)
        return Fail(u"End '" + element.value + u"' Doesn't Match Start '" + path_.substr(start) + u"'");
    path_.resize(slash == std::u16string::npos ? 0 : slash);
    depth_ = path_.empty() ? 0 : depth_ - 1;
    return true;
}

// A comment after "<!--" and whitespace, up to the first "-->". Its text is never returned,
// so only the last characters before each '>' are kept.
bool XMLParser::ReadComment() {
    char16_t last[2] = {0, 0};
    size_t count = 0;
    for (;;) {
        const bool more = Scan([](char16_t x) { return x == u'>'; },
                               [&](const char16_t* first, size_t n) {
                                   for (size_t i = n > 2 ? n - 2 : 0; i < n; ++i) {
                                       last[0] = last[1];
                                       last[1] = first[i];
                                   }
                                   count += n;
                               });
        char16_t c;
        if (!more || !Take(c))
            return Fail(u"Unexpected End of File");
        if (count >= 2 && last[0] == u'-' && last[1] == u'-')
            return true;
        last[0] = last[1];
        last[1] = c;
        ++count;
    }
}

// An instruction after "<?": its target name up to the first whitespace, then the rest up to
// "?>" (not decoded).
bool XMLParser::ReadInstruction(XMLElement& element) {
    for (;;) {
        char16_t c;
        if (!Take(c))
            return Fail(u"Unexpected End of File");
        const bool toInstruction = !element.instruction.empty() || std::iswspace(static_cast<wint_t>(c));
        std::u16string& s = toInstruction ? element.instruction : element.value;
        s.push_back(c);
        if (c == u'>' && s.size() >= 2 && s[s.size() - 2] == u'?') {
            s.erase(s.size() - 2);
            return true;
        }
        if (toInstruction)
            TakeRun(s, [](char16_t x) { return x == u'>'; });
    }
}

} // namespace Ruba
