#pragma once
// The characters every outline font renders into its glyph pages: the replacement character, the
// printable ASCII range and the characters of the texts the game will draw, sorted ascending.
// One instance is shared by every outline font of the process (shared()); a font made before the set
// changes keeps its glyphs until its pages are rebuilt.
#include <vector>

class ZTrueTextCharacterSet {
public:
    static constexpr int kMaxCodePoints = 2048;
    static constexpr int kReplacement = 0xFFFD;

    static ZTrueTextCharacterSet& shared();

    // U+FFFD, then U+0020 to U+00FF, read as ANSI.
    void setDefault();
    // U+FFFD, U+0020 to U+007F, then the distinct characters of the count zero-terminated strings
    // decoded in encoding (controls, U+FEFF, U+FFFD and values above U+10FFFF left out), at most
    // kMaxCodePoints in all. False when some characters did not fit. encoding becomes the default
    // encoding of the outline fonts.
    bool set(int count, const void* const* strings, int encoding);

    bool isSet() const { return mSet; }
    const std::vector<int>& codePoints() const { return mCodePoints; }
    int count() const { return mSet ? static_cast<int>(mCodePoints.size()) : -1; }
    // Number of distinct runs of 2048 code points the set touches.
    int blockCount() const { return mBlockCount; }
    int defaultEncoding() const { return mDefaultEncoding; }

private:
    void finish();

    std::vector<int> mCodePoints;
    int mBlockCount = 0;
    int mDefaultEncoding = 0;
    bool mSet = false;
};
