#pragma once
// The framework's small pull reader for XML: it loads a whole file (UTF-8, UTF-16 in either
// byte order, or single-byte text), and hands out one node per call: start tags with their
// attributes, end tags, text and processing instructions. Comments are skipped. Double-quoted
// attribute values, the framework's named entities; no DOCTYPE, CDATA or numeric references.
// It stops at the first error with a short message and the line it reached.
//
// Every game file goes through it, so its cost on a damaged or hostile file is bounded: time
// and memory grow linearly with the input, and elements nested deeper than kMaxDepth (or an
// open-element path longer than kMaxPathLength characters) stop the reader with an error.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace Ruba {

struct XMLElement {
    enum Type { kNone = 0, kStart = 1, kEnd = 2, kText = 3, kInstruction = 4, kComment = 5 };

    bool HasAttribute(const std::u16string& name) const { return attributes.count(name) != 0; }

    int type = kNone;
    // The path of open elements when the node began, joined by '/'.
    std::u16string section;
    // Tag name, text, or instruction target.
    std::u16string value;
    // For an instruction: what follows the target, without the closing "?>".
    std::u16string instruction;
    std::map<std::u16string, std::u16string> attributes;
};

class XMLParser {
public:
    // Far beyond any file of the game; they keep the path copied into every node small.
    static constexpr int kMaxDepth = 1024;
    static constexpr size_t kMaxPathLength = 4096;

    XMLParser() = default;
    virtual ~XMLParser() = default;

    bool OpenFile(const std::u16string& path);
    // Takes the bytes of a file already in memory, as OpenFile does after reading it.
    bool OpenBytes(const uint8_t* bytes, size_t count);

    // The next node; false at the end of the input, or on an error (then HasFailed).
    bool NextElement(XMLElement& element);

    bool HasFailed() const { return failed_; }
    const std::u16string& GetErrorText() const { return errorText_; }
    int GetLine() const { return line_; }
    const std::string& GetFileName() const { return fileName_; }

    void Reset();
    static void AddAttribute(XMLElement& element, const std::u16string& name, const std::u16string& value);

private:
    struct TagState;

    // Reading characters: the put-back end tag of a self-closing element first, then the input.
    bool Take(char16_t& c);
    void Untake();
    template <typename Stop, typename Sink> bool Scan(Stop stop, Sink sink);
    template <typename Stop> bool TakeRun(std::u16string& out, Stop stop);

    // One reader per kind of node; each returns false after Fail.
    bool ReadText(XMLElement& element, char16_t first);
    bool ReadTag(XMLElement& element);
    void ReadTagCharacter(XMLElement& element, TagState& tag, char16_t c);
    bool EndStartTag(XMLElement& element, TagState& tag);
    bool EndEndTag(XMLElement& element);
    bool ReadComment();
    bool ReadInstruction(XMLElement& element);

    bool Fail(const std::u16string& message);
    void Decode(const uint8_t* bytes, size_t count);

    std::string fileName_;
    std::u16string errorText_;
    int line_ = 0;
    bool failed_ = false;
    std::u16string input_;
    size_t position_ = 0;
    // "</name>" of a self-closing element, read before the rest of the input.
    std::u16string replay_;
    size_t replayPosition_ = 0;
    bool lastFromReplay_ = false;
    std::u16string path_;
    int depth_ = 0; // components of path_
};

} // namespace Ruba
