// Digest lines, the digest trail kept with a recording, and the random tape behind the random
// part of the digest.
#include <gtest/gtest.h>

#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/recording/CDigestTrail.h"
#include "game/foundation/recording/CRandomTape.h"
#include "game/foundation/recording/CStateDigest.h"

namespace {

// Builds a digest whose parts all differ, since each adds its own index; the unsigned arithmetic
// wraps harmlessly. Seed 1 gives 2654435761, 2654435762 and so on. The multiplier is odd, so two
// different seeds cannot give the same value in the same part.
CStateDigest Digest(int update, uint32_t seed) {
    CStateDigest digest;
    digest.update = update;
    for (size_t i = 0; i < digest.parts.size(); ++i)
        digest.parts[i] = seed * 2654435761u + static_cast<uint32_t>(i);
    return digest;
}

TEST(StateDigestTest, LinesRoundTripAndNameTheFirstPartThatDiffers) {
    const CStateDigest digest = Digest(1234, 7);
    const std::string line = digest.Format();
    // The line opens with the update in plain decimal, then a space and the first part's tag.
    EXPECT_EQ(line.substr(0, 7), "1234 r=");
    CStateDigest parsed;
    ASSERT_TRUE(CStateDigest::Parse(line, parsed));
    EXPECT_EQ(parsed, digest);

    CStateDigest other = digest;
    EXPECT_EQ(CStateDigest::FirstDifference(digest, other), -1);
    // Flipping the lowest bit is sure to change a part. Two parts are changed so that the answer
    // shows which comes first: profiles is reported, and input behind it is not. Equal digests
    // give -1.
    other.parts[CStateDigest::kProfiles] ^= 1;
    other.parts[CStateDigest::kInput] ^= 1;
    EXPECT_EQ(CStateDigest::FirstDifference(digest, other), CStateDigest::kProfiles);
    EXPECT_STREQ(CStateDigest::PartName(CStateDigest::kProfiles), "profiles");
    EXPECT_STREQ(CStateDigest::PartName(CStateDigest::kRandoms), "random numbers");
}

TEST(StateDigestTest, ParseRefusesAnythingElse) {
    const std::string good = Digest(5, 1).Format();
    // The good line starts with "5 ", so substr(2) drops the update and lets another prefix take
    // its place. The update 1234567890 would fit a 32-bit int but has ten digits and is still
    // refused. Parts must keep their order, be separated by one space and use lowercase hex
    // digits, and nothing may follow the last one.
    const std::string bad[] = {
        "",
        "5",
        "r=00000000",
        good + " ",
        good.substr(0, good.size() - 1),
        "x " + good.substr(2),
        "1234567890 " + good.substr(2),
        "5 r=0000000G b=00000000 w=00000000 p=00000000 i=00000000",
        "5 r=00000000 w=00000000 b=00000000 p=00000000 i=00000000",
        "5 r=00000000  b=00000000 w=00000000 p=00000000 i=00000000",
        "5 r=ABCDEF00 b=00000000 w=00000000 p=00000000 i=00000000",
    };
    for (const std::string& line : bad) {
        CStateDigest parsed;
        EXPECT_FALSE(CStateDigest::Parse(line, parsed)) << line;
    }
}

TEST(DigestTrailTest, KeepsEveryNthUpdateAndTheEnd) {
    // With an interval of 10, updates 1 to 35 leave the digests of 10, 20 and 30. The last one
    // added, 35, is held apart as the end, so the finish of a run can be compared even when it is
    // no multiple of the interval.
    CDigestTrail trail(10);
    for (int update = 1; update <= 35; ++update)
        trail.Add(Digest(update, static_cast<uint32_t>(update)));
    ASSERT_EQ(trail.GetDigests().size(), 3u);
    EXPECT_EQ(trail.GetDigests()[2].update, 30);
    ASSERT_TRUE(trail.GetEnd());
    EXPECT_EQ(trail.GetEnd()->update, 35);
    EXPECT_NE(trail.Find(20), nullptr);
    // Find matches an exact update and does not fall back to the nearest one kept.
    EXPECT_EQ(trail.Find(25), nullptr);

    CDigestTrail read;
    std::string error;
    ASSERT_TRUE(CDigestTrail::Decode(trail.Encode(), read, &error)) << error;
    EXPECT_EQ(read.GetEvery(), 10);
    EXPECT_EQ(read.GetDigests().size(), 3u);
    EXPECT_EQ(read.GetDigests()[1], trail.GetDigests()[1]);
    EXPECT_EQ(*read.GetEnd(), *trail.GetEnd());

    // The constructor pulls an interval outside the range to its nearest bound, whereas the
    // decoder refuses a file whose header holds 0 or 1001.
    EXPECT_EQ(CDigestTrail(0).GetEvery(), 1);
    EXPECT_EQ(CDigestTrail(5000).GetEvery(), CDigestTrail::kMaxEvery);
}

TEST(DigestTrailTest, DamagedTrailsAreRefused) {
    const std::string header = "ravenmoor-digest 1 every 10\n";
    const std::string a = Digest(10, 1).Format() + "\n";
    const std::string b = Digest(20, 2).Format() + "\n";
    struct Case {
        std::string text;
        bool accepted;
    };
    // Updates must rise strictly, so a repeated line is refused as well as a reversed pair. The
    // end may equal the last digest, as in the first case where both are update 20, but may not
    // lie before it. A header alone is a valid trail and blank lines are skipped. One bad line
    // refuses the whole file.
    const Case cases[] = {
        {header + a + b + "end " + b, true},
        {header, true},
        {header + a + "\n\n" + b, true},
        {"", false},
        {"ravenmoor-digest 2 every 10\n" + a, false},
        {"ravenmoor-digest 1 every 0\n" + a, false},
        {"ravenmoor-digest 1 every 1001\n" + a, false},
        {"ravenmoor-digest 1 every x\n" + a, false},
        {header + b + a, false},
        {header + a + a, false},
        {header + "end " + b + a, false},
        {header + b + "end " + a, false},
        {header + "garbage\n", false},
        {header + std::string(200, '1') + "\n", false},
    };
    for (const Case& c : cases) {
        CDigestTrail read;
        std::string error;
        EXPECT_EQ(CDigestTrail::Decode(c.text, read, &error), c.accepted) << c.text;
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
}

TEST(RandomTapeTest, APlaybackHashesWhatTheRecordingHashed) {
    CRandomTape recording;
    // The second argument says whether the value is kept for the recording; the draw is counted
    // either way, as the notRecording tape shows below.
    for (float value : {3.0f, 0.5f, 7.0f})
        recording.Note(value, true);
    EXPECT_EQ(recording.GetValues().size(), 3u);

    CRandomTape playback;
    playback.Load(recording.GetValues());
    float value = 0.0f;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(playback.Next(value));
    EXPECT_EQ(value, 7.0f);
    // The position is the index of the value drawn last, so it is 2 after three draws and not 3.
    EXPECT_EQ(playback.GetPosition(), 2);
    EXPECT_TRUE(playback.IsExhausted());
    // A draw past the end must change neither the count nor the hash. The two comparisons below
    // come after it and would fail if it did.
    EXPECT_FALSE(playback.Next(value));
    EXPECT_EQ(playback.GetDrawCount(), recording.GetDrawCount());
    EXPECT_EQ(playback.GetHash(), recording.GetHash());

    CRandomTape notRecording;
    notRecording.Note(3.0f, false);
    EXPECT_TRUE(notRecording.GetValues().empty());
    EXPECT_EQ(notRecording.GetDrawCount(), 1u);

    // The hash follows the order of the values.
    CRandomTape swapped;
    for (float v : {0.5f, 3.0f, 7.0f})
        swapped.Note(v, true);
    EXPECT_NE(swapped.GetHash(), recording.GetHash());
}

// Both hashers receive the characters "abc" in all and differ only in where the first string ends.
// Without a boundary in the hash, moving a character from one field to its neighbour would go
// unnoticed.
TEST(DigestHasherTest, StringsAreDelimited) {
    CDigestHasher ab, a;
    ab.AddString("ab");
    ab.AddString("c");
    a.AddString("a");
    a.AddString("bc");
    EXPECT_NE(ab.Value(), a.Value());
}

} // namespace
