#pragma once
// A parser for the descriptor tests that records every command it is handed and every error
// it reports, with the line and command text the parser showed at that moment. It knows
// three commands: Define (name, value), Use (list), which records the list resolved through
// GetList, and Fail, which fails with "Handler Failed"; every other command succeeds.
#include "framework/descriptor/DescParserW.h"
#include "framework/util/StringUtils.h"

#include <string>
#include <vector>

namespace testsupport {

// Narrow view of wide text for readable comparisons; characters above 0xFF become '?'.
inline std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text)
        out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    return out;
}

class RecordingParser : public Ruba::DescParserW {
public:
    struct Seen {
        int line = 0;
        std::string text;   // command text as collected from the file
        std::string detail; // the values as DataToString gives them, or the error message
    };

    bool Error(const std::u16string& message) override {
        errors.push_back({GetCommandLineNumber(), Narrow(GetCommandText()), Narrow(message)});
        return DescParserW::Error(message);
    }

    bool HandleCommand(const Ruba::ListDataElement& command) override {
        commands.push_back({GetCommandLineNumber(), Narrow(GetCommandText()), Narrow(DataToString(command))});
        const std::u16string name =
            ToUpperCaseW(static_cast<const Ruba::SingleDataElementW&>(command.At(0)).GetText());
        if (name == u"DEFINE") {
            if (command.Size() != 3)
                return Error(u"Invalid Number of Parameters");
            return DefineValue(command.At(1), command.At(2));
        }
        if (name == u"USE") {
            Ruba::ListDataElement resolved;
            if (command.Size() != 2 || !GetList(command.At(1), resolved))
                return Error(u"Invalid Paramater Type");
            used.push_back(Narrow(DataToString(resolved)));
            return true;
        }
        if (name == u"FAIL")
            return Error(u"Handler Failed");
        return true;
    }

    // Lines "<line>|<text>" of the commands handled, for compact expectations.
    std::vector<std::string> CommandLines() const {
        std::vector<std::string> out;
        for (const Seen& seen : commands)
            out.push_back(std::to_string(seen.line) + "|" + seen.text);
        return out;
    }

    using DescParserW::options_;
    using DescParserW::SetDefine;

    std::vector<Seen> commands;
    std::vector<Seen> errors;
    std::vector<std::string> used;
};

} // namespace testsupport
