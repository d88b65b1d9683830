#pragma once
// A text file read as 16-bit characters: UTF-16 little-endian with or without its signature,
// UTF-16 big-endian with its signature, or UTF-8 with its signature; CR LF is read as LF.
// The whole file is read when it opens.
#include <cstddef>
#include <string>

class CWideTextFile {
public:
    // False when the file cannot be read or is larger than kMaxSize.
    bool Open(const std::string& path);
    // Decodes bytes held in memory the same way.
    void OpenBytes(const std::string& bytes);

    // The next character, or -1 at the end of the file.
    int Get();
    bool AtEnd() const { return mPosition >= mText.size(); }

    static constexpr size_t kMaxSize = 16u * 1024u * 1024u;

private:
    std::u16string mText;
    size_t mPosition = 0;
};
