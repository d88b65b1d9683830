/*
 * Collects the code points that outline fonts render. Both setDefault() and set() refill the list
 * from scratch and end in finish(), which sorts it, counts its blocks and marks the set as usable.
 */
#include "engine/text/ZTrueTextCharacterSet.h"

#include "engine/text/ZTextFace.h"

#include <algorithm>
#include <unordered_set>

ZTrueTextCharacterSet& ZTrueTextCharacterSet::shared() {
    static ZTrueTextCharacterSet set;
    return set;
}

void ZTrueTextCharacterSet::setDefault() {
    mCodePoints.clear();
    mCodePoints.push_back(kReplacement);
    for (int c = 0x20; c <= 0xFF; ++c) {
        mCodePoints.push_back(c);
    }
    mDefaultEncoding = ZTextFace::kEncodingAnsi;
    finish();
}

bool ZTrueTextCharacterSet::set(int count, const void* const* strings, int encoding) {
    mCodePoints.clear();
    mCodePoints.push_back(kReplacement);
    for (int c = 0x20; c <= 0x7F; ++c) {
        mCodePoints.push_back(c);
    }
    // Seeded with the fixed characters, so that ASCII letters in the texts are not added twice.
    std::unordered_set<int> present(mCodePoints.begin(), mCodePoints.end());
    bool allFit = true;
    for (int i = 0; strings != nullptr && i < count; ++i) {
        int position = 0;
        for (int c; (c = ZTextFace::decodeChar(encoding, strings[i], position, true)) != 0;) {
            if (c < 32 || c > 0x10FFFF || c == 0xFEFF || c == kReplacement || present.count(c) != 0) {
                continue;
            }
            // The 97 fixed entries count towards the limit, leaving room for 1951 others. Repeated
            // characters were skipped above, so they never make the result false.
            if (static_cast<int>(mCodePoints.size()) >= kMaxCodePoints) {
                allFit = false;
                break;
            }
            present.insert(c);
            mCodePoints.push_back(c);
        }
    }
    mDefaultEncoding = encoding;
    finish();
    return allFit;
}

void ZTrueTextCharacterSet::finish() {
    // ZTrueTextPages::buildIndex() relies on ascending order, as does the block count below:
    // U+0020 to U+00FF lie in block 0 and U+FFFD in block 31, so the default set counts 2.
    std::sort(mCodePoints.begin(), mCodePoints.end());
    mBlockCount = 0;
    int lastBlock = -1;
    for (int c : mCodePoints) {
        if (c >> 11 != lastBlock) {
            lastBlock = c >> 11;
            ++mBlockCount;
        }
    }
    mSet = true;
}
