#pragma once
// Splitting game text into words and numbers. Words are separated by runs of blanks (U+0020
// only; tabs are ordinary characters). The output lists are appended to, not cleared.
#include <string>
#include <vector>

void SplitBySpaces(const std::string& text, std::vector<std::string>& words);
// Each word through atoi / atof (a word that is no number gives 0).
void SplitToInts(const std::string& text, std::vector<int>& numbers);
void SplitToFloats(const std::string& text, std::vector<float>& numbers);

// The layout words of a drawn text: a blank ends a word, except in the first two positions
// and after another blank, where it belongs to the word (so the second and later blanks of a
// run lead the next word).
void SplitWideWords(const std::u16string& text, std::vector<std::u16string>& words);

// The text up to its first blank; all of it when it has none.
std::u16string GetFirstWordW(const std::u16string& text);
