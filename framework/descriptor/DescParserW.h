#pragma once
// The descriptor language: a text file of commands, each ended by ';', whose words are
// tokens, quoted texts and parenthesised lists. The parser reads a file (UTF-16 in either
// byte order after its signature, else 8-bit text), splits every command into values and
// hands each command's list to HandleCommand of a derived class; it knows no command itself.
// It also keeps the table of named values ("defines") that commands add and that later
// commands refer to by name, upper-cased, so that names are case-insensitive.
//
// Input is untrusted: besides the language's own errors, nesting, the size of one command
// and of one value, and the total size of the define table are bounded, and each bound that
// is met fails the command with its own message.
#include "framework/descriptor/DataElement.h"
#include "framework/descriptor/ListDataElement.h"
#include "framework/descriptor/SingleDataElementW.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruba {

class DescParserW {
public:
    // Lists nest at most this deep inside a command or a value (the command itself is level 0).
    static constexpr int kMaxListDepth = 64;
    // Values (tokens and lists) in one split command or one resolved value.
    static constexpr size_t kMaxValueElements = 65536;
    // Values held by the whole define table.
    static constexpr size_t kMaxDefineElements = size_t(1) << 20;
    // Characters of one command as read from a file.
    static constexpr size_t kMaxCommandLength = size_t(1) << 22;

    DescParserW();
    DescParserW(const DescParserW&) = delete;
    DescParserW& operator=(const DescParserW&) = delete;

    // Stores the message and returns false; every failure of the parser goes through here.
    virtual bool Error(const std::u16string& message);
    // The value defined under the name (any letter case), owned by the table; null if none.
    virtual const DataElement* LookupDefine(const std::u16string& name) const;
    // Executes one command. The list's first element is the command name as tokenized; the
    // list belongs to the caller and dies after the call, so a handler duplicates what it keeps.
    virtual bool HandleCommand(const ListDataElement& command) = 0;
    virtual ~DescParserW();

    // Reads the whole file and executes its commands in order; stops at the first failing
    // command. True when every command succeeded. The path may use '\\' or '/' and is
    // resolved case-insensitively; a file that cannot be opened fails with a message.
    bool ReadDescriptorFile(const std::string& path);
    // The same for the bytes of a file already in memory.
    bool ReadDescriptorBytes(const uint8_t* bytes, size_t count);

    // Splits one command and dispatches it; an empty command does nothing and succeeds.
    bool ParseLine(const std::u16string& text);
    // Splits text from the read position (0 when none is given) into the target list. A
    // nested split ends successfully after its ')', with the position just past it.
    bool SplitTokens(const std::u16string& text, ListDataElement& target, bool nested,
                     size_t* position = nullptr);
    // Appends a copy of the source to the target with quoted texts unquoted and names
    // replaced by their defined values.
    bool ResolveDefines(const ListDataElement& source, ListDataElement& target);

    static std::u16string StripQuotes(const std::u16string& text);
    static bool IsImmediateValue(const std::u16string& text);

    // Argument readers for command handlers. Refusals that carry no message of their own (a
    // list where a text is expected, a name that is no defined list) return false silently.
    bool GetString(const DataElement& value, std::u16string& out);
    bool GetList(const DataElement& value, ListDataElement& out);
    bool GetStringList(const DataElement& value, std::vector<std::u16string>& out);
    bool GetIntList(const DataElement& value, std::vector<int>& out);
    bool GetDoubleList(const DataElement& value, std::vector<double>& out);

    // A value written back as text: a token as stored, a list as "(a, b, ...)".
    static std::u16string DataToString(const DataElement& value);

    const std::u16string& GetErrorMessage() const { return errorMessage_; }
    // Line (from 1) where the command being executed begins; 0 outside reading.
    int GetCommandLineNumber() const { return commandLine_; }
    // The command being executed, as collected from the file; empty outside reading.
    const std::u16string& GetCommandText() const { return commandText_; }
    int GetOptions() const { return options_; }
    size_t DefineCount() const { return defines_.size(); }

protected:
    // The define command's effect: the name must be a token that is no immediate value
    // ("Invalid Paramater Type"); any define of that name goes first; a list value is
    // resolved now (on failure the name stays undefined), a token naming a define stores a
    // duplicate of it, any other token is stored as written.
    bool DefineValue(const DataElement& name, const DataElement& value);
    // Stores the value under the upper-cased name, replacing any earlier one.
    bool SetDefine(const std::u16string& name, std::unique_ptr<DataElement> value);
    void RemoveDefine(const std::u16string& name);

    // Bit 1: a ';' outside quotes ends a command.
    int options_ = 1;
    std::u16string errorMessage_;
    int commandLine_ = 0;
    std::u16string commandText_;

private:
    class ByteSource;
    struct Define {
        std::unique_ptr<DataElement> value;
        size_t elements = 0;
    };

    bool ReadCommands(ByteSource& source);
    bool SplitAt(const std::u16string& text, ListDataElement& target, int level, size_t& position,
                 size_t& elements);
    bool ResolveAt(const ListDataElement& source, ListDataElement& target, int level, size_t& elements);
    bool DereferenceError(const std::u16string& token);

    std::map<std::u16string, Define> defines_;
    size_t defineElements_ = 0;
};

} // namespace Ruba
