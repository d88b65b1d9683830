/*
 * Fills a table of texts by id from a decoded file and hands out copies.
 */
#include "game/foundation/texts/CGameTexts.h"

#include "framework/util/Debug.h"
#include "game/foundation/texts/CWideTextFile.h"
#include "game/foundation/texts/TextLines.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/texts/TextSplitting.h"

void CGameTexts::Load(const std::string& path) {
    CWideTextFile file;
    if (!file.Open(path)) {
        DebugTrace("Game: no game texts in %s, WARNING", path.c_str());
        return;
    }
    LoadFrom(file);
}

void CGameTexts::LoadFrom(CWideTextFile& file) {
    // The first empty line returned ends the loading.
    for (std::u16string line = ReadTextLineW(file); !line.empty(); line = ReadTextLineW(file)) {
        const std::u16string first = GetFirstWordW(line);
        const int id = AtoIW(first);
        // An id of 0 marks a line to skip, so no text can be stored under 0.
        if (id == 0)
            continue;
        // For "12 Hello" the text starts at index 3; "12" alone stores a single blank. A repeated
        // id replaces the earlier text.
        mTexts[id] = line.size() > first.size() + 1 ? line.substr(first.size() + 1) : std::u16string(u" ");
    }
}

std::u16string CGameTexts::GetText(int id) const {
    auto found = mTexts.find(id);
    return found == mTexts.end() ? std::u16string() : found->second;
}
