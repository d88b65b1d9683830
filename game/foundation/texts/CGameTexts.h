#pragma once
// The numbered texts the player sees, read once from data/gametexts.txt: one text per line,
// the decimal id, one blank, then the text. "\n" in a text is a line break and a tab four
// blanks.
#include <map>
#include <string>

class CWideTextFile;

class CGameTexts {
public:
    // Fills the table; a file that cannot be read leaves it as it is.
    void Load(const std::string& path = "data/gametexts.txt");
    // Adds the texts of one decoded file (what Load does after reading it).
    void LoadFrom(CWideTextFile& file);

    // A copy of the text, empty when the id has none.
    std::u16string GetText(int id) const;
    bool HasText(int id) const { return mTexts.count(id) != 0; }
    size_t GetCount() const { return mTexts.size(); }

private:
    std::map<int, std::u16string> mTexts;
};
