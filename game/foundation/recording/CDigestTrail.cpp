/*
 * Collects state digests during a run, finds them by update number and converts the trail to and
 * from text. The updates in the kept list strictly rise; Add and Decode both enforce this, and the
 * binary search in Find depends on it. The final digest is held apart, so the end of a run is
 * known even when its update is no multiple of the spacing.
 */
#include "game/foundation/recording/CDigestTrail.h"

#include <algorithm>

#include "framework/util/StringUtils.h"

namespace {

constexpr const char* kHeader = "ravenmoor-digest 1 every ";
constexpr size_t kMaxLine = 128;

bool Fail(std::string* error, const std::string& reason) {
    if (error)
        *error = reason;
    return false;
}

} // namespace

void CDigestTrail::Add(const CStateDigest& digest) {
    // With a spacing of 10, update 20 is kept while 25 only becomes the end. A repeated or earlier
    // update is not kept again but still replaces the end.
    if (digest.update % mEvery == 0 && (mDigests.empty() || mDigests.back().update < digest.update))
        mDigests.push_back(digest);
    mEnd = digest;
}

void CDigestTrail::Clear() {
    mDigests.clear();
    mEnd.reset();
}

const CStateDigest* CDigestTrail::Find(int update) const {
    // The search yields the first digest at or after the wanted update, so equality still has to
    // be checked.
    auto found =
        std::lower_bound(mDigests.begin(), mDigests.end(), update,
                         [](const CStateDigest& digest, int wanted) { return digest.update < wanted; });
    return found != mDigests.end() && found->update == update ? &*found : nullptr;
}

std::string CDigestTrail::Encode() const {
    std::string text = FormatString("%s%i\n", kHeader, mEvery);
    for (const CStateDigest& digest : mDigests)
        text += digest.Format() + "\n";
    if (mEnd)
        text += "end " + mEnd->Format() + "\n";
    return text;
}

bool CDigestTrail::Decode(const std::string& text, CDigestTrail& out, std::string* error) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // The limit is tested before the line is copied, and a trailing carriage return counts
        // towards it.
        if (end - start > kMaxLine)
            return Fail(error, FormatString("line %zu is too long", lines.size() + 1));
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    if (lines.empty() || lines[0].rfind(kHeader, 0) != 0)
        return Fail(error, "the digest file has no header");
    const std::string every = lines[0].substr(std::char_traits<char>::length(kHeader));
    // At most four digits get through, so stoi can neither throw nor overflow; "1000" then passes
    // the range check and "1001" does not.
    if (every.empty() || every.size() > 4 || every.find_first_not_of("0123456789") != std::string::npos)
        return Fail(error, "the digest file's spacing is not a number");
    const int spacing = std::stoi(every);
    if (spacing < 1 || spacing > kMaxEvery)
        return Fail(error, "the digest file's spacing is out of range");

    // The constructor clamps its argument, so a bad spacing has to be refused before this point.
    // The caller's trail is replaced only after the last line has passed and stays as it was on
    // failure.
    CDigestTrail trail(spacing);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty())
            continue;
        // Blank lines are skipped before this test, so they may follow the end.
        if (trail.mEnd)
            return Fail(error, FormatString("line %zu follows the end", i + 1));
        CStateDigest digest;
        if (line.rfind("end ", 0) == 0) {
            if (!CStateDigest::Parse(line.substr(4), digest))
                return Fail(error, FormatString("line %zu is not a digest", i + 1));
            // The end may equal the last kept update, because Add stores a multiple of the spacing
            // in both places; the ordinary lines below must strictly rise.
            if (!trail.mDigests.empty() && digest.update < trail.mDigests.back().update)
                return Fail(error, FormatString("line %zu goes back in time", i + 1));
            trail.mEnd = digest;
            continue;
        }
        if (!CStateDigest::Parse(line, digest))
            return Fail(error, FormatString("line %zu is not a digest", i + 1));
        if (!trail.mDigests.empty() && digest.update <= trail.mDigests.back().update)
            return Fail(error, FormatString("line %zu goes back in time", i + 1));
        trail.mDigests.push_back(digest);
    }
    out = std::move(trail);
    return true;
}
