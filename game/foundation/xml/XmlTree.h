#pragma once
// Reading and writing game XML files through CXmlNode trees. Files are read byte for byte
// (the single-byte legacy encoding, whatever the declaration says) and written with the
// declaration <?xml version="1.0" encoding="windows-1251" standalone="no" ?>, four blanks of
// indentation per level and no code-page conversion. Paths are relative to the current
// folder (the program folder) and may use '\' or '/'; letter case is resolved like on the
// desktop. Nothing here goes through the resource archives.
#include <cstddef>
#include <memory>
#include <string>

#include "game/foundation/xml/CXmlNode.h"

enum class XmlLoadStatus {
    kLoaded,     // the tree was returned
    kMissing,    // no such file, or an empty one
    kMalformed,  // the file is there but is not a usable XML document (traced)
    kUnreadable, // something is there but cannot be read: no permission, an input error, a folder
    kTooLarge,   // the file is larger than kMaxXmlFileSize and was not read
};

// The root element of the file, or null when the file is missing, empty, unreadable, too large,
// malformed, past one of the limits below, or holds no element. reason, when given, receives
// the system's words when the file could not be read.
std::unique_ptr<CXmlNode> LoadXmlTree(const std::string& path, XmlLoadStatus* status = nullptr,
                                      std::string* reason = nullptr);
// The same for a 16-bit path (the per-user files).
std::unique_ptr<CXmlNode> LoadXmlTreeW(const std::u16string& path, XmlLoadStatus* status = nullptr,
                                       std::string* reason = nullptr);

// Writes the tree (only the declaration when the root is null). The file is replaced whole
// or not at all: a failed write leaves the earlier file as it was and returns false.
bool SaveXmlTree(const std::string& path, const CXmlNode* root);
bool SaveXmlTreeW(const std::u16string& path, const CXmlNode* root);

// The conversions behind the four calls above, on memory.
std::unique_ptr<CXmlNode> ParseXmlTree(const char* bytes, size_t size, XmlLoadStatus* status = nullptr);
std::string PrintXmlTree(const CXmlNode* root);

// The file name the file system here uses for a 16-bit path: the bytes of a widened 8-bit path
// as they were, any other text as UTF-8.
std::string NarrowFilePath(const std::u16string& path);

// Game files are a few levels deep; anything deeper is refused before it is parsed.
constexpr int kMaxXmlDepth = 256;
// The XML library checks every new attribute against the earlier ones of its element, so an
// element of very many attributes takes quadratic time; the largest catalogue lists run to a
// few thousand. Larger documents are refused before they are parsed.
constexpr size_t kMaxXmlAttributesPerElement = 8192;
// A scene of 100,000 objects of a few attributes each fits; the largest document these
// allow takes about 300 MB while it is parsed.
constexpr size_t kMaxXmlElements = 200000;
constexpr size_t kMaxXmlAttributes = 1000000;
// Larger files are refused before they are read.
constexpr size_t kMaxXmlFileSize = 64u * 1024u * 1024u;
