// Feeds arbitrary bytes to the descriptor parser twice: as the contents of a descriptor file
// and, taken as UTF-16 units, as one command. The handler defines names and runs every
// argument reader over every argument, so defines, resolving and conversions all see the
// fuzzed values.
#include "framework/descriptor/DescParserW.h"
#include "framework/util/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

class FuzzParser : public Ruba::DescParserW {
public:
    bool HandleCommand(const Ruba::ListDataElement& command) override {
        // Every command may copy a define of the largest allowed size; the budget keeps one
        // input from asking for more work than a fuzzing run can afford.
        if (work_ > kWorkBudget)
            return false;
        const auto& name = static_cast<const Ruba::SingleDataElementW&>(command.At(0)).GetText();
        if (ToUpperCaseW(name) == u"DEFINE" && command.Size() == 3) {
            bool ok = DefineValue(command.At(1), command.At(2));
            const auto& key = command.At(1);
            if (ok && !key.IsList()) {
                if (const Ruba::DataElement* value =
                        LookupDefine(static_cast<const Ruba::SingleDataElementW&>(key).GetText()))
                    work_ += DataToString(*value).size();
            }
            return ok;
        }
        for (size_t i = 1; i < command.Size() && i <= 4; ++i) {
            const Ruba::DataElement& value = command.At(i);
            std::u16string text;
            (void)GetString(value, text);
            Ruba::ListDataElement list;
            (void)GetList(value, list);
            work_ += 3 * DataToString(list).size(); // three readers resolve the value
            std::vector<int> ints;
            (void)GetIntList(value, ints);
            std::vector<double> reals;
            (void)GetDoubleList(value, reals);
        }
        work_ += DataToString(command).size();
        return true;
    }

private:
    static constexpr size_t kWorkBudget = 1u << 20;
    size_t work_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzParser file;
    (void)file.ReadDescriptorBytes(data, size);
    (void)file.GetErrorMessage();

    std::u16string line;
    for (size_t i = 0; i + 1 < size; i += 2)
        line.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    FuzzParser command;
    (void)command.ParseLine(line);
    Ruba::ListDataElement nested;
    size_t position = 0;
    (void)command.SplitTokens(line, nested, true, &position);
    return 0;
}
