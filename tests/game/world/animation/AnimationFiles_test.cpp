#include "game/world/animation/AnimationFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/world/animation/CAnimation.h"
#include "game/world/animation/CAnimationCache.h"
#include "support/TempFolder.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The values of a frame as one comparable text.
std::string Describe(const CAnimationFrame& f) {
    std::ostringstream out;
    out << f.x << ' ' << f.y << ' ' << f.angle << ' ' << f.sx << ' ' << f.sy << ' ' << f.alpha;
    for (const CVector2& p : f.meshPoints)
        out << " (" << p.x << ',' << p.y << ')';
    return out.str();
}

void ExpectSameAnimation(const CAnimationData& a, const CAnimationData& b) {
    EXPECT_EQ(a.framesPerSecond, b.framesPerSecond);
    EXPECT_EQ(a.triangleCount, b.triangleCount);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (size_t i = 0; i < a.frames.size(); ++i)
        EXPECT_EQ(Describe(a.frames[i]), Describe(b.frames[i])) << "frame " << i;
    ASSERT_EQ(a.basePoints.size(), b.basePoints.size());
    for (size_t i = 0; i < a.basePoints.size(); ++i)
        EXPECT_TRUE(a.basePoints[i] == b.basePoints[i]) << "base point " << i;
}

const char kMeshText[] = "1\n"
                         "20\n"
                         "0.1 0.2 -30 2 3 0.5\n"
                         "0.3 0.4\n"
                         "1\n"
                         "0 0\n"
                         "1 0\n"
                         "0 1\n"
                         "0.1 0.1\n"
                         "0.5 0.1\n"
                         "0.1 0.5\n"
                         "0.2 0.2\n"
                         "0.6 0.2\n"
                         "0.2 0.6\n";

struct TextCase {
    const char* name;
    const char* text;
    size_t frames;
    float fps;
    std::string firstFrame; // Describe() of frame 0, when there is one
};

class AnimationTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(AnimationTextTest, ParsesFramesAndDefaults) {
    const TextCase& c = GetParam();
    CAnimationData data;
    ParseAnimationText(c.text, data);
    EXPECT_EQ(data.frames.size(), c.frames);
    EXPECT_EQ(data.framesPerSecond, c.fps);
    if (!data.frames.empty()) {
        EXPECT_EQ(Describe(data.frames[0]), c.firstFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AnimationTextTest,
    ::testing::Values(TextCase{"MarkerIgnored", "b3\n12\n1 2\n", 4, 12.0f, "1 2 0 1 1 1"},
                      TextCase{"NegativeCountHasNoFrames", "-1\n15\n1 2\n", 0, 15.0f, ""},
                      TextCase{"TwoWordsKeepDefaults", "0\n15\n10 20\n", 1, 15.0f, "10 20 0 1 1 1"},
                      TextCase{"AngleNegatedIntoTurn", "0\n15\n1 2 90\n", 1, 15.0f, "1 2 270 1 1 1"},
                      TextCase{"FourWordsReadNoScale", "0\n15\n1 2 -45 3\n", 1, 15.0f, "1 2 45 1 1 1"},
                      TextCase{"SixWords", "0\n25\n1 2 0 0.5 2 0.25\n", 1, 25.0f, "1 2 0 0.5 2 0.25"},
                      TextCase{"TabsAndBlankLines", "\n0\n\n15\n\t1\t 2\r\n", 1, 15.0f, "1 2 0 1 1 1"},
                      TextCase{"NotNumbersReadZero", "x\nfast\nleft up\n", 1, 0.0f, "0 0 0 1 1 1"},
                      TextCase{"MissingFrameLinesKeepDefaults", "2\n15\n5 5\n", 3, 15.0f, "5 5 0 1 1 1"},
                      TextCase{"EmptyFile", "", 1, 0.0f, "0 0 0 1 1 1"}),
    [](const ::testing::TestParamInfo<TextCase>& testCase) { return testCase.param.name; });

TEST(AnimationText, MeshPointsFollowTheFrames) {
    CAnimationData data;
    ParseAnimationText(kMeshText, data);
    ASSERT_EQ(data.frames.size(), 2u);
    EXPECT_EQ(data.triangleCount, 1);
    EXPECT_EQ(Describe(data.frames[0]), "0.1 0.2 30 2 3 0.5 (0.1,0.1) (0.5,0.1) (0.1,0.5)");
    EXPECT_EQ(Describe(data.frames[1]), "0.3 0.4 0 1 1 1 (0.2,0.2) (0.6,0.2) (0.2,0.6)");
    ASSERT_EQ(data.basePoints.size(), 3u);
    EXPECT_TRUE(data.basePoints[1] == CVector2(1.0f, 0.0f));

    // A point line of other than two words, and one past the end of the file, read (0, 0).
    ParseAnimationText("0\n15\n0 0\n1\n1 2 3\n4 5\n", data);
    ASSERT_EQ(data.basePoints.size(), 3u);
    EXPECT_TRUE(data.basePoints[0] == CVector2(0.0f, 0.0f));
    EXPECT_TRUE(data.basePoints[1] == CVector2(4.0f, 5.0f));
    EXPECT_EQ(Describe(data.frames[0]), "0 0 0 1 1 1 (0,0) (0,0) (0,0)");
}

TEST(AnimationText, HugeCountsAreCutBeforeAnythingIsAllocated) {
    CAnimationData data;
    ParseAnimationText("2147483647\n15\n", data);
    EXPECT_EQ(data.frames.size(), static_cast<size_t>(kMaxAnimationFrames));

    // A mesh that would need more points than the limit is dropped, the frames stay.
    ParseAnimationText("9\n15\n\n\n\n\n\n\n\n\n\n\n1000000\n", data);
    EXPECT_EQ(data.frames.size(), 10u);
    EXPECT_EQ(data.triangleCount, 0);
    EXPECT_TRUE(data.frames[0].meshPoints.empty());

    // No frames: no mesh either, whatever the file says.
    ParseAnimationText("-1\n15\n2\n0 0\n", data);
    EXPECT_EQ(data.triangleCount, 0);
    EXPECT_TRUE(data.basePoints.empty());
}

TEST(AnimationBinary, LayoutHasExplicitLittleEndianSizes) {
    CAnimationData empty;
    const std::string bytes = WriteAnimationBinary(empty);
    const unsigned char expected[16] = {0, 0, 0x70, 0x41, 0, 0, 0, 0,
                                        0, 0, 0,    0,    0, 0, 0, 0}; // 15.0f, 0, 0, 0
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(std::memcmp(bytes.data(), expected, 16), 0);

    CAnimationData mesh;
    ParseAnimationText(kMeshText, mesh);
    const std::string meshBytes = WriteAnimationBinary(mesh);
    // 12 header + 2 x (24 + 4 + 3 x 8) + 4 + 3 x 8
    EXPECT_EQ(meshBytes.size(), 12u + 2u * 52u + 28u);
    CAnimationData back;
    ASSERT_TRUE(ReadAnimationBinary(meshBytes, back));
    ExpectSameAnimation(mesh, back);
}

// Damage done to good .bnm bytes; each must be refused and leave the output alone.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
};

void PutInt(std::string& bytes, size_t at, int32_t value) {
    std::memcpy(&bytes[at], &value, 4); // the test machine is little-endian like the format
}

class AnimationBinaryDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(AnimationBinaryDamageTest, IsRefused) {
    CAnimationData mesh;
    ParseAnimationText(kMeshText, mesh);
    std::string bytes = WriteAnimationBinary(mesh);
    GetParam().apply(bytes);
    CAnimationData out;
    out.framesPerSecond = 3.0f;
    EXPECT_FALSE(ReadAnimationBinary(bytes, out));
    EXPECT_EQ(out.framesPerSecond, 3.0f);
    EXPECT_TRUE(out.frames.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, AnimationBinaryDamageTest,
    ::testing::Values(Damage{"Truncated", [](std::string& b) { b.resize(b.size() - 1); }},
                      Damage{"TrailingByte", [](std::string& b) { b.push_back('x'); }},
                      Damage{"ShorterThanTheHeader", [](std::string& b) { b.resize(7); }},
                      Damage{"NegativeFrameCount", [](std::string& b) { PutInt(b, 8, -1); }},
                      Damage{"HugeFrameCount", [](std::string& b) { PutInt(b, 8, 0x7FFFFFFF); }},
                      Damage{"MoreFramesThanBytes", [](std::string& b) { PutInt(b, 8, 3); }},
                      Damage{"HugeTriangleCount", [](std::string& b) { PutInt(b, 4, 0x7FFFFFFF); }},
                      Damage{"PointCountDisagrees", [](std::string& b) { PutInt(b, 12 + 24, 2); }},
                      Damage{"BaseCountDisagrees", [](std::string& b) { PutInt(b, 12 + 2 * 52, 4); }},
                      Damage{"NotANumber",
                             [](std::string& b) {
                                 const float nan = std::nanf("");
                                 std::memcpy(&b[12], &nan, 4);
                             }},
                      Damage{"InfiniteRate",
                             [](std::string& b) {
                                 const float inf = INFINITY;
                                 std::memcpy(&b[0], &inf, 4);
                             }}),
    [](const ::testing::TestParamInfo<Damage>& testCase) { return testCase.param.name; });

class AnimationLoadingTest : public ::testing::Test {
protected:
    ~AnimationLoadingTest() override { DestroyAnimationCache(); }
    // Sets a file's modification time relative to now, so tests need not wait.
    static void Age(const std::string& path, int seconds) {
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::seconds(seconds));
    }
    testsupport::TempFolder folder;
};

TEST_F(AnimationLoadingTest, FirstLoadWritesTheBinaryAndLeavesTheTextAlone) {
    const std::string anm = folder.write("anim/Swing.anm", kMeshText);
    const CAnimationData parsed = LoadAnimationFiles(anm, folder.file("anim/Swing.bnm"));
    EXPECT_EQ(ReadFile(anm), kMeshText) << "shipped data is never rewritten";
    const std::string binary = ReadFile(folder.file("anim/Swing.bnm"));
    EXPECT_EQ(binary, WriteAnimationBinary(parsed));

    // The text and the binary give the same animation.
    CAnimationData fromBinary;
    ASSERT_TRUE(ReadAnimationBinary(binary, fromBinary));
    ExpectSameAnimation(parsed, fromBinary);
    ExpectSameAnimation(parsed, LoadAnimationFiles(anm, folder.file("anim/Swing.bnm")));
}

TEST_F(AnimationLoadingTest, CurrentBinaryIsReadInsteadOfTheText) {
    const std::string anm = folder.write("a.anm", "0\n15\n1 1\n");
    CAnimationData other;
    ParseAnimationText("1\n30\n7 7\n8 8\n", other);
    const std::string bnmBytes = WriteAnimationBinary(other);
    const std::string bnm = folder.write("a.bnm", bnmBytes);
    Age(anm, 10);
    const CAnimationData loaded = LoadAnimationFiles(anm, bnm);
    EXPECT_EQ(loaded.frames.size(), 2u) << "read from the binary";
    EXPECT_EQ(loaded.framesPerSecond, 30.0f);

    // Without the text, the binary alone serves.
    std::filesystem::remove(anm);
    EXPECT_EQ(LoadAnimationFiles(anm, bnm).frames.size(), 2u);
}

TEST_F(AnimationLoadingTest, StaleOrDamagedBinaryFallsBackToTheText) {
    const std::string anm = folder.write("a.anm", "b1\n15\n1 1\n2 2\n");
    CAnimationData other;
    ParseAnimationText("4\n30\n", other);
    const std::string bnm = folder.write("a.bnm", WriteAnimationBinary(other));

    // Older than the text: the text was changed since the binary was made.
    Age(bnm, 10);
    CAnimationData loaded = LoadAnimationFiles(anm, bnm);
    EXPECT_EQ(loaded.frames.size(), 2u);
    EXPECT_EQ(ReadFile(bnm), WriteAnimationBinary(loaded)) << "the binary is made again";

    // Damaged: one byte short.
    std::string damaged = ReadFile(bnm);
    damaged.pop_back();
    folder.write("a.bnm", damaged);
    Age(anm, 10);
    loaded = LoadAnimationFiles(anm, bnm);
    EXPECT_EQ(loaded.frames.size(), 2u);
    EXPECT_EQ(loaded.frames[1].x, 2.0f);
    EXPECT_EQ(ReadFile(bnm), WriteAnimationBinary(loaded)) << "the damaged binary is replaced";
}

TEST_F(AnimationLoadingTest, UnwritableBinaryLeavesTheTextParsedAndNothingBehind) {
    // Something in the way of the binary (a folder of that name) stands for a data folder
    // that cannot be written; the permission bits alone do not stop every user.
    const std::string anm = folder.write("ro/a.anm", "0\n15\n3 4\n");
    std::filesystem::create_directory(folder.file("ro/a.bnm"));
    for (int run = 0; run < 2; ++run) {
        const CAnimationData loaded = LoadAnimationFiles(anm, folder.file("ro/a.bnm"));
        ASSERT_EQ(loaded.frames.size(), 1u);
        EXPECT_EQ(loaded.frames[0].x, 3.0f);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("ro/a.bnm")));
    EXPECT_EQ(ReadFile(anm), "0\n15\n3 4\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("ro")),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary file left behind";
}

TEST_F(AnimationLoadingTest, MissingFileGivesAnEmptyAnimationAndNoBinary) {
    const CAnimationData loaded = LoadAnimationFiles(folder.file("none.anm"), folder.file("none.bnm"));
    EXPECT_TRUE(loaded.frames.empty());
    EXPECT_EQ(loaded.framesPerSecond, 15.0f);
    EXPECT_FALSE(std::filesystem::exists(folder.file("none.bnm")));
}

TEST_F(AnimationLoadingTest, CacheSharesOneEntryAcrossSpellings) {
    folder.write("Anims/Walk.anm", "1\n15\n1 1\n2 2\n");
    CAnimation first(folder.file("Anims/Walk.anm"), nullptr);
    std::string other = folder.file("ANIMS\\walk.ANM");
    CAnimation second(other, nullptr);
    EXPECT_EQ(first.GetFileName(), second.GetFileName());
    EXPECT_EQ(GetAnimationCache().GetCount(), 1u);
    EXPECT_EQ(second.GetFrameCount(), 2);
    EXPECT_EQ(first.GetShortName(), "walk");
    EXPECT_EQ(first.GetBinaryPath().substr(first.GetBinaryPath().size() - 4), ".bnm");

    // The cache keeps what it read for the rest of the run.
    std::filesystem::remove_all(folder.file("Anims"));
    CAnimation third(folder.file("anims/walk.anm"), nullptr);
    EXPECT_EQ(third.GetFrameCount(), 2);
}

} // namespace
