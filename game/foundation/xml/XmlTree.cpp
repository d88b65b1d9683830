/*
 * Reads game XML through TinyXML into CXmlNode trees and prints such trees back. On loading, the
 * file is read whole under a size limit, measured by a light scan, parsed, and copied into nodes
 * of its own, after which the TinyXML document is dropped. The scan has to come before the parse,
 * because the depth it bounds also bounds the recursion in the parser and in BuildXmlTree. On
 * saving, the complete text is made in memory before the file is written. A non-null tree and the
 * status kLoaded go together.
 */
#include "game/foundation/xml/XmlTree.h"

#include <tinyxml.h>

#include <cstring>

#include "framework/util/AtomicFileWriter.h"
#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "platform/system/WholeFile.h"

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone='no'?>";

// What the parser would have to build, counted before it runs: an upper bound of the element
// nesting (start tags not closed by "/>" count one level, end tags leave one), the elements,
// and the attributes of the largest start tag and of all tags (an '=' outside quotes within a
// tag). Comments, CDATA, declarations and quoted attribute values are passed over the way the
// parser passes over them. The scan stops as soon as a limit is passed.
struct XmlShape {
    // The deepest level reached, not the current one, which MeasureXml keeps in a local.
    int depth = 0;
    size_t elements = 0;
    size_t tagAttributes = 0; // of the largest tag
    size_t attributes = 0;
    bool WithinLimits() const {
        return depth <= kMaxXmlDepth && elements <= kMaxXmlElements &&
               tagAttributes <= kMaxXmlAttributesPerElement && attributes <= kMaxXmlAttributes;
    }
};

// Walks the bytes once without building anything. An element a with one attribute around an empty
// element b gives depth 1, two elements and one attribute: a opens a level, while b ends in '/'
// and opens none.
XmlShape MeasureXml(const char* p, const char* end) {
    XmlShape shape;
    int depth = 0;
    auto startsWith = [&](const char* at, const char* text) {
        size_t n = std::strlen(text);
        return static_cast<size_t>(end - at) >= n && std::memcmp(at, text, n) == 0;
    };
    // Returns end when the closing text never comes, so an unterminated comment takes up the rest
    // and the main loop stops.
    auto skipPast = [&](const char* at, const char* text) {
        size_t n = std::strlen(text);
        for (; at < end; ++at)
            if (static_cast<size_t>(end - at) >= n && std::memcmp(at, text, n) == 0)
                return at + n;
        return end;
    };
    while (p < end) {
        if (*p != '<') {
            ++p;
            continue;
        }
        // Comments and CDATA are tested before the general "<!" case, which they also match and
        // which would stop at the first '>' inside them.
        if (startsWith(p, "<!--")) {
            p = skipPast(p + 4, "-->");
        } else if (startsWith(p, "<![CDATA[")) {
            p = skipPast(p + 9, "]]>");
        } else if (startsWith(p, "<?") || startsWith(p, "<!")) {
            p = skipPast(p + 2, ">");
        } else if (startsWith(p, "</")) {
            p = skipPast(p + 2, ">");
            // Stray end tags must not take the level below 0, or they would hide nesting that
            // follows.
            if (depth > 0)
                --depth;
        } else {
            // A start tag: up to its '>' outside quotes.
            ++p;
            char quote = 0;
            // The character just before the closing '>'; a '/' there marks an element without
            // content.
            char last = 0;
            size_t tagAttributes = 0;
            while (p < end) {
                char c = *p++;
                // Within quotes only the same quote character matters, so the value "a>b=c"
                // neither ends the tag nor adds an attribute.
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    ++tagAttributes;
                } else if (c == '>') {
                    break;
                } else if (c == '<') {
                    --p; // the parser stops this tag here
                    break;
                }
                last = c;
            }
            ++shape.elements;
            shape.attributes += tagAttributes;
            if (tagAttributes > shape.tagAttributes)
                shape.tagAttributes = tagAttributes;
            if (last != '/') {
                ++depth;
                if (depth > shape.depth)
                    shape.depth = depth;
            }
            // Tested after each start tag, the only place where the figures grow; ParseXmlTree
            // finds the exceeded one in the partial result.
            if (!shape.WithinLimits())
                return shape;
        }
    }
    return shape;
}

// Copies the element and the elements below it, one call per level, so the result no longer needs
// the TinyXML document.
std::unique_ptr<CXmlNode> BuildXmlTree(const TiXmlElement* element) {
    auto node = std::make_unique<CXmlNode>(element->Value() ? element->Value() : "");
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
        node->AddAttribute(a->Name() ? a->Name() : "", a->Value() ? a->Value() : "");
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        node->AdoptChild(BuildXmlTree(child));
    return node;
}

void WriteXmlNode(const CXmlNode* node, TiXmlNode* parent) {
    TiXmlElement element(node->name.c_str());
    // SetAttribute overwrites an earlier attribute of the same name, so of duplicates in the node
    // the last value is written.
    for (const auto& attribute : node->attributes)
        element.SetAttribute(attribute->name.c_str(), attribute->value.c_str());
    // InsertEndChild stores a copy and returns it: the attributes must be set beforehand, and the
    // children must go under the copy, not under the local element.
    TiXmlNode* added = parent->InsertEndChild(element);
    if (!added)
        return;
    for (const auto& child : node->children)
        WriteXmlNode(child.get(), added);
}

void SetStatus(XmlLoadStatus* status, XmlLoadStatus value) {
    if (status)
        *status = value;
}

} // namespace

std::string NarrowFilePath(const std::u16string& path) {
    std::string narrow = ToNarrow(path);
    // An empty result for a non-empty path is taken to mean that it could not be narrowed; the
    // string is then ready to receive the UTF-8 bytes.
    if (!narrow.empty() || path.empty())
        return narrow;
    // A path with characters above U+00FF: the file system takes UTF-8.
    for (size_t i = 0; i < path.size(); ++i) {
        uint32_t cp = path[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < path.size() && path[i + 1] >= 0xDC00 &&
            path[i + 1] <= 0xDFFF) {
            // A surrogate pair is one code point: D83D DE00 gives 10000 + F400 + 200 = 1F600 in
            // hex, written below as F0 9F 98 80. The extra step of i skips the second half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (path[i + 1] - 0xDC00u);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A lone half has no UTF-8 form and becomes the replacement character, so names that
            // differ only in such halves come out equal.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            narrow.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // U+0416 becomes D0 96: the upper bits are 10 hex, the lower six are 16 hex.
            narrow.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            narrow.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            narrow.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            narrow.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            narrow.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            narrow.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            narrow.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            narrow.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            narrow.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return narrow;
}

std::unique_ptr<CXmlNode> ParseXmlTree(const char* bytes, size_t size, XmlLoadStatus* status) {
    SetStatus(status, XmlLoadStatus::kMissing);
    if (!bytes || size == 0)
        return nullptr;
    // Set ahead of the checks, so that each early return below reports a malformed document
    // without setting it again.
    SetStatus(status, XmlLoadStatus::kMalformed);
    // The parser reads up to a terminating zero.
    const std::string text(bytes, size);
    // strlen stops at the first zero byte, as the parser does, so the scan measures just the text
    // that will be parsed even when the input has a zero in the middle.
    const XmlShape shape = MeasureXml(text.data(), text.data() + std::strlen(text.c_str()));
    if (shape.depth > kMaxXmlDepth) {
        DebugTrace("Game: XML nested deeper than %i levels is refused, WARNING", kMaxXmlDepth);
        return nullptr;
    }
    if (shape.elements > kMaxXmlElements) {
        DebugTrace("Game: XML of more than %zu elements is refused, WARNING", kMaxXmlElements);
        return nullptr;
    }
    if (shape.tagAttributes > kMaxXmlAttributesPerElement) {
        DebugTrace("Game: XML with more than %zu attributes on one element is refused, WARNING",
                   kMaxXmlAttributesPerElement);
        return nullptr;
    }
    if (shape.attributes > kMaxXmlAttributes) {
        DebugTrace("Game: XML of more than %zu attributes is refused, WARNING", kMaxXmlAttributes);
        return nullptr;
    }
    TiXmlDocument document;
    // Naming the legacy encoding keeps TinyXML from switching to UTF-8 because of a byte order
    // mark or the declaration.
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (document.Error()) {
        DebugTrace("Game: XML error at line %i: %s, WARNING", document.ErrorRow(),
                   document.ErrorDesc() ? document.ErrorDesc() : "");
        return nullptr;
    }
    // Only the first top-level element becomes the tree; later ones are ignored.
    const TiXmlElement* root = document.FirstChildElement();
    if (!root) {
        DebugTrace("Game: XML document without an element, WARNING");
        return nullptr;
    }
    SetStatus(status, XmlLoadStatus::kLoaded);
    return BuildXmlTree(root);
}

std::string PrintXmlTree(const CXmlNode* root) {
    TiXmlDocument document;
    // Parsing the constant puts the declaration into the document ahead of the root.
    document.Parse(kDeclaration, nullptr, TIXML_ENCODING_LEGACY);
    if (root)
        WriteXmlNode(root, &document);
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\n");
    document.Accept(&printer);
    // Str points into the printer, so the text is copied into the returned string before the
    // printer goes.
    return printer.Str();
}

std::unique_ptr<CXmlNode> LoadXmlTree(const std::string& path, XmlLoadStatus* status, std::string* reason) {
    SetStatus(status, XmlLoadStatus::kMissing);
    std::string content;
    std::string why;
    // Only kRead goes on to the parse. A missing file is not traced, and reason is filled just for
    // the too-large and unreadable cases.
    switch (Platform::readWholeFile(NativePath(path), kMaxXmlFileSize, content, &why)) {
    case Platform::WholeFileRead::kRead:
        break;
    case Platform::WholeFileRead::kMissing:
        return nullptr;
    case Platform::WholeFileRead::kTooLarge:
        DebugTrace("Game: %s is larger than %zu bytes and is not read, WARNING", path.c_str(),
                   kMaxXmlFileSize);
        SetStatus(status, XmlLoadStatus::kTooLarge);
        if (reason)
            *reason = why;
        return nullptr;
    case Platform::WholeFileRead::kNotAFile:
    case Platform::WholeFileRead::kUnreadable:
        DebugTrace("Game: %s cannot be read (%s), WARNING", path.c_str(), why.c_str());
        SetStatus(status, XmlLoadStatus::kUnreadable);
        if (reason)
            *reason = why;
        return nullptr;
    }
    // The status is still kMissing from the top, so an empty file is reported as absent.
    if (content.empty())
        return nullptr;
    XmlLoadStatus parsed = XmlLoadStatus::kMissing;
    std::unique_ptr<CXmlNode> root = ParseXmlTree(content.data(), content.size(), &parsed);
    SetStatus(status, parsed);
    if (!root)
        DebugTrace("Game: %s is not a usable XML file, WARNING", path.c_str());
    return root;
}

std::unique_ptr<CXmlNode> LoadXmlTreeW(const std::u16string& path, XmlLoadStatus* status,
                                       std::string* reason) {
    return LoadXmlTree(NarrowFilePath(path), status, reason);
}

bool SaveXmlTree(const std::string& path, const CXmlNode* root) {
    const std::string text = PrintXmlTree(root);
    if (!AtomicFileWriter::WriteWholeFile(path, text.data(), text.size())) {
        DebugTrace("Game: cannot write %s, WARNING", path.c_str());
        return false;
    }
    return true;
}

bool SaveXmlTreeW(const std::u16string& path, const CXmlNode* root) {
    // Uses the same path conversion as LoadXmlTreeW, so both turn a 16-bit path into the same file
    // name.
    return SaveXmlTree(NarrowFilePath(path), root);
}
