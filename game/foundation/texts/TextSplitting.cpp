/*
 * Cuts text at blanks, in two ways. SplitBySpaces discards the blanks and also feeds the two
 * number splitters, which convert each word in order. SplitWideWords keeps surplus blanks inside
 * the words so that the spacing of drawn text is not lost.
 */
#include "game/foundation/texts/TextSplitting.h"

#include "game/foundation/texts/TextNumbers.h"

void SplitBySpaces(const std::string& text, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        // Trailing blanks leave start at the end of the text, and no empty word is added.
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
}

void SplitToInts(const std::string& text, std::vector<int>& numbers) {
    std::vector<std::string> words;
    SplitBySpaces(text, words);
    for (const std::string& word : words)
        numbers.push_back(AtoI(word));
}

void SplitToFloats(const std::string& text, std::vector<float>& numbers) {
    std::vector<std::string> words;
    SplitBySpaces(text, words);
    for (const std::string& word : words)
        numbers.push_back(AtoF(word));
}

void SplitWideWords(const std::u16string& text, std::vector<std::u16string>& words) {
    std::u16string word;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // In "go  up" the first blank ends "go"; the second follows a blank and is kept, giving
        // "go" and " up".
        if (c != u' ' || i < 2 || text[i - 1] == u' ') {
            word.push_back(c);
        } else {
            words.push_back(word);
            word.clear();
        }
    }
    // The last word has no blank after it to end it, so it is added here.
    if (!word.empty())
        words.push_back(word);
}

std::u16string GetFirstWordW(const std::u16string& text) {
    const size_t blank = text.find(u' ');
    // A text that starts with a blank gives an empty word.
    return blank == std::u16string::npos ? text : text.substr(0, blank);
}
