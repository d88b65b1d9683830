/*
 * Converts a recording between memory and its files. Events go out as an XML tree but come back
 * through a scanner that walks the raw text, while one table of element names serves both
 * directions. Random values travel as a count followed by their raw bits. The screen size is found
 * by a separate small search in the first bytes of the events file, so it can be known without
 * reading any event. The text and number decoders work on bytes already in memory; the whole-file
 * helpers at the end move such bytes to and from disk.
 */
#include "game/foundation/recording/RecordingFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <utility>

#include "framework/app/CMouseDownRecorEvent.h"
#include "framework/app/CMouseMoveRecorEvent.h"
#include "framework/app/CMouseUpRecorEvent.h"
#include "framework/util/AtomicFileWriter.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/recording/CInputRecordEvent.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlAttributes.h"

namespace {

// Ties an event kind to its element and to the one attribute that holds its value. Writer and
// reader both go through these rows, so a new kind needs a row here to be saved and loaded.
struct ValueElement {
    int kind;
    const char* element;
    const char* attribute;
};

constexpr ValueElement kValueElements[] = {
    {CInputRecordEvent::kKeyDown, "key_down", "key"},
    {CInputRecordEvent::kKeyUp, "key_up", "key"},
    {CInputRecordEvent::kCharacter, "key_char", "char"},
    {CInputRecordEvent::kWheel, "mouse_wheel", "steps"},
    {CInputRecordEvent::kActivity, "active", "value"},
    {CInputRecordEvent::kGameSpeed, "game_speed", "value"},
};

void AddInt(CXmlNode* node, const char* name, int value) {
    node->AddAttribute(name, FormatString("%i", value));
}

// A null button leaves out the click attribute, as for moves.
void AddPointer(CXmlNode* root, const char* element, const CRecordEvent& event, const int* button) {
    CXmlNode* node = root->AddChild(element);
    AddInt(node, "cnt", event.GetUpdateCount());
    AddInt(node, "x", event.GetX());
    AddInt(node, "y", event.GetY());
    if (button != nullptr)
        AddInt(node, "click", *button);
}

uint32_t ReadU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// Lowest byte first whatever the machine's own order: 0x01020304 is appended as 04 03 02 01, which
// ReadU32 puts together again.
void AppendU32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

} // namespace

std::string RecordingName(int number) {
    return FormatString("record_%.2i", number);
}

// Takes the lowest free number, so a gap is filled first: with 00, 01 and 03 present the result is
// 2. The last number is tested apart from the loop because its being taken means there is no
// number left.
int ChooseRecordingNumber(const std::function<bool(const std::string& fileName)>& exists) {
    for (int number = 0; number < 99; ++number)
        if (!exists(RecordingName(number) + ".xml"))
            return number;
    return exists(RecordingName(99) + ".xml") ? -1 : 99;
}

void AddRecordedScreen(CXmlNode& root, const CLogicalScreen& screen) {
    root.AddAttribute("width", FormatString("%i", screen.width));
    root.AddAttribute("height", FormatString("%i", screen.height));
}

std::optional<CLogicalScreen> ReadRecordedScreen(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    char buffer[4096];
    in.read(buffer, sizeof buffer);
    // A file shorter than the buffer makes the read end in a failed state, yet its bytes are
    // there; gcount tells how many, so only those are parsed.
    return ParseRecordedScreen(std::string(buffer, static_cast<size_t>(in.gcount())));
}

std::optional<CLogicalScreen> ParseRecordedScreen(const std::string& head) {
    // The root's start tag: the first tag that is not a declaration or a comment.
    size_t at = 0;
    // Stepping one past the '<' just rejected makes the next search find a later one; without it
    // the loop would stay on the same declaration.
    while ((at = head.find('<', at)) != std::string::npos &&
           (head.compare(at, 2, "<?") == 0 || head.compare(at, 2, "<!") == 0))
        ++at;
    if (at == std::string::npos)
        return std::nullopt;
    // A start tag cut off by the end of the bytes has no '>' and counts as no screen, so a
    // half-read size is not used.
    const size_t end = head.find('>', at);
    if (end == std::string::npos)
        return std::nullopt;
    const std::string tag = head.substr(at, end - at);
    auto value = [&tag](const char* name) {
        // The leading blank keeps a longer name that merely ends the same way, such as "maxwidth",
        // from matching "width". Only double quotes right after the equals sign are accepted.
        const std::string key = std::string(" ") + name + "=\"";
        const size_t found = tag.find(key);
        if (found == std::string::npos)
            return 0;
        const size_t start = found + key.size();
        const size_t stop = tag.find('"', start);
        // At most five digits, so the largest number atoi can meet is 99999 and it cannot
        // overflow. Each failure here gives 0, which the size test below refuses.
        if (stop == std::string::npos || stop - start > 5)
            return 0;
        const std::string digits = tag.substr(start, stop - start);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
            return 0;
        return std::atoi(digits.c_str());
    };
    const int width = value("width");
    const int height = value("height");
    // Only 1024x768 and 1280x768 pass, and the wide flag follows from the width alone.
    if (height != 768 || (width != 1024 && width != 1280))
        return std::nullopt;
    CLogicalScreen screen;
    screen.width = width;
    screen.height = height;
    screen.wide = width == 1280;
    return screen;
}

std::unique_ptr<CXmlNode> BuildEventsXml(const RecordedEvents& events) {
    auto root = std::make_unique<CXmlNode>("root");
    for (const auto& event : events) {
        if (!event)
            continue;
        // The kind decides the cast, and the cast is not checked at run time: an event must report
        // a kind that belongs to its own class.
        switch (event->GetKind()) {
        case CRecordEvent::kMouseMove:
            AddPointer(root.get(), "mouse_move", *event, nullptr);
            break;
        case CRecordEvent::kMouseDown: {
            const int button = static_cast<const CMouseDownRecorEvent&>(*event).GetButton();
            AddPointer(root.get(), "mouse_down", *event, &button);
            break;
        }
        case CRecordEvent::kMouseUp: {
            const int button = static_cast<const CMouseUpRecorEvent&>(*event).GetButton();
            AddPointer(root.get(), "mouse_up", *event, &button);
            break;
        }
        default:
            // The table is searched by kind, and a kind without a row adds no element. The cast is
            // reached only after a row has matched, that is for the kinds CInputRecordEvent
            // defines.
            for (const ValueElement& entry : kValueElements) {
                if (entry.kind != event->GetKind())
                    continue;
                CXmlNode* node = root->AddChild(entry.element);
                AddInt(node, "cnt", event->GetUpdateCount());
                AddInt(node, entry.attribute, static_cast<const CInputRecordEvent&>(*event).GetValue());
            }
            break;
        }
    }
    return root;
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
}

// One tag of the events file, its text viewed in place.
struct EventsTag {
    // The views point into the scanned text and are valid only as long as that buffer is.
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    bool closing = false;     // </name>
    bool selfClosing = false; // <name ... />
    std::string_view Value(std::string_view key) const {
        for (const auto& [attributeName, value] : attributes)
            if (attributeName == key)
                return value;
        // An absent attribute looks the same as an empty one.
        return {};
    }
};

// The events file read tag by tag, without a tree: what it holds is only the events, and a tree
// of a long recording took many times the file's size.
class EventsScanner {
public:
    // A UTF-8 byte order mark at the start is stepped over. The text need not end in a zero, since
    // reading is bounded by mEnd.
    EventsScanner(const char* text, size_t size) : mAt(text), mEnd(text + size) {
        if (size >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0)
            mAt += 3;
    }

    // Skips blanks, text, declarations and comments up to the next element tag; false at the end
    // or at a construct that does not close.
    bool NextTag(EventsTag& tag) {
        for (;;) {
            while (mAt < mEnd && *mAt != '<')
                ++mAt;
            if (mAt >= mEnd)
                return false;
            // Tested before the general "<!" case below, which stops at the first '>'; a comment
            // may contain that character and ends only at "-->".
            if (StartsWith("<!--")) {
                const std::string_view rest(mAt + 4, static_cast<size_t>(mEnd - mAt - 4));
                const size_t close = rest.find("-->");
                if (close == std::string_view::npos)
                    return Broken();
                // Past the four opening characters, the comment's text and the three closing ones.
                mAt += 4 + close + 3;
                continue;
            }
            if (StartsWith("<?") || StartsWith("<!")) {
                const char* close =
                    static_cast<const char*>(std::memchr(mAt, '>', static_cast<size_t>(mEnd - mAt)));
                if (close == nullptr)
                    return Broken();
                mAt = close + 1;
                continue;
            }
            return ReadTag(tag);
        }
    }

    bool IsBroken() const { return mBroken; }

private:
    bool StartsWith(const char* text) const {
        const size_t length = std::strlen(text);
        return static_cast<size_t>(mEnd - mAt) >= length && std::memcmp(mAt, text, length) == 0;
    }

    // NextTag returns false both at a plain end and at damage; this flag lets the caller tell them
    // apart afterwards.
    bool Broken() {
        mBroken = true;
        return false;
    }

    void SkipBlanks() {
        while (mAt < mEnd && IsBlank(*mAt))
            ++mAt;
    }

    std::string_view ReadName() {
        const char* start = mAt;
        while (mAt < mEnd && IsNameCharacter(*mAt))
            ++mAt;
        return std::string_view(start, static_cast<size_t>(mAt - start));
    }

    // Entered with mAt on the '<'. On success mAt stands just after the '>', where NextTag
    // resumes; on failure the tag may be partly filled.
    bool ReadTag(EventsTag& tag) {
        // Drops the attributes of the previous tag, since callers pass the same object again and
        // again.
        tag = EventsTag();
        ++mAt; // '<'
        if (mAt < mEnd && *mAt == '/') {
            tag.closing = true;
            ++mAt;
        }
        tag.name = ReadName();
        if (tag.name.empty())
            return Broken();
        // Each turn either ends the tag or takes one attribute. For <key_up cnt="5" key="3"/> two
        // turns add attributes and the third meets the slash and marks the tag as self-closing.
        for (;;) {
            SkipBlanks();
            if (mAt >= mEnd)
                return Broken();
            if (*mAt == '>') {
                ++mAt;
                return true;
            }
            if (*mAt == '/' && !tag.closing) {
                ++mAt;
                if (mAt >= mEnd || *mAt != '>')
                    return Broken();
                ++mAt;
                tag.selfClosing = true;
                return true;
            }
            // A closing tag may hold blanks after its name but no attributes and no slash.
            if (tag.closing)
                return Broken();
            const std::string_view name = ReadName();
            SkipBlanks();
            if (name.empty() || mAt >= mEnd || *mAt != '=')
                return Broken();
            ++mAt;
            SkipBlanks();
            if (mAt >= mEnd || (*mAt != '"' && *mAt != '\''))
                return Broken();
            // The value ends at the same kind of quote that opened it, so the other kind, or a
            // '>', can stand inside.
            const char quote = *mAt++;
            const char* close =
                static_cast<const char*>(std::memchr(mAt, quote, static_cast<size_t>(mEnd - mAt)));
            if (close == nullptr)
                return Broken();
            tag.attributes.emplace_back(name, std::string_view(mAt, static_cast<size_t>(close - mAt)));
            mAt = close + 1;
        }
    }

    const char* mAt;
    const char* mEnd;
    bool mBroken = false;
};

// At most 64 characters are copied, so an overlong value costs no large allocation.
int IntValue(std::string_view text) {
    // As the tree's attributes read: leading blanks, a sign, the digits; 0 when there are none.
    return AtoI(std::string(text.substr(0, std::min<size_t>(text.size(), 64))));
}

} // namespace

// Walks the tags with a depth counter instead of a tree. Events are appended to whatever the list
// already holds, and on success error is left untouched.
bool ReadEventsText(const char* text, size_t size, RecordedEvents& events, std::string* error) {
    auto fail = [error](const std::string& reason) {
        if (error)
            *error = reason;
        return false;
    };
    EventsScanner scanner(text, size);
    EventsTag tag;
    if (!scanner.NextTag(tag) || tag.closing)
        return fail("the events file has no root element");
    // An empty root written as a single tag is a valid recording without events.
    if (tag.selfClosing)
        return true;
    // Kept apart because the loop reads each following tag into the same object.
    const std::string root(tag.name);
    // 1 means directly inside the root, where events stand. In <root><a><b/></a></root>, a raises
    // the depth to 2, b is passed over there, </a> brings it back to 1 and </root> to 0, which
    // ends the reading.
    int depth = 1;
    while (scanner.NextTag(tag)) {
        if (tag.closing) {
            if (--depth == 0) {
                if (tag.name != root)
                    return fail("the events file's root element is not closed");
                return true;
            }
            continue;
        }
        if (depth == 1) {
            // Counts events already in the list before the call too, and is tested before adding,
            // so the list does not grow past the limit here.
            if (events.size() >= kMaxRecordedEvents)
                return fail(FormatString("the events file holds more than %zu events", kMaxRecordedEvents));
            const int frame = IntValue(tag.Value("cnt"));
            const int x = IntValue(tag.Value("x"));
            const int y = IntValue(tag.Value("y"));
            if (tag.name == "mouse_move") {
                events.push_back(std::make_unique<CMouseMoveRecorEvent>(frame, x, y));
            } else if (tag.name == "mouse_down") {
                events.push_back(
                    std::make_unique<CMouseDownRecorEvent>(frame, x, y, IntValue(tag.Value("click"))));
            } else if (tag.name == "mouse_up") {
                events.push_back(
                    std::make_unique<CMouseUpRecorEvent>(frame, x, y, IntValue(tag.Value("click"))));
            } else {
                // An element that matches no row adds nothing, but its depth is still counted
                // below so that its children are passed over with it.
                for (const ValueElement& entry : kValueElements)
                    if (tag.name == entry.element)
                        events.push_back(std::make_unique<CInputRecordEvent>(
                            entry.kind, frame, IntValue(tag.Value(entry.attribute))));
            }
        }
        if (!tag.selfClosing)
            ++depth;
    }
    // Reached only when the tags ran out before the root closed.
    return fail(scanner.IsBroken() ? "the events file is damaged"
                                   : "the events file ends inside its root element");
}

std::string EncodeRandoms(const std::vector<float>& values) {
    std::string out;
    out.reserve(4 + values.size() * 4);
    AppendU32(out, static_cast<uint32_t>(values.size()));
    for (float value : values) {
        uint32_t bits = 0;
        // Copies the bits, not the number, so a value comes back exactly as it was drawn and a
        // replay does not drift through rounding.
        std::memcpy(&bits, &value, sizeof bits);
        AppendU32(out, bits);
    }
    return out;
}

bool DecodeRandoms(const uint8_t* data, size_t size, std::vector<float>& values, std::string* error) {
    values.clear();
    // Fewer than four bytes must be refused first, or size - 4 below would wrap round to a huge
    // number.
    if (data == nullptr || size < 4) {
        if (error)
            *error = "the random numbers file has no count";
        return false;
    }
    const uint32_t count = ReadU32(data);
    // Whole values only: 13 bytes leave 9 after the count, room for 2 values, so a count of 3
    // fails and a count of 2 ignores the odd byte. The test comes before reserve, which keeps a
    // damaged count from asking for gigabytes.
    const size_t available = (size - 4) / 4;
    if (count > available) {
        if (error)
            *error =
                FormatString("the random numbers file announces %u values but holds %zu", count, available);
        return false;
    }
    values.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t bits = ReadU32(data + 4 + 4 * static_cast<size_t>(i));
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    return true;
}

bool WriteBinaryFile(const std::string& path, const std::string& bytes) {
    return AtomicFileWriter::WriteWholeFile(path, bytes.data(), bytes.size());
}

RecordingFileStatus ReadBinaryFile(const std::string& path, std::string& bytes, size_t limit) {
    bytes.clear();
    if (!FileExists(path))
        return RecordingFileStatus::kMissing;
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in)
        return RecordingFileStatus::kMissing;
    char buffer[65536];
    // The last block is usually shorter than the buffer and leaves the stream failed, so its bytes
    // are taken by gcount before the loop tests the stream again.
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize got = in.gcount();
        if (got <= 0)
            break;
        // Checked before appending, so bytes never exceeds the limit; a file of exactly that size
        // is still read. With a limit of 100000, a 110000-byte file keeps its first 65536 bytes
        // and is refused at the second block.
        if (bytes.size() + static_cast<size_t>(got) > limit)
            return RecordingFileStatus::kDamaged;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return RecordingFileStatus::kRead;
}
