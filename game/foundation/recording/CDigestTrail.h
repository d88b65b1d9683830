#pragma once
// The digests a run went through, kept beside a recording as record_NN_digest.txt so that a
// playback can check itself as it goes. The text holds a header line
// "ravenmoor-digest 1 every <n>", then the digest of every n-th update (CStateDigest::Format,
// one per line, updates rising) and last "end " followed by the digest of the final update.
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/recording/CStateDigest.h"

class CDigestTrail {
public:
    static constexpr int kMaxEvery = 1000;

    explicit CDigestTrail(int every = 10) : mEvery(every < 1 ? 1 : (every > kMaxEvery ? kMaxEvery : every)) {}

    // Keeps the digest when its update is a multiple of the spacing; the last one added is
    // the end of the trail.
    void Add(const CStateDigest& digest);
    void Clear();

    int GetEvery() const { return mEvery; }
    const std::vector<CStateDigest>& GetDigests() const { return mDigests; }
    const std::optional<CStateDigest>& GetEnd() const { return mEnd; }
    // The kept digest of that update, or null.
    const CStateDigest* Find(int update) const;

    std::string Encode() const;
    // False, with the reason, for text that is not such a trail (a bad header or line,
    // updates not rising, lines after the end).
    static bool Decode(const std::string& text, CDigestTrail& out, std::string* error);

private:
    int mEvery;
    std::vector<CStateDigest> mDigests;
    std::optional<CStateDigest> mEnd;
};
