// Any bytes as data/gametexts.txt: decoding and line reading must never crash or hang, and a
// stored text is never empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/foundation/texts/CGameTexts.h"
#include "game/foundation/texts/CWideTextFile.h"
#include "game/foundation/texts/TextSplitting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CWideTextFile file;
    file.OpenBytes(bytes);
    CGameTexts texts;
    texts.LoadFrom(file);
    for (int id = -2; id < 300; ++id)
        if (texts.HasText(id) && (id == 0 || texts.GetText(id).empty()))
            std::abort();
    std::vector<std::string> words;
    SplitBySpaces(bytes, words);
    std::vector<float> floats;
    SplitToFloats(bytes, floats);
    std::vector<std::u16string> layout;
    SplitWideWords(std::u16string(bytes.begin(), bytes.end()), layout);
    return 0;
}
