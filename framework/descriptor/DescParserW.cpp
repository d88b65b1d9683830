/*
 * Turns descriptor bytes into commands and keeps the named values that those commands share.
 * ReadCommands decodes characters, drops comments and cuts the stream at each ';' outside quotes.
 * ParseLine splits a piece into a tree of values with SplitAt and passes it to HandleCommand,
 * whose implementation can call the argument readers and DefineValue. The readers replace names
 * through LookupDefine, so a command sees the values that earlier commands defined. While a value
 * is split or resolved, one running element count covers all levels of the recursion.
 */
#include "framework/descriptor/DescParserW.h"

#include "framework/util/StringUtils.h"
#include "platform/system/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace Ruba {

namespace {

const char16_t kUnexpectedListStart[] = u"Unexpected List Start";
const char16_t kUnexpectedListEnd[] = u"Unexpected List End";
const char16_t kUnterminatedSingle[] = u"Unterminated Single Quotes";
const char16_t kUnterminatedDouble[] = u"Unterminated Double Quotes";
const char16_t kUnterminatedList[] = u"Unterminated List";
const char16_t kMissingCommand[] = u"Missing Command";
const char16_t kInvalidParameterType[] = u"Invalid Paramater Type";
// Messages of the bounds this parser adds for untrusted files.
const char16_t kNestingTooDeep[] = u"List Nesting Too Deep";
const char16_t kListTooLarge[] = u"List Too Large";
const char16_t kCommandTooLong[] = u"Command Too Long";
const char16_t kDefineTableFull[] = u"Define Table Full";
const char16_t kCannotOpen[] = u"Unable to Open File";
const char16_t kCannotRead[] = u"Unable to Read File";
const char16_t kOddByte[] = u"Incomplete UTF-16 Character at End of File";

bool IsQuote(char16_t c) {
    return c == u'\'' || c == u'"';
}

// A carriage return is not listed because ReadCommands drops it; text handed straight to ParseLine
// or SplitTokens keeps it as part of a token.
bool IsSeparator(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u',';
}

// Values and list depth of a value, without recursion (depth: 0 for a token, 1 + the deepest
// element for a list).
void Measure(const DataElement& value, size_t& elements, int& depth) {
    elements = 0;
    depth = 0;
    // An explicit stack of values still to visit, each with the number of lists around it. For (1,
    // (2, 3)) the outer list has level 0 and the inner one level 1, which gives a depth of 2 and 5
    // elements: two lists and three tokens.
    std::vector<std::pair<const DataElement*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        auto [element, level] = pending.back();
        pending.pop_back();
        ++elements;
        if (!element->IsList())
            continue;
        depth = std::max(depth, level + 1);
        for (const auto& child : static_cast<const ListDataElement*>(element)->Elements())
            pending.emplace_back(child.get(), level + 1);
    }
}

} // namespace

// Bytes of a file or of a memory block, read in order, with room to put back the two
// bytes that were looked at for a signature.
class DescParserW::ByteSource {
public:
    // The file is only borrowed: the caller opens it, and closes it once reading is over.
    explicit ByteSource(std::FILE* file) : file_(file), buffer_(65536) {}
    // The block is read in place, not copied, so it must outlive this object.
    ByteSource(const uint8_t* bytes, size_t count) : bytes_(bytes), end_(bytes + count) {}

    bool Next(uint8_t& byte) {
        // Bytes put back come before everything else and leave in the opposite order to that in
        // which they were put back.
        if (!pushedBack_.empty()) {
            byte = pushedBack_.back();
            pushedBack_.pop_back();
            return true;
        }
        if (file_) {
            // Both pointers start as null, so the first call also lands here and fills the buffer.
            // Later refills overwrite it only when every byte in it has been handed out.
            if (bytes_ == end_) {
                size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
                if (got == 0) {
                    // A read of zero bytes means either the end of the file or an error. Next
                    // returns false for both, so the caller has to ask Failed to tell them apart.
                    failed_ = std::ferror(file_) != 0;
                    return false;
                }
                bytes_ = buffer_.data();
                end_ = bytes_ + got;
            }
        } else if (bytes_ == end_) {
            return false;
        }
        byte = *bytes_++;
        return true;
    }
    void PutBack(uint8_t byte) { pushedBack_.push_back(byte); }
    bool Failed() const { return failed_; }

private:
    std::FILE* file_ = nullptr;
    std::vector<uint8_t> buffer_;
    const uint8_t* bytes_ = nullptr;
    const uint8_t* end_ = nullptr;
    std::vector<uint8_t> pushedBack_;
    bool failed_ = false;
};

DescParserW::DescParserW() = default;

DescParserW::~DescParserW() = default;

// Callers return this result as their own, so an override has to return false as well, or a
// failure would count as success. During ReadCommands the line number and command text are reset
// before it returns, so an override that reports them must read them during the call.
bool DescParserW::Error(const std::u16string& message) {
    errorMessage_ = message;
    return false;
}

// The pointer is valid only until the name is redefined or removed; code that keeps the value
// longer needs a duplicate.
const DataElement* DescParserW::LookupDefine(const std::u16string& name) const {
    auto found = defines_.find(ToUpperCaseW(name));
    return found == defines_.end() ? nullptr : found->second.value.get();
}

bool DescParserW::ReadDescriptorFile(const std::string& path) {
    errorMessage_.clear();
    commandLine_ = 0;
    commandText_.clear();
    // Only regular files: a pipe or device could block the open or never end.
    const std::string resolved = Platform::resolvePath(path);
    std::error_code status;
    if (!std::filesystem::is_regular_file(resolved, status))
        return Error(kCannotOpen);
    // Binary mode matters on platforms that translate line ends in text mode, which would damage
    // the byte pairs of UTF-16.
    std::FILE* file = std::fopen(resolved.c_str(), "rb");
    if (!file)
        return Error(kCannotOpen);
    ByteSource source(file);
    bool ok = ReadCommands(source);
    std::fclose(file);
    return ok;
}

bool DescParserW::ReadDescriptorBytes(const uint8_t* bytes, size_t count) {
    errorMessage_.clear();
    commandLine_ = 0;
    commandText_.clear();
    ByteSource source(bytes, count);
    return ReadCommands(source);
}

bool DescParserW::ReadCommands(ByteSource& source) {
    enum class Encoding { Bytes, Utf16Le, Utf16Be };
    Encoding encoding = Encoding::Bytes;
    uint8_t first = 0;
    uint8_t second = 0;
    // Looks at up to two bytes for a UTF-16 signature. If there is none, they are put back second
    // first, so that they are read again in their original order. Input of a single byte puts back
    // just that one, and empty input puts back nothing.
    if (source.Next(first)) {
        if (source.Next(second)) {
            if (first == 0xFF && second == 0xFE)
                encoding = Encoding::Utf16Le;
            else if (first == 0xFE && second == 0xFF)
                encoding = Encoding::Utf16Be;
            else
                source.PutBack(second);
        }
        if (encoding == Encoding::Bytes)
            source.PutBack(first);
    }

    bool ok = true;
    bool oddByte = false;
    auto nextChar = [&](char16_t& c) {
        uint8_t low = 0;
        if (!source.Next(low))
            return false;
        if (encoding == Encoding::Bytes) {
            // Each byte becomes the character with the same number, so 0xE9 gives U+00E9;
            // multi-byte sequences are not combined.
            c = low;
            return true;
        }
        uint8_t high = 0;
        if (!source.Next(high)) {
            // Only noted here, because the lambda's false also stands for a normal end. The error
            // is raised after the loop.
            oddByte = true;
            return false;
        }
        // The first byte read is the high one in this order. The bytes 00 41 arrive as low = 0x00
        // and high = 0x41, and after the swap they give 0x0041.
        if (encoding == Encoding::Utf16Be)
            std::swap(low, high);
        c = static_cast<char16_t>(low | (high << 8));
        return true;
    };

    int lineFeeds = 0;
    bool atLineStart = true;
    bool inComment = false;
    bool singleQuotes = false;
    bool doubleQuotes = false;
    bool escaped = false;
    auto append = [&](char16_t c) {
        if (commandText_.size() >= kMaxCommandLength)
            return Error(kCommandTooLong);
        if (commandText_.empty())
            commandLine_ = lineFeeds + 1;
        commandText_.push_back(c);
        if (c == u'\n')
            atLineStart = true;
        return true;
    };
    // The text and line number stay set while ParseLine runs, so that a handler can query them,
    // and are cleared whatever the result. Going back to the line-start state lets a comment
    // follow a ';' on the same line. An empty command, as between two ';', is not parsed.
    auto endCommand = [&]() {
        bool done = commandText_.empty() || ParseLine(commandText_);
        commandText_.clear();
        commandLine_ = 0;
        atLineStart = true;
        inComment = singleQuotes = doubleQuotes = escaped = false;
        return done;
    };

    char16_t c = 0;
    while (ok && nextChar(c)) {
        // Dropped before anything else looks at it, so files with CR LF and with LF line ends give
        // the same command text.
        if (c == u'\r')
            continue;
        // Counted before the comment and line-start branches, which skip the character; otherwise
        // later line numbers would be too low.
        if (c == u'\n')
            ++lineFeeds;
        if (inComment) {
            if (c == u'\n') {
                inComment = false;
                atLineStart = true;
            }
            continue;
        }
        // Leading blanks and empty lines are dropped on continuation lines too. The line feed that
        // ended the previous line was kept, and it still separates the tokens on either side of
        // it.
        if (atLineStart) {
            if (c == u' ' || c == u'\t' || c == u'\n')
                continue;
            atLineStart = false;
            if (c == u'#') {
                inComment = true;
                continue;
            }
        }
        if (escaped) {
            // A held-back backslash keeps the next character from acting as a quote.
            escaped = false;
            // Both characters are kept, because SplitAt works on this text later and needs the
            // backslash to treat the next character as plain.
            ok = append(u'\\') && append(c);
            continue;
        }
        if ((singleQuotes || doubleQuotes) && c == u'\\') {
            escaped = true;
            continue;
        }
        if (c == u'\'' && !doubleQuotes) {
            singleQuotes = !singleQuotes;
        } else if (c == u'"' && !singleQuotes) {
            // Quote characters fall through to the append below. Here they only decide whether a
            // ';' ends the command; SplitAt tracks them again for itself.
            doubleQuotes = !doubleQuotes;
        } else if (c == u';' && !singleQuotes && !doubleQuotes && (options_ & 1)) {
            // The ';' itself is not stored. With bit 1 clear it is an ordinary character, and the
            // whole input becomes one command that is parsed at the end. Parentheses do not
            // protect it: "a (1; 2)" is cut after the 1 and fails as an unterminated list.
            ok = endCommand();
            continue;
        }
        ok = append(c);
    }
    // These checks come before the last command is run, so a command cut short by a read error or
    // half a character is not executed. Commands ended earlier have already taken effect.
    if (ok && source.Failed())
        ok = Error(kCannotRead);
    if (ok && oddByte)
        ok = Error(kOddByte);
    // A backslash is held until the next character arrives, so one that ends the input is still
    // waiting and has to be added now.
    if (ok && escaped)
        ok = append(u'\\');
    // The last command needs no ';' after it.
    if (ok)
        ok = endCommand();
    commandText_.clear();
    commandLine_ = 0;
    return ok;
}

bool DescParserW::ParseLine(const std::u16string& text) {
    ListDataElement command;
    size_t position = 0;
    size_t elements = 0;
    if (!SplitAt(text, command, 0, position, elements))
        return false;
    if (command.Empty())
        return true;
    // The first value has to be a token, since it names the command; "(a) b" is refused here.
    if (command.At(0).IsList())
        return Error(kMissingCommand);
    return HandleCommand(command);
}

bool DescParserW::SplitTokens(const std::u16string& text, ListDataElement& target, bool nested,
                              size_t* position) {
    size_t start = 0;
    // Works on the caller's position when there is one, so that it can go on from there. A nested
    // split starts just after a '(': "1, 2) rest" read from 0 gives two tokens and leaves the
    // position at 5.
    size_t& at = position ? *position : start;
    size_t elements = 0;
    return SplitAt(text, target, nested ? 1 : 0, at, elements);
}

// Level 0 is the command itself, and each '(' calls this again one level deeper. Position and
// elements are shared by reference, so the outer call goes on after the inner ')' and the limit
// applies to the whole tree. On failure the target may hold the values read so far.
bool DescParserW::SplitAt(const std::u16string& text, ListDataElement& target, int level, size_t& position,
                          size_t& elements) {
    bool singleQuotes = false;
    bool doubleQuotes = false;
    // The token being extended, owned by the target from its first character on. Null means that
    // the next character starts a new one.
    SingleDataElementW* token = nullptr;
    auto extend = [&](char16_t c) {
        if (!token) {
            if (++elements > kMaxValueElements)
                return Error(kListTooLarge);
            auto created = std::make_unique<SingleDataElementW>();
            token = created.get();
            target.Append(std::move(created));
        }
        token->Text().push_back(c);
        return true;
    };

    while (position < text.size()) {
        char16_t c = text[position++];
        if (c == u'\\') {
            // The backslash is removed and the next character is taken literally, inside or
            // outside quotes: a\,b becomes the single token a,b. A backslash at the very end adds
            // nothing.
            if (position < text.size() && !extend(text[position++]))
                return false;
            continue;
        }
        if (c == u'\'' && !doubleQuotes) {
            singleQuotes = !singleQuotes;
        } else if (c == u'"' && !singleQuotes) {
            // The quote characters stay in the token, where they later mark it as a text and not a
            // name. Closing a quote does not end the token, so ab"c d"e is one token.
            doubleQuotes = !doubleQuotes;
        } else if (!singleQuotes && !doubleQuotes) {
            if (IsSeparator(c)) {
                token = nullptr;
                continue;
            }
            if (c == u'(') {
                // A list cannot touch the token before it: "f(1)" is an error, while "f (1)" is a
                // token and a list.
                if (token)
                    return Error(kUnexpectedListStart);
                // Checked before the recursive call, so the limit on nesting also bounds the call
                // stack.
                if (level >= kMaxListDepth)
                    return Error(kNestingTooDeep);
                if (++elements > kMaxValueElements)
                    return Error(kListTooLarge);
                auto list = std::make_unique<ListDataElement>();
                if (!SplitAt(text, *list, level + 1, position, elements))
                    return false;
                target.Append(std::move(list));
                continue;
            }
            if (c == u')') {
                if (level > 0)
                    return true;
                return Error(kUnexpectedListEnd);
            }
        }
        if (!extend(c))
            return false;
    }
    if (singleQuotes)
        return Error(kUnterminatedSingle);
    if (doubleQuotes)
        return Error(kUnterminatedDouble);
    if (level > 0)
        return Error(kUnterminatedList);
    return true;
}

bool DescParserW::ResolveDefines(const ListDataElement& source, ListDataElement& target) {
    size_t elements = 0;
    // Starts at level 1 because the source is itself a list, so the result is held to the same
    // depth that SetDefine accepts.
    return ResolveAt(source, target, 1, elements);
}

bool DescParserW::ResolveAt(const ListDataElement& source, ListDataElement& target, int level,
                            size_t& elements) {
    for (const auto& element : source.Elements()) {
        if (element->IsList()) {
            if (level >= kMaxListDepth)
                return Error(kNestingTooDeep);
            if (++elements > kMaxValueElements)
                return Error(kListTooLarge);
            auto list = std::make_unique<ListDataElement>();
            if (!ResolveAt(static_cast<const ListDataElement&>(*element), *list, level + 1, elements))
                return false;
            target.Append(std::move(list));
            continue;
        }
        const std::u16string& text = static_cast<const SingleDataElementW&>(*element).GetText();
        if (text.empty())
            continue;
        // Quoted texts and numbers stand for themselves. Everything else is a name and has to be
        // defined, or the whole resolve fails.
        if (IsQuote(text[0]) || IsImmediateValue(text)) {
            if (++elements > kMaxValueElements)
                return Error(kListTooLarge);
            target.Append(std::make_unique<SingleDataElementW>(IsQuote(text[0]) ? StripQuotes(text) : text));
            continue;
        }
        const DataElement* defined = LookupDefine(text);
        if (!defined)
            return DereferenceError(text);
        size_t count = 0;
        int depth = 0;
        // Measured before the copy is made, because short definitions can grow quickly: when each
        // name is a list holding the previous name twice, the size about doubles at each step. The
        // value's own depth is added to the level it will stand at.
        Measure(*defined, count, depth);
        if (level + depth > kMaxListDepth)
            return Error(kNestingTooDeep);
        elements += count;
        if (elements > kMaxValueElements)
            return Error(kListTooLarge);
        target.Append(defined->Duplicate());
    }
    return true;
}

bool DescParserW::DereferenceError(const std::u16string& token) {
    return Error(u"Unable to Dereference \"" + token + u"\"");
}

std::u16string DescParserW::StripQuotes(const std::u16string& text) {
    if (text.empty() || !IsQuote(text[0]))
        return text;
    const char16_t delimiter = text[0];
    std::u16string out;
    out.reserve(text.size());
    // The opening and closing delimiters go because the character before them is not a delimiter.
    // In "a""b" the second of the two inner quotes follows another one and is kept, which gives
    // a"b.
    for (size_t i = 0; i < text.size(); ++i) {
        // A doubled delimiter stands for the delimiter itself.
        if (text[i] != delimiter || (i > 0 && text[i - 1] == delimiter))
            out.push_back(text[i]);
    }
    return out;
}

bool DescParserW::IsImmediateValue(const std::u16string& text) {
    if (text.empty())
        return false;
    // Only the first character decides, so -x counts as an immediate value too. DefineValue
    // refuses such names, since ResolveAt would never look them up.
    const char16_t c = text[0];
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || IsQuote(c);
}

bool DescParserW::GetString(const DataElement& value, std::u16string& out) {
    if (value.IsList())
        return false;
    const std::u16string& text = static_cast<const SingleDataElementW&>(value).GetText();
    if (const DataElement* defined = LookupDefine(text)) {
        if (defined->IsList())
            return false;
        out = StripQuotes(static_cast<const SingleDataElementW&>(*defined).GetText());
        return true;
    }
    // A token that names no define is taken as the text itself, so an undefined word is not an
    // error here, unlike in GetStringList.
    out = StripQuotes(text);
    return true;
}

bool DescParserW::GetList(const DataElement& value, ListDataElement& out) {
    out.Clear();
    if (value.IsList())
        return ResolveDefines(static_cast<const ListDataElement&>(value), out);
    const DataElement* defined = LookupDefine(static_cast<const SingleDataElementW&>(value).GetText());
    if (!defined || !defined->IsList())
        return false;
    // A copy, so the caller's list does not change when a later command redefines the name.
    out.CopyFrom(static_cast<const ListDataElement&>(*defined));
    return true;
}

bool DescParserW::GetStringList(const DataElement& value, std::vector<std::u16string>& out) {
    out.clear();
    ListDataElement resolved;
    // Points either at the local result or straight at the table's list, which saves a copy.
    // Nothing here changes the table while it is read.
    const ListDataElement* list = &resolved;
    if (value.IsList()) {
        if (!ResolveDefines(static_cast<const ListDataElement&>(value), resolved))
            return false;
    } else {
        const std::u16string& text = static_cast<const SingleDataElementW&>(value).GetText();
        const DataElement* defined = LookupDefine(text);
        if (!defined)
            return DereferenceError(text);
        if (!defined->IsList())
            return false;
        list = static_cast<const ListDataElement*>(defined);
    }
    out.reserve(list->Size());
    for (const auto& element : list->Elements()) {
        if (element->IsList()) {
            // Only flat lists are accepted. The texts gathered before the nested list are
            // discarded, so a failed call leaves no partial result.
            out.clear();
            return false;
        }
        out.push_back(static_cast<const SingleDataElementW&>(*element).GetText());
    }
    return true;
}

namespace {

// Converts every text of a list with convert; nothing is kept when one does not convert.
template <typename T, typename Convert>
bool ConvertAll(const std::vector<std::u16string>& texts, std::vector<T>& out, Convert convert) {
    out.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!convert(texts[i], out[i])) {
            out.clear();
            return false;
        }
    }
    return true;
}

} // namespace

bool DescParserW::GetIntList(const DataElement& value, std::vector<int>& out) {
    out.clear();
    std::vector<std::u16string> texts;
    // A failure in either step leaves the result empty. A text that does not convert adds no
    // message of its own here.
    return GetStringList(value, texts) &&
           ConvertAll(texts, out, [](const std::u16string& t, int& v) { return StringToInt(t, v); });
}

bool DescParserW::GetDoubleList(const DataElement& value, std::vector<double>& out) {
    out.clear();
    std::vector<std::u16string> texts;
    return GetStringList(value, texts) &&
           ConvertAll(texts, out, [](const std::u16string& t, double& v) { return StringToDouble(t, v); });
}

std::u16string DescParserW::DataToString(const DataElement& value) {
    if (!value.IsList())
        return static_cast<const SingleDataElementW&>(value).GetText();
    std::u16string out = u"(";
    bool first = true;
    for (const auto& element : static_cast<const ListDataElement&>(value).Elements()) {
        if (!first)
            out += u", ";
        first = false;
        // Recurses once for each list level. Quotes removed by an earlier resolve are not put
        // back, so a text with blanks may not split into the same tokens again.
        out += DataToString(*element);
    }
    out += u")";
    return out;
}

bool DescParserW::DefineValue(const DataElement& name, const DataElement& value) {
    if (name.IsList())
        return Error(kInvalidParameterType);
    const std::u16string& text = static_cast<const SingleDataElementW&>(name).GetText();
    if (text.empty() || IsImmediateValue(text))
        return Error(kInvalidParameterType);
    // Removed before the value is resolved, so a list that refers to its own name fails instead of
    // picking up the old value. The name and value must belong to the caller, because this frees
    // the table's entry.
    RemoveDefine(text);
    if (value.IsList()) {
        auto list = std::make_unique<ListDataElement>();
        if (!ResolveDefines(static_cast<const ListDataElement&>(value), *list))
            return false;
        return SetDefine(text, std::move(list));
    }
    if (const DataElement* defined = LookupDefine(static_cast<const SingleDataElementW&>(value).GetText()))
        return SetDefine(text, defined->Duplicate());
    return SetDefine(text, value.Duplicate());
}

bool DescParserW::SetDefine(const std::u16string& name, std::unique_ptr<DataElement> value) {
    if (!value)
        return false;
    std::u16string key = ToUpperCaseW(name);
    // The old entry goes first, so its elements are free for the new value. If a check below
    // fails, the name is left undefined.
    RemoveDefine(key);
    size_t elements = 0;
    int depth = 0;
    Measure(*value, elements, depth);
    if (depth > kMaxListDepth)
        return Error(kNestingTooDeep);
    // The subtraction cannot wrap, because defineElements_ never exceeds the limit: each addition
    // passes this test first.
    if (elements > kMaxDefineElements - defineElements_)
        return Error(kDefineTableFull);
    defineElements_ += elements;
    defines_[std::move(key)] = Define{std::move(value), elements};
    return true;
}

void DescParserW::RemoveDefine(const std::u16string& name) {
    auto found = defines_.find(ToUpperCaseW(name));
    if (found == defines_.end())
        return;
    // Subtracts the count stored with the entry, which is exactly what SetDefine added for it, so
    // the total stays right without measuring again.
    defineElements_ -= found->second.elements;
    defines_.erase(found);
}

} // namespace Ruba
